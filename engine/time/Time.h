#pragma once
// Frame clocks, kept by the loop at the start of every frame.
// deltaTime is scaled (0 at time scale 0) and capped by maximumDeltaTime; unscaled values are not.
// Wall clocks are injectable: headless runs fix the start instant and advance it with game time.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();           // scaled seconds since start-up
    static float unscaledTime();   // unscaled seconds since start-up
    static double realtimeSinceStartupAsDouble();
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static std::int64_t frameCount();

    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static float fixedUnscaledDeltaTime();
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float value);
    static bool inFixedTimeStep();

    // Wall clocks. Seconds since the Unix epoch, UTC; the local offset in seconds.
    using WallClock = std::function<double()>;
    static double UtcNowSeconds();
    static int LocalOffsetSeconds();
    static double LocalNowSeconds() { return UtcNowSeconds() + LocalOffsetSeconds(); }
    // Replaces the UTC source (tests, headless runs); empty restores the system clock.
    static void SetWallClock(WallClock clock, int localOffsetSeconds = 0);

    // Called by the loop only.
    static void BeginFrame(double realNowSeconds, double frameDeltaSeconds);
    static void SetInFixedStep(bool inStep, float unscaledStep);
    static void ResetForTests();
};

}  // namespace engine
