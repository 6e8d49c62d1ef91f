#pragma once
// Stopwatch in fractional milliseconds and ticks (10,000,000 per second). The time source can be
// replaced, so headless runs count time budgets in a deterministic cost instead of wall time.
#include <cstdint>
#include <functional>

namespace engine {

class Stopwatch {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    using TimeSource = std::function<std::int64_t()>;  // answers ticks

    static Stopwatch StartNew();
    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return running_; }
    std::int64_t ElapsedTicks() const;
    double ElapsedMilliseconds() const;

    // Current tick count of the shared time source (steady clock unless replaced).
    static std::int64_t Now();
    // Replaces the time source for every stopwatch; an empty function restores the steady clock.
    static void SetTimeSource(TimeSource source);

private:
    std::int64_t startTick_ = 0;
    std::int64_t accumulated_ = 0;
    bool running_ = false;
};

}  // namespace engine
