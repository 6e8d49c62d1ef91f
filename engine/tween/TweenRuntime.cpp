#include "engine/tween/TweenRuntime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SlotMap.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine::detail {
namespace {

// After the routines in the same phase: a routine that starts a tween and one that reads a tweened
// value see the same order every frame.
constexpr int kTweenPhasePriority = 100;

struct Runtime {
    std::vector<std::shared_ptr<TweenCore>> live;  // creation order
    SlotMap<TweenCore*> slots;  // what handles name: tweens not yet ended
    int passDepth = 0;
    bool registered = false;
};

void TweenPass();

Runtime& R() {
    static Runtime* r = new Runtime();
    return *r;
}

void EnsureRegistered() {
    Runtime& r = R();
    if (r.registered) return;
    r.registered = true;
    Loop::AddPhaseHandler(FramePhase::Routines, TweenPass, kTweenPhasePriority);
}

void ReleaseSlot(TweenCore& c) { R().slots.Remove({c.slot, c.generation}); }

// Frame times are floats; their sum misses a float duration by a few ulps, which must not cost a frame.
double Tolerance(double mark) { return 1e-6 * std::max(1.0, std::fabs(mark)); }
bool Reached(double position, double mark) { return position + Tolerance(mark) >= mark; }

bool TargetGone(const TweenCore& c) {
    if (!c.setup.hasTarget) return false;
    const Object* o = c.setup.target.Get();
    if (!o) return true;
    if (auto* comp = dynamic_cast<const Component*>(o))
        return comp->isDestroying() || (comp->gameObject() && comp->gameObject()->isDestroying());
    if (auto* so = dynamic_cast<const SceneObject*>(o)) return so->isDestroying();
    return false;
}

const Object* Context(const TweenCore& c) { return c.setup.hasTarget ? c.setup.target.Get() : nullptr; }

template <class F>
bool Guarded(const TweenCore& c, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        Log::Exception(std::current_exception(), Context(c));
        return false;
    }
}

void EndQuietly(TweenCore& c) {
    if (c.ended) return;
    c.ended = true;
    ReleaseSlot(c);
    for (auto& e : c.entries)
        if (e.tween) EndQuietly(*e.tween);
}

float Eased(const TweenCore& c, float t) {
    if (c.curve && !c.curve->empty()) {
        const float start = c.curve->startTime();
        return c.curve->Evaluate(start + t * (c.curve->endTime() - start));
    }
    return EaseValue(c.ease, t);
}

void Goto(TweenCore& c, double position);

void AdvanceEntries(TweenCore& seq, double local) {
    // By index: a callback may add entries or kill the sequence.
    for (std::size_t i = 0; i < seq.entries.size(); ++i) {
        const double at = seq.entries[i].at;
        if (!Reached(local, at)) continue;
        if (seq.entries[i].callback) {
            if (seq.entries[i].fired) continue;
            seq.entries[i].fired = true;
            auto callback = seq.entries[i].callback;
            Guarded(seq, callback);
        } else if (auto child = seq.entries[i].tween; child && !child->ended) {
            Goto(*child, std::max(0.0, local - at));
        }
        if (seq.ended) return;
    }
}

// Entry starts and ends strictly between `from` and `to`, ascending.
std::vector<double> Marks(const TweenCore& seq, double from, double to) {
    std::vector<double> marks;
    auto add = [&](double m) {
        if (m > from && m < to) marks.push_back(m);
    };
    for (auto& e : seq.entries) {
        add(e.at);
        if (e.tween) add(e.at + e.tween->Span());
    }
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    return marks;
}

// Moves a tween to `position` seconds after it began (delay included).
void Goto(TweenCore& c, double position) {
    if (c.ended) return;
    if (TargetGone(c)) {
        EndQuietly(c);
        return;
    }
    const double before = std::max(0.0, c.position - c.delay);
    c.position = position;
    const double local = position - c.delay;
    if (!Reached(local, 0.0)) return;
    if (!c.started) {
        c.started = true;
        if (c.setup.begin && !Guarded(c, c.setup.begin)) {
            EndQuietly(c);
            return;
        }
    }
    const double span = c.isSequence ? c.length : c.setup.duration;
    const bool done = Reached(local, span);
    if (c.isSequence) {
        const double to = done ? std::max(local, span) : std::max(0.0, local);
        // One long step (a slow frame, Complete) passes through every start and end on the way in
        // time order, so callbacks fire as they would have frame by frame.
        for (double mark : Marks(c, before, to)) {
            AdvanceEntries(c, mark);
            if (c.ended) return;
        }
        AdvanceEntries(c, to);
        if (c.ended) return;
    } else if (c.setup.apply) {
        const float t = done || span <= 0.0 ? 1.0f : static_cast<float>(std::clamp(local / span, 0.0, 1.0));
        if (!Guarded(c, [&] { c.setup.apply(Eased(c, t)); })) {
            EndQuietly(c);
            return;
        }
    }
    if (c.onUpdate) {
        auto onUpdate = c.onUpdate;
        Guarded(c, onUpdate);
        if (c.ended) return;
    }
    if (done) {
        auto onComplete = std::move(c.onComplete);
        c.ended = true;
        ReleaseSlot(c);
        if (onComplete) Guarded(c, onComplete);
    }
}

void Compact() {
    Runtime& r = R();
    if (r.passDepth > 0) return;
    std::erase_if(r.live, [](const std::shared_ptr<TweenCore>& c) { return c->ended || c->inSequence; });
}

void TweenPass() {
    Runtime& r = R();
    const std::int64_t frame = Time::frameCount();
    const double dt = Time::deltaTime();
    const double unscaledDt = Time::unscaledDeltaTime();
    ++r.passDepth;
    const std::size_t n = r.live.size();  // tweens made during the pass move from the next frame
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> c = r.live[i];
        if (c->ended || c->inSequence || c->createdFrame >= frame) continue;
        const double step = c->ignoreTimeScale ? unscaledDt : dt;
        if (step <= 0.0 && c->started) continue;  // frozen (time scale 0): no step, no callbacks
        Goto(*c, c->position + step);
    }
    --r.passDepth;
    Compact();
}

}  // namespace

TweenCore::~TweenCore() { ReleaseSlot(*this); }

std::shared_ptr<TweenCore> NewTweenCore(bool sequence) {
    EnsureRegistered();
    Runtime& r = R();
    auto c = std::make_shared<TweenCore>();
    c->isSequence = sequence;
    const SlotHandle h = r.slots.Insert(c.get());
    c->slot = h.slot;
    c->generation = h.generation;
    c->createdFrame = Time::frameCount();
    r.live.push_back(c);
    return c;
}

TweenCore* ResolveTween(std::uint32_t id, std::uint32_t generation) {
    TweenCore* const* c = R().slots.Find({id, generation});
    return c && !(*c)->ended ? *c : nullptr;
}

bool KillTweenCore(TweenCore& core, bool complete) {
    if (core.ended) return false;
    auto keep = core.shared_from_this();  // a completion callback may drop the last owner
    if (complete) Goto(core, std::max(core.position, core.Span()));
    EndQuietly(core);
    Compact();
    return true;
}

std::vector<std::shared_ptr<TweenCore>> LiveTweens() {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (auto& c : R().live)
        if (!c->ended && !c->inSequence) out.push_back(c);
    return out;
}

}  // namespace engine::detail
