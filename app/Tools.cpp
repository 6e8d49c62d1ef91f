/*
 * Reads the engine's clock afresh on each call and converts its seconds to text, whole seconds or
 * ticks, rounding down; the data folder is passed through.
 */
#include "app/Tools.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/AppInfo.h"
#include "engine/time/Time.h"

namespace Varnel {

std::string Tools::timeString() {
    const double local = engine::Time::LocalNowSeconds();
    const auto millis = static_cast<std::int64_t>(std::floor(local * 1000.0));
    // The second modulo lifts a negative remainder into the day: -1 ms becomes 86399999, printed
    // as 23:59:59.999.
    const std::int64_t dayMillis = ((millis % 86400000) + 86400000) % 86400000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(dayMillis / 3600000),
                  static_cast<int>(dayMillis / 60000 % 60), static_cast<int>(dayMillis / 1000 % 60),
                  static_cast<int>(dayMillis % 1000));
    return text;
}

std::int32_t Tools::getSecondsSinceEpoch() {
    return static_cast<std::int32_t>(std::floor(engine::Time::UtcNowSeconds()));
}

std::int32_t Tools::getSecondsSinceEpochNow() {
    return static_cast<std::int32_t>(std::floor(engine::Time::LocalNowSeconds()));
}

std::int64_t Tools::getTicks() {
    // The offset is added after the cast, as integers; a double of that size moves only in steps
    // of 128 ticks.
    return static_cast<std::int64_t>(std::floor(engine::Time::UtcNowSeconds() * 1e7)) + TicksEpoch;
}

std::string Tools::getPersistentDataPath() { return engine::AppInfo::persistentDataPath(); }

}  // namespace Varnel
