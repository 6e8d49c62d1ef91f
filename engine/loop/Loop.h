#pragma once
// The application loop. One frame, in this order (the only place it is written down):
//   1. Clocks     frame time, unscaled time, frame count (Time::BeginFrame)
//   2. Input      window events or the input script are read
//   3. Completions  completed asynchronous loads and scene activations fire their callbacks;
//                 the call-on-main-thread queue (workers' results, host messages) drains here
//   4. FixedStep  0..8 fixed steps run FixedUpdate
//   5. Update     Start of components enabled since the last frame, then Update, in creation order
//   6. Routines   routines waiting for the next frame or for time resume; delayed calls; tweens advance
//   7. LateUpdate late-frame hooks
//   8. Draw       drawing (render back end; immediate-mode labels)
//   9. EndOfFrame routines waiting for the end of the frame; deferred destruction of objects
// A throw from a hook, routine step or phase handler is caught, logged as an exception, and the
// frame goes on. Modules hook into the phases with AddPhaseHandler; handlers of one phase run by
// their priority, then by the order they were added.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class FramePhase { Clocks, Input, Completions, FixedStep, Update, Routines, LateUpdate, Draw, EndOfFrame };

struct LoopClock {
    // Seconds of real time; the loop reads it once per frame.
    std::function<double()> now;
};

class Loop {
public:
    using HandlerId = std::uint64_t;

    // Runs one frame. In fixed-frame mode (headless) the frame lasts exactly `fixedFrameTime`
    // seconds of real and unscaled time; otherwise the real clock is read.
    static void RunFrame();
    // Runs frames until Quit() or `maxFrames` frames (0: no limit).
    static void Run(std::int64_t maxFrames = 0);

    static void SetFixedFrameTime(double seconds);  // <= 0 turns fixed-frame mode off
    static double fixedFrameTime();
    static void SetClock(LoopClock clock);
    static void SetTargetFrameRate(int fps);  // <= 0: uncapped; ignored in fixed-frame mode
    static int targetFrameRate();

    static HandlerId AddPhaseHandler(FramePhase phase, std::function<void()> fn, int priority = 0);
    static void RemovePhaseHandler(HandlerId id);

    // Thread-safe; runs in the Completions phase of the next frame, in push order.
    static void CallOnMainThread(std::function<void()> fn);
    static bool IsMainThread();

    // Application notices. Each is sent to every live component and to the listeners.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyLowMemory();
    static HandlerId AddLowMemoryListener(std::function<void()> fn);
    static void RemoveLowMemoryListener(HandlerId id);
    static bool isPaused();
    static bool isFocused();

    // Quit: OnApplicationQuit is sent once, the current frame finishes and Run returns.
    static void Quit(int exitCode = 0);
    static bool isQuitting();
    static int exitCode();

    // Resets clocks, flags, queues and frame state between tests (handlers stay registered).
    static void ResetForTests();
    // The phase being run (for tests and diagnostics).
    static FramePhase currentPhase();
};

}  // namespace engine
