/*
 * Drives coroutines from two loop phases over one process-wide list of states, which the
 * schedulers share and tell apart by id. Start moves a coroutine's frame into a state and steps
 * it; at a wait the awaiters park the innermost coroutine in that state through Suspend. Each pass
 * then walks the list, ends routines whose owner is gone and resumes those whose wait is over. End
 * makes the handle stale at once, while the frame is destroyed only when no step is running in it,
 * and Compact later drops the state.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SlotMap.h"
#include "engine/loop/Loop.h"
#include "engine/routines/RecycledBlocks.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

struct RoutineHandleAccess {
    static RoutineHandle Make(std::uint32_t id, std::uint32_t generation) { return RoutineHandle(id, generation); }
};

namespace detail {

// A state leaves the list only when `ended` is set and `root` is empty. Between the two it is a
// killed routine still finishing its current step.
struct RoutineState {
    std::coroutine_handle<RoutinePromise> root;
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine: what the next step resumes
    std::uint32_t scheduler = 0;
    SlotHandle handle;
    Ref<Component> owner;
    bool owned = false;
    std::uint32_t ownerDeactivations = 0;  // the owner's count at the start
    bool paused = false;
    bool ended = false;
    int executing = 0;  // >0 while a step of it runs: its frame cannot be destroyed then
    Wait wait;
};

}  // namespace detail

namespace {

using detail::RoutineState;
using detail::Wait;
using detail::WaitKind;

constexpr int kRoutinesPhasePriority = 0;

struct Runtime {
    std::vector<std::shared_ptr<RoutineState>> states;  // start order
    SlotMap<RoutineState*> slots;  // what handles name: running routines only
    std::uint32_t nextSchedulerId = 1;
    std::uint64_t endPass = 0;
    // Above zero while a pass walks `states` by index; Compact must not shift the entries then.
    int passDepth = 0;
    bool registered = false;
};

void RoutinesPass();
void EndOfFramePass();

Runtime& R() {
    static Runtime* r = new Runtime();  // never destroyed: routines may outlive static destruction order
    return *r;
}

void EnsureRegistered() {
    Runtime& r = R();
    if (r.registered) return;
    r.registered = true;
    Loop::AddPhaseHandler(FramePhase::Routines, RoutinesPass, kRoutinesPhasePriority);
    Loop::AddPhaseHandler(FramePhase::EndOfFrame, EndOfFramePass, kRoutinesPhasePriority);
}

RoutineState* Resolve(const RoutineHandle& h) {
    RoutineState* const* s = R().slots.Find({h.id(), h.generation()});
    return s && !(*s)->ended ? *s : nullptr;
}

const Object* Context(const RoutineState& s) { return s.owned ? s.owner.Get() : nullptr; }

bool OwnerAlive(const RoutineState& s) {
    if (!s.owned) return true;
    const Component* c = s.owner.Get();
    if (!c || c->isDestroying()) return false;
    // Catches an object switched off and on again between two passes: it looks active here, but
    // the count no longer matches the one taken at the start.
    if (c->deactivationCount() != s.ownerDeactivations) return false;
    const SceneObject* o = c->gameObject();
    return o && !o->isDestroying() && o->activeInHierarchy();
}

void DestroyFrame(RoutineState& s) {
    if (!s.root) return;
    // The root is emptied before the destroy, so a destructor that gets back here for the same
    // state finds nothing left to destroy.
    auto root = std::exchange(s.root, {});
    s.leaf = {};
    // Runs the destructors of the routine's locals (and of its children), which may start or kill
    // other routines: no caller holds an iterator across this.
    root.destroy();
}

void End(RoutineState& s) {
    if (s.ended) return;
    Runtime& r = R();
    // Set before anything is torn down: a nested End on this state, from a destructor run below,
    // returns at once.
    s.ended = true;
    r.slots.Remove(s.handle);
    // Lets go of the condition's captures and the awaited operation now, even when the frame has
    // to live until its step returns.
    s.wait = {};
    if (s.executing == 0) DestroyFrame(s);
}

void Step(const std::shared_ptr<RoutineState>& s) {
    // Taken out first because the resumed code stores its next leaf through Suspend; a leaf left
    // here would be stale once the routine moves on.
    auto leaf = std::exchange(s->leaf, {});
    s->wait = {};
    if (!leaf) return;
    ++s->executing;
    leaf.resume();  // a throw inside is kept by the promise, nothing escapes here
    --s->executing;
    if (s->executing > 0) return;
    if (s->root && s->root.done()) {
        // Copied out because the promise lives in the frame that is destroyed next.
        std::exception_ptr error = s->root.promise().error;
        const Object* context = Context(*s);
        End(*s);
        // End returns early when the routine killed itself during this step, so the frame is still
        // there and goes here. After a normal end this finds an empty root and does nothing.
        DestroyFrame(*s);
        if (error) Log::Exception(error, context);
    } else if (s->ended) {
        DestroyFrame(*s);
    }
}

bool Due(Wait& w, std::int64_t frame, double dt, double unscaledDt) {
    // A wait made in this frame is not looked at until a later one. A time wait begun in frame 10
    // first counts down by the delta of frame 11, and a loop over next-frame waits takes one step
    // per frame.
    if (w.frame >= frame) return false;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
        case WaitKind::RealSeconds: {
            // Float frame times do not add up to the float length exactly; a relative tolerance keeps
            // "0.3 s at 0.1 s per frame" at three frames.
            const double tolerance = 1e-6 * std::max(1.0, std::fabs(w.seconds));
            // Counts down in place, so `seconds` holds what is left. With a delta of 0 a wait of
            // 0.5 stays at 0.5, while a wait of 0 is over at the first check.
            w.seconds -= (w.kind == WaitKind::ScaledSeconds ? dt : unscaledDt);
            return w.seconds <= tolerance;
        }
        case WaitKind::Until:
            return !w.until || w.until();
        case WaitKind::Operation:
            return !w.operation || w.operation->isDone();
        case WaitKind::Routine:
            // Depends on start order: a routine earlier in the list that ends in this pass is
            // noticed now, a later one in the next frame.
            return !w.other.IsValid();
        // End-of-frame waits are resumed by EndOfFramePass, not here.
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Compact() {
    Runtime& r = R();
    if (r.passDepth > 0) return;
    std::erase_if(r.states, [](const std::shared_ptr<RoutineState>& s) { return s->ended && !s->root; });
}

template <class Ready>
void Pass(Ready ready) {
    Runtime& r = R();
    ++r.passDepth;
    // Routines started during the pass wait for the next one.
    const std::size_t n = r.states.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, not a reference: conditions, destructors and steps may start routines, and the
        // growing vector would move its elements.
        std::shared_ptr<RoutineState> s = r.states[i];
        if (s->ended || s->executing > 0) continue;
        if (!OwnerAlive(*s)) {
            End(*s);
            continue;
        }
        // Comes after the owner test, so a paused routine still ends with its owner, and before
        // `ready`, so its time wait stands still and its condition is not polled.
        if (s->paused) continue;
        bool due = false;
        try {
            due = ready(*s);
        } catch (...) {
            // A polled condition threw. The routine ends without being resumed, so its own try
            // blocks never see this; the throw reaches them only when the condition fails in the
            // first check at the co_await. The other routines still get their turn.
            const Object* context = Context(*s);
            End(*s);
            Log::Exception(std::current_exception(), context);
            continue;
        }
        if (due) Step(s);
    }
    --r.passDepth;
    Compact();
}

void RoutinesPass() {
    const std::int64_t frame = Time::frameCount();
    const double dt = Time::deltaTime();
    const double unscaledDt = Time::unscaledDeltaTime();
    Pass([&](RoutineState& s) { return Due(s.wait, frame, dt, unscaledDt); });
}

void EndOfFramePass() {
    const std::uint64_t pass = ++R().endPass;
    // With the count at 4, a wait stores 4 and is due in pass 5. If the resumed routine waits for
    // the end of frame again, it stores 5 and is held until pass 6.
    Pass([&](RoutineState& s) { return s.wait.kind == WaitKind::EndOfFrame && s.wait.endPass < pass; });
}

// Answers owning copies, so callers can end routines while destructors change the shared list.
// Scheduler 0 selects all of them, as real ids start at 1.
std::vector<std::shared_ptr<RoutineState>> RunningOf(std::uint32_t scheduler) {
    std::vector<std::shared_ptr<RoutineState>> out;
    for (auto& s : R().states)
        if (!s->ended && (scheduler == 0 || s->scheduler == scheduler)) out.push_back(s);
    return out;
}

}  // namespace

namespace detail {

bool WaitIsOverNow(const Wait& wait) {
    switch (wait.kind) {
        case WaitKind::Until:
            return !wait.until || wait.until();
        case WaitKind::Operation:
            return !wait.operation || wait.operation->isDone();
        case WaitKind::Routine:
            return !wait.other.IsValid();
        // Frame, time and end-of-frame waits always suspend, even one of zero seconds.
        default:
            return false;
    }
}

void Suspend(RoutineState* state, std::coroutine_handle<> leaf, Wait wait) {
    wait.frame = Time::frameCount();
    wait.endPass = R().endPass;
    state->wait = std::move(wait);
    state->leaf = leaf;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) { Suspend(h.promise().state, h, std::move(wait_)); }

// The parent continues inside the same step. Without one, control returns to whoever resumed this
// coroutine: Step for a root, ChildAwaiter for a child still in its first step.
std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    if (auto parent = h.promise().continuation) return parent;
    return std::noop_coroutine();
}

bool ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    RoutinePromise& child = child_.handle_.promise();
    child.state = parent.promise().state;
    // The first step is a plain nested call, not a transfer: a loop over children that end at once
    // then costs no stack (unoptimised builds do not turn transfers into tail calls).
    child.continuation = {};
    child_.handle_.resume();
    // False lets the parent run on without suspending. Otherwise the child, or a coroutine nested
    // in it, has already parked itself as the state's leaf, so the parent must not replace it.
    if (child_.handle_.done()) return false;
    child.continuation = parent;  // resumed by the child's final step
    return true;
}

// Passes a child's failure up one level. If no parent catches it, it ends up in the root's
// promise, where Step logs it. The handle is empty when an empty Routine was awaited.
void ChildAwaiter::await_resume() {
    if (child_.handle_ && child_.handle_.promise().error) std::rethrow_exception(child_.handle_.promise().error);
}

}  // namespace detail

bool RoutineHandle::IsValid() const { return Resolve(*this) != nullptr; }

bool RoutineHandle::IsPaused() const {
    const RoutineState* s = Resolve(*this);
    return s && s->paused;
}

RoutineScheduler::RoutineScheduler() : id_(R().nextSchedulerId++) { EnsureRegistered(); }

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineScheduler& RoutineScheduler::Shared() {
    static RoutineScheduler* shared = new RoutineScheduler();
    return *shared;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Ref<Component> owner) {
    EnsureRegistered();
    if (!routine.IsValid()) {
        Log::Error("RoutineScheduler::Start: the routine is empty or was already started");
        return {};
    }
    if (!Loop::IsMainThread()) {
        Log::Error("RoutineScheduler::Start: called off the main thread; the routine is dropped");
        return {};
    }
    // An all-zero reference means no owner was given. A reference to a destroyed owner is not all
    // zero, so it is refused below instead of running unowned.
    const bool owned = owner.slot() != 0 || owner.generation() != 0;
    if (owned) {
        RoutineState probe;
        probe.owned = true;
        probe.owner = owner;
        // Takes the current count so that the probe tests only whether the owner is alive and
        // active now.
        if (const Component* c = owner.Get()) probe.ownerDeactivations = c->deactivationCount();
        if (!OwnerAlive(probe)) {
            const Component* c = owner.Get();
            const SceneObject* o = c ? c->gameObject() : nullptr;
            Log::Error(o ? "Routine not started: its owner's object '" + o->name() + "' is inactive or being destroyed"
                         : std::string("Routine not started: its owner is destroyed"),
                       c);
            return {};
        }
    }

    Runtime& r = R();
    auto s = std::allocate_shared<RoutineState>(RecyclingAllocator<RoutineState>{});
    // From here the state owns the frame. On the early returns above, the Routine argument still
    // owns it and destroys it unstarted.
    s->root = routine.Release();
    s->root.promise().state = s.get();
    s->leaf = s->root;
    s->scheduler = id_;
    s->handle = r.slots.Insert(s.get());
    s->owner = owner;
    s->owned = owned;
    if (const Component* c = owner.Get()) s->ownerDeactivations = c->deactivationCount();
    r.states.push_back(s);
    const RoutineHandle handle = RoutineHandleAccess::Make(s->handle.slot, s->handle.generation);
    // Runs last, when the state is fully linked: the first step may suspend, start other routines
    // or stop this one.
    Step(s);
    return handle;
}

// The dead state stays in the list until a later Compact; passes skip it.
bool RoutineScheduler::Kill(const RoutineHandle& handle) {
    RoutineState* s = Resolve(handle);
    if (!s || s->scheduler != id_) return false;
    End(*s);
    return true;
}

// What is left of a time wait is kept: 2 s paused after 0.5 s has 1.5 s to go after Resume.
bool RoutineScheduler::Pause(const RoutineHandle& handle) {
    RoutineState* s = Resolve(handle);
    if (!s || s->scheduler != id_) return false;
    s->paused = true;
    return true;
}

bool RoutineScheduler::Resume(const RoutineHandle& handle) {
    RoutineState* s = Resolve(handle);
    if (!s || s->scheduler != id_) return false;
    s->paused = false;
    return true;
}

std::size_t RoutineScheduler::StopAll() {
    auto running = RunningOf(id_);
    for (auto& s : running) End(*s);
    Compact();
    // Counts the routines that were running at the call, including one that another's destructor
    // ended before its turn.
    return running.size();
}

std::size_t RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    if (!owner) return 0;
    std::size_t n = 0;
    for (auto& s : RunningOf(id_)) {
        // Checks `ended` again, since ending one routine may have ended a later one in this
        // snapshot.
        if (s->owned && s->owner.Get() == owner && !s->ended) {
            End(*s);
            ++n;
        }
    }
    Compact();
    return n;
}

bool RoutineScheduler::Owns(const RoutineHandle& handle) const {
    const RoutineState* s = Resolve(handle);
    return s && s->scheduler == id_;
}

Component* RoutineScheduler::OwnerOf(const RoutineHandle& handle) const {
    const RoutineState* s = Resolve(handle);
    return s && s->scheduler == id_ && s->owned ? s->owner.Get() : nullptr;
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (auto& s : R().states)
        if (!s->ended && s->scheduler == id_) ++n;
    return n;
}

std::size_t RoutineScheduler::StopEverywhere() {
    auto running = RunningOf(0);
    for (auto& s : running) End(*s);
    Compact();
    return running.size();
}

}  // namespace engine
