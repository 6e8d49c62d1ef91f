#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "core/tools/Tools.h"
#include "core/utils/DataUtils.h"
#include "engine/time/Time.h"

namespace Varnel {

char Tools::_cacheArr[25];

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kMaxTimeSinceTicks = 21474836480000LL;  // 2^31 ms
constexpr std::int32_t kMaxShown = 999;

// The wall clock's ticks, the way DateTime counts them.
std::int64_t TicksOf(double secondsSince1970) {
    return static_cast<std::int64_t>(std::floor(secondsSince1970 * 1e7)) + Tools::TicksEpoch;
}

std::int32_t EpochSecondsOfTicks(std::int64_t ticks) {
    return static_cast<std::int32_t>((ticks - Tools::TicksEpoch) / kTicksPerSecond);
}

// The components of a duration, as a time span splits whole seconds (signs follow the total).
struct Span {
    std::int32_t days, hours, minutes, seconds;
};
Span SplitSeconds(std::int32_t total) {
    return {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}

// Builds a text in the shared buffer; one string is made at the end.
class CacheWriter {
public:
    explicit CacheWriter(std::span<char> buffer) : buffer_(buffer) {}
    void Number(std::int32_t value) {
        pos_ += DataUtils::intToStringCharArr(value, buffer_, pos_);
        if (pos_ > static_cast<std::int32_t>(buffer_.size())) pos_ = static_cast<std::int32_t>(buffer_.size());
    }
    void TwoDigits(std::int32_t value) {
        if (value < 10) Char('0');
        Number(value);
    }
    void Char(char c) {
        if (pos_ < static_cast<std::int32_t>(buffer_.size())) buffer_[static_cast<std::size_t>(pos_++)] = c;
    }
    bool Empty() const { return pos_ == 0; }
    std::string Text() const { return std::string(buffer_.data(), static_cast<std::size_t>(pos_)); }

private:
    std::span<char> buffer_;
    std::int32_t pos_ = 0;
};
}  // namespace

std::string Tools::timeString() {
    const double local = engine::Time::LocalNowSeconds();
    const auto millis = static_cast<std::int64_t>(std::floor(local * 1000.0));
    const std::int64_t dayMillis = ((millis % 86400000) + 86400000) % 86400000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(dayMillis / 3600000),
                  static_cast<int>(dayMillis / 60000 % 60), static_cast<int>(dayMillis / 1000 % 60),
                  static_cast<int>(dayMillis % 1000));
    return text;
}

std::int32_t Tools::getSecondsSinceEpoch() { return EpochSecondsOfTicks(getTicks()); }

std::int32_t Tools::getSecondsSinceEpochNow() { return EpochSecondsOfTicks(TicksOf(engine::Time::LocalNowSeconds())); }

std::int32_t Tools::getSecondsSinceEpochFromOnlyFullDays() {
    const double local = engine::Time::LocalNowSeconds();
    return EpochSecondsOfTicks(TicksOf(std::floor(local / 86400.0) * 86400.0));
}

std::chrono::sys_seconds Tools::SecondsSinceEpochToDateTime(std::int32_t secondsSinceEpoch) {
    return std::chrono::sys_seconds(std::chrono::seconds(secondsSinceEpoch));
}

std::int64_t Tools::getTicks() { return TicksOf(engine::Time::UtcNowSeconds()); }

std::int32_t Tools::timeSince(std::int64_t ticks) {
    const std::int64_t difference = getTicks() - ticks;
    if (difference >= kMaxTimeSinceTicks) return 2147483647;
    return static_cast<std::int32_t>(difference / kTicksPerMillisecond);
}

bool Tools::TimerPassed(float timeStart, float timeCurrent, float duration) {
    return timeCurrent - timeStart >= duration || timeCurrent < timeStart - 0.001f;
}

std::string Tools::returnTimeInMinutesSecondsFormat(std::int32_t seconds) {
    const Span span = SplitSeconds(seconds);
    CacheWriter out(_cacheArr);
    out.Number(std::min(span.minutes + span.hours * 60, kMaxShown));
    out.Char('m');
    out.Char(' ');
    out.Number(span.seconds);
    out.Char('s');
    return out.Text();
}

std::string Tools::returnTimeInHoursMinutesSecondsFormat(std::int32_t seconds, bool extraSpaceToSeconds) {
    const Span span = SplitSeconds(seconds);
    CacheWriter out(_cacheArr);
    const std::int32_t hours = span.hours + span.days * 24;
    if (hours > 0) {
        out.Number(std::min(hours, kMaxShown));
        out.Char('h');
        out.Char(' ');
    }
    if (span.minutes > 0) {
        out.Number(span.minutes);
        out.Char('m');
    }
    if (out.Empty()) {
        out.Number(span.seconds);
        if (extraSpaceToSeconds) out.Char(' ');
        out.Char('s');
    }
    return out.Text();
}

std::string Tools::returnTimeInDaysHoursMinutesSecondsFormat(std::int32_t seconds) {
    const Span span = SplitSeconds(seconds);
    if (span.days == 0) return returnTimeInHoursMinutesSecondsFormat(seconds);
    CacheWriter out(_cacheArr);
    out.Number(std::min(span.days, kMaxShown));
    out.Char('d');
    out.Char(' ');
    if (span.hours > 0) {
        out.Number(span.hours);
        out.Char('h');
    }
    return out.Text();
}

std::string Tools::returnTimeInHoursMinutesSecondsFormat_SeparatedByColons(std::int32_t seconds) {
    const Span span = SplitSeconds(seconds);
    CacheWriter out(_cacheArr);
    if (seconds < 0) out.Char('-');
    if (span.days != 0) {
        out.Number(std::abs(span.days));
        out.Char('.');
    }
    out.TwoDigits(std::abs(span.hours));
    out.Char(':');
    out.TwoDigits(std::abs(span.minutes));
    out.Char(':');
    out.TwoDigits(std::abs(span.seconds));
    return out.Text();
}

}  // namespace Varnel
