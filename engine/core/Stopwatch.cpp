/*
 * Measures time as ticks banked by finished runs plus the current run, all read through one
 * replaceable source.
 */
#include "engine/core/Stopwatch.h"

#include <chrono>

namespace engine {
namespace {
Stopwatch::TimeSource& Source() {
    static Stopwatch::TimeSource source;
    return source;
}
}  // namespace

std::int64_t Stopwatch::Now() {
    if (Source()) return Source()();
    using namespace std::chrono;
    // Whole ticks of 100 ns; any finer remainder is cut off.
    return duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(steady_clock::now().time_since_epoch())
        .count();
}

void Stopwatch::SetTimeSource(TimeSource source) { Source() = std::move(source); }

Stopwatch Stopwatch::StartNew() {
    Stopwatch s;
    s.Start();
    return s;
}

// Starting while running keeps the first start tick, so no time is lost.
void Stopwatch::Start() {
    if (running_) return;
    startTick_ = Now();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += Now() - startTick_;
    running_ = false;
}

void Stopwatch::Reset() {
    accumulated_ = 0;
    running_ = false;
}

void Stopwatch::Restart() {
    accumulated_ = 0;
    running_ = false;
    Start();
}

// Can be read mid-run without stopping: 300 banked ticks and a run begun 50 ticks ago give 350.
std::int64_t Stopwatch::ElapsedTicks() const { return accumulated_ + (running_ ? Now() - startTick_ : 0); }

double Stopwatch::ElapsedMilliseconds() const {
    return static_cast<double>(ElapsedTicks()) * 1000.0 / static_cast<double>(kTicksPerSecond);
}

}  // namespace engine
