/*
 * Splits a duration once into hours, minutes and seconds, from which the three clock formatters
 * pick the fields they print. The chest text skips the split and works on the raw seconds.
 */
#include "core/extensions/FloatExtension.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

namespace Brivo {

namespace {

struct Components {
    std::int64_t hours, minutes, seconds;
};

// The sign is dropped, so -5 reads like 5, and hours wrap at 24: 90000 s is 25 h and gives hours
// 1, minutes 0, seconds 0.
Components Split(float sec) {
    const double value = static_cast<double>(sec) * 1000.0;
    // Half away from zero; a duration too large for the clock (or NaN) shows as zero.
    const std::int64_t ms = std::isfinite(value) && std::fabs(value) < 9.0e18
                                ? static_cast<std::int64_t>(value >= 0 ? value + 0.5 : value - 0.5)
                                : 0;
    const std::int64_t total = std::llabs(ms);
    return {(total / 3'600'000) % 24, (total / 60'000) % 60, (total / 1000) % 60};
}

}  // namespace

std::string FloatExtension::SecToTimeMString(float sec) {
    const Components c = Split(sec);
    return fmt::format("{:02}:{:02}", c.minutes, c.seconds);
}

std::string FloatExtension::SecToTimeHMString(float sec) {
    const Components c = Split(sec);
    return fmt::format("{:02}:{:02}", c.hours, c.minutes);
}

std::string FloatExtension::SecToTimeHmsString(float sec) {
    const Components c = Split(sec);
    return fmt::format("{:02}:{:02}:{:02}", c.hours, c.minutes, c.seconds);
}

std::string FloatExtension::SecToHomeChestTimeString(float sec) {
    // Anything below 60 lands here, negatives too; 61 s is 1.02 minutes and rounds up to "2 m".
    if (sec < 60) return "< 1m";
    return fmt::format("{} m", static_cast<std::int64_t>(std::ceil(static_cast<double>(sec) / 60.0)));
}

}  // namespace Brivo
