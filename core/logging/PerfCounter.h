#pragma once
// A stopwatch that is running from the moment it is made, with whole-millisecond, second and
// microsecond readings of the time since the last (re)start.
#include <cstdint>

#include "engine/core/Stopwatch.h"

namespace Varnel {

class PerfCounter : public engine::Stopwatch {
public:
    PerfCounter() { Restart(); }

    void reset() { Restart(); }
    void Reset() { Restart(); }

    std::int64_t millis() const { return ElapsedTicks() / (kTicksPerSecond / 1000); }
    float millisf() const { return static_cast<float>(millis()); }
    float seconds() const { return static_cast<float>(static_cast<double>(millis()) / 1000.0); }
    // 100 ns ticks over ten.
    std::int64_t micros() const { return ElapsedTicks() / 10; }
};

}  // namespace Varnel
