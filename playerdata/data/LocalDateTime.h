#pragma once
// A local date and time, held as local wall-clock seconds since 1970-01-01 (counted as if UTC).
#include <chrono>
#include <cstdint>

namespace Varnel {

struct LocalDateTime {
    std::int64_t secondsSinceEpoch = 0;

    int Year() const { return static_cast<int>(Date().year()); }
    // 1 for 1 January.
    int DayOfYear() const {
        using namespace std::chrono;
        const year_month_day d = Date();
        return static_cast<int>((sys_days(d) - sys_days(d.year() / January / 1)).count()) + 1;
    }

private:
    std::chrono::year_month_day Date() const {
        using namespace std::chrono;
        return year_month_day(floor<days>(sys_seconds(seconds(secondsSinceEpoch))));
    }
};

}  // namespace Varnel
