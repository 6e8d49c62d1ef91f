#pragma once
// Static front of the game clock (TimerImpl). Daily resets, the shop's cooldown and the archive's
// time stamps read this clock, never the device clock.
#include <cstdint>
#include <functional>
#include <string>

#include "meta/clock/TimerImpl.h"

namespace Brivo {

class Timer {
public:
    static TimerImpl* Impl() { return TimerImpl::Instance(); }
    static MorvaneArchive::DateTime Now() { return Impl()->Now(); }
    static MorvaneArchive::DateTime Today() { return Impl()->Today(); }
    static MorvaneArchive::DateTime NextDay() {
        MorvaneArchive::DateTime day = Today();
        day.Seconds += 86400.0;
        return day;
    }
    static std::int64_t UnixTimeMilliseconds() { return Impl()->UnixTimeMilliseconds(); }
    static std::int64_t UnixTimeSeconds() { return Impl()->UnixTimeSeconds(); }
    static MorvaneArchive::DateTime FromUnixTimeMilliseconds(std::int64_t milliSecond) {
        return {static_cast<double>(milliSecond) / 1000.0, MorvaneArchive::DateTimeKind::Utc};
    }
    static MorvaneArchive::DateTime FromUnixTimeSeconds(std::int64_t second) {
        return {static_cast<double>(second), MorvaneArchive::DateTimeKind::Utc};
    }
    static void Initialize(std::function<void()> success = {}, std::function<void(const std::string&)> fail = {}) {
        Impl()->Initialize(std::move(success), std::move(fail));
    }
};

}  // namespace Brivo
