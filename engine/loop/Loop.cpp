/*
 * Drives the application frame by frame: works out the frame time, then runs the phases in a fixed
 * order, calling the scene's hooks and the registered handlers in each. All state sits in one
 * shared LoopState. Only the main-thread queue is guarded by a mutex; handlers, listeners and
 * flags are not locked. Handlers may be added or removed while a phase runs, because each pass
 * works on a snapshot and freeing waits until no pass is active.
 */
#include "engine/loop/Loop.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/SnapshotBuffers.h"
#include "engine/scene/Frame.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Handler {
    Loop::HandlerId id;
    FramePhase phase;
    int priority;
    std::function<void()> fn;
    bool removed = false;
};

struct LoopState {
    // Owned one by one, so a pass can hold pointers while handlers are added; a removed handler
    // is freed once no pass holds it.
    std::vector<std::unique_ptr<Handler>> handlers;
    SnapshotBuffers<Handler*> snapshots;
    // Counts nested passes, as when a handler itself runs a frame; removed handlers are freed only
    // at 0.
    int passDepth = 0;
    bool removedPending = false;
    Loop::HandlerId nextId = 1;
    std::vector<std::pair<Loop::HandlerId, std::function<void()>>> lowMemory;
    std::mutex queueMutex;
    std::vector<std::function<void()>> mainQueue;
    std::thread::id mainThread = std::this_thread::get_id();
    double fixedFrame = 0.0;
    LoopClock clock;
    int targetFps = -1;
    // Negative means no reading yet, so the next frame starts its measurement afresh.
    double lastNow = -1.0;
    double realTime = 0.0;
    double fixedAccumulator = 0.0;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    int exitCode = 0;
    FramePhase phase = FramePhase::Clocks;
};

LoopState& L() {
    // Never deleted, so the loop can still be called from destructors that run at static shutdown.
    static LoopState* s = new LoopState();
    return *s;
}

// The state records the main thread when it is made; making it during static start-up keeps a
// worker that happens to touch the loop first from being taken for the main thread.
[[maybe_unused]] const bool kMainThreadRecorded = (L(), true);

double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FreeRemovedHandlers() {
    LoopState& s = L();
    if (s.passDepth > 0 || !s.removedPending) return;
    std::erase_if(s.handlers, [](const std::unique_ptr<Handler>& h) { return h->removed; });
    s.removedPending = false;
}

// Handlers added during the pass wait for the phase's next pass, and one removed during it still
// gets its call if it was in the snapshot. What a handler captures must therefore stay valid until
// the pass ends.
void RunHandlers(FramePhase phase) {
    LoopState& s = L();
    // Snapshot: a handler may add or remove handlers; those of the snapshot all run this pass.
    auto snapshot = s.snapshots.Take();
    for (auto& h : s.handlers)
        if (h->phase == phase && !h->removed) snapshot.items().push_back(h.get());
    ++s.passDepth;
    for (Handler* h : snapshot) {
        try {
            h->fn();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    --s.passDepth;
    FreeRemovedHandlers();
}

void DrainMainQueue() {
    LoopState& s = L();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.queueMutex);
        if (s.mainQueue.empty()) return;
        // Takes the whole queue under the lock but runs it unlocked, so a callback may itself call
        // CallOnMainThread without deadlock. What it queues runs at the next drain, so a callback
        // that requeues itself cannot hold up the frame.
        batch.swap(s.mainQueue);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

}  // namespace

void Loop::RunFrame() {
    LoopState& s = L();
    // 1. Clocks
    s.phase = FramePhase::Clocks;
    double dt;
    if (s.fixedFrame > 0.0) {
        dt = s.fixedFrame;
        s.realTime += dt;
    } else {
        const double now = s.clock.now ? s.clock.now() : SteadyNow();
        // The first frame after start or a clock change measures from its own start instead of
        // from an arbitrary clock origin.
        if (s.lastNow < 0.0) s.lastNow = now;
        if (s.targetFps > 0) {
            const double minFrame = 1.0 / s.targetFps;
            double waited = now - s.lastNow;
            // Sleeps off the rest of the frame: at 60 fps, with 10 ms gone, about 6.7 ms remain. A
            // custom clock is never slept for, since sleeping need not advance it.
            if (waited < minFrame && !s.clock.now) {
                std::this_thread::sleep_for(std::chrono::duration<double>(minFrame - waited));
            }
        }
        // Read again so that the time slept counts in this frame's dt. A clock that steps back
        // gives 0, not a negative frame.
        const double now2 = s.clock.now ? s.clock.now() : SteadyNow();
        dt = std::max(0.0, now2 - s.lastNow);
        s.lastNow = now2;
        s.realTime += dt;
    }
    Time::BeginFrame(s.realTime, dt);
    RunHandlers(FramePhase::Clocks);

    // 2. Input
    s.phase = FramePhase::Input;
    RunHandlers(FramePhase::Input);

    // 3. Completions
    s.phase = FramePhase::Completions;
    RunHandlers(FramePhase::Completions);
    DrainMainQueue();

    // 4. Fixed steps: scaled time drives them; at most 8 per frame.
    s.phase = FramePhase::FixedStep;
    s.fixedAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // The real time one fixed step covers: a step of 0.02 at time scale 0.5 spans 0.04 unscaled
    // seconds. A time scale of 0 gives 0 instead of a division by zero.
    const float unscaledStep = Time::timeScale() > 0 ? static_cast<float>(step / Time::timeScale()) : 0.0f;
    int steps = 0;
    // The small tolerance accepts a sum that rounding left just short: 0.3 less 0.1 twice is
    // slightly under 0.1, yet still counts as a third step.
    while (s.fixedAccumulator + 1e-9 >= step && steps < 8) {
        s.fixedAccumulator -= step;
        ++steps;
        Time::SetInFixedStep(true, unscaledStep);
        Frame::RunFixedUpdate();
        RunHandlers(FramePhase::FixedStep);
        Time::SetInFixedStep(false, unscaledStep);
    }
    // After a long stall the backlog is dropped, not carried over. With a step of 0.02 and 0.5
    // accumulated, 8 steps use 0.16 and the remaining 0.34 is cut to 0.02.
    if (steps == 8) s.fixedAccumulator = std::min(s.fixedAccumulator, step);

    // 5. Start and Update
    s.phase = FramePhase::Update;
    Frame::RunStartAndUpdate();
    RunHandlers(FramePhase::Update);

    // 6. Routines and tweens
    s.phase = FramePhase::Routines;
    RunHandlers(FramePhase::Routines);

    // 7. LateUpdate
    s.phase = FramePhase::LateUpdate;
    Frame::RunLateUpdate();
    RunHandlers(FramePhase::LateUpdate);

    // 8. Draw
    s.phase = FramePhase::Draw;
    RunHandlers(FramePhase::Draw);

    // 9. End of frame
    s.phase = FramePhase::EndOfFrame;
    RunHandlers(FramePhase::EndOfFrame);
    // Comes last, after the end-of-frame handlers, so objects marked for destruction last through
    // every phase of the frame.
    Frame::FlushDestroyed();
}

void Loop::Run(std::int64_t maxFrames) {
    std::int64_t n = 0;
    // Checked only between frames: a quit lets the current frame finish, and a quit made before
    // Run means no frame runs.
    while (!L().quitting && (maxFrames <= 0 || n < maxFrames)) {
        RunFrame();
        ++n;
    }
}

void Loop::SetFixedFrameTime(double seconds) { L().fixedFrame = seconds > 0 ? seconds : 0.0; }
double Loop::fixedFrameTime() { return L().fixedFrame; }
void Loop::SetClock(LoopClock clock) {
    L().clock = std::move(clock);
    L().lastNow = -1.0;
}
void Loop::SetTargetFrameRate(int fps) { L().targetFps = fps; }
int Loop::targetFrameRate() { return L().targetFps; }

Loop::HandlerId Loop::AddPhaseHandler(FramePhase phase, std::function<void()> fn, int priority) {
    LoopState& s = L();
    const HandlerId id = s.nextId++;
    auto h = std::make_unique<Handler>(Handler{id, phase, priority, std::move(fn)});
    // Inserts before the first handler of this phase with a higher priority number, so lower
    // numbers run first and equal ones keep the order they were added. With 0 and 5 present,
    // another 0 lands between them. Handlers of other phases may be interleaved, which does no
    // harm as a pass filters by phase.
    auto it = std::find_if(s.handlers.begin(), s.handlers.end(), [&](const std::unique_ptr<Handler>& o) {
        return o->phase == phase && o->priority > priority;
    });
    s.handlers.insert(it, std::move(h));
    return id;
}

void Loop::RemovePhaseHandler(HandlerId id) {
    LoopState& s = L();
    for (auto& h : s.handlers)
        if (h->id == id) {
            // Only marked here, as a running pass may hold a pointer to it; outside a pass it is
            // freed at once.
            h->removed = true;
            s.removedPending = true;
        }
    FreeRemovedHandlers();
}

void Loop::CallOnMainThread(std::function<void()> fn) {
    LoopState& s = L();
    std::lock_guard lock(s.queueMutex);
    s.mainQueue.push_back(std::move(fn));
}

bool Loop::IsMainThread() { return std::this_thread::get_id() == L().mainThread; }

void Loop::NotifyPause(bool paused) {
    L().paused = paused;
    Frame::Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Loop::NotifyFocus(bool focused) {
    L().focused = focused;
    Frame::Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Loop::NotifyLowMemory() {
    // Works on a copy, so a listener can add or remove listeners, itself included, without
    // upsetting the iteration.
    auto listeners = L().lowMemory;
    for (auto& [id, fn] : listeners) {
        try {
            fn();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

Loop::HandlerId Loop::AddLowMemoryListener(std::function<void()> fn) {
    // Shares its counter with the phase handlers, so an id is never common to both kinds.
    const HandlerId id = L().nextId++;
    L().lowMemory.emplace_back(id, std::move(fn));
    return id;
}

void Loop::RemoveLowMemoryListener(HandlerId id) {
    std::erase_if(L().lowMemory, [id](auto& p) { return p.first == id; });
}

bool Loop::isPaused() { return L().paused; }
bool Loop::isFocused() { return L().focused; }

void Loop::Quit(int exitCode) {
    LoopState& s = L();
    if (s.quitting) return;
    // Set before the broadcast, so a component that calls Quit again from its quit hook returns at
    // once and the first exit code stands.
    s.quitting = true;
    s.exitCode = exitCode;
    Frame::Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

bool Loop::isQuitting() { return L().quitting; }
int Loop::exitCode() { return L().exitCode; }

void Loop::ResetForTests() {
    LoopState& s = L();
    {
        std::lock_guard lock(s.queueMutex);
        s.mainQueue.clear();
    }
    s.lowMemory.clear();
    s.fixedFrame = 0.0;
    s.clock = {};
    s.targetFps = -1;
    s.lastNow = -1.0;
    s.realTime = 0.0;
    s.fixedAccumulator = 0.0;
    s.paused = false;
    s.focused = true;
    s.quitting = false;
    s.exitCode = 0;
    Time::ResetForTests();
}

FramePhase Loop::currentPhase() { return L().phase; }

}  // namespace engine
