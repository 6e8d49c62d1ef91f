#pragma once
// The runner side's clock and data-folder helpers. Clocks read the engine's wall clock, so tests
// and headless runs can fix them.
#include <cstdint>
#include <string>

namespace Varnel {

class Tools {
public:
    // 100 ns ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t TicksEpoch = 621355968000000000LL;

    // Local now as "HH:mm:ss.fff".
    static std::string timeString();
    // Whole seconds since 1970-01-01 UTC.
    static std::int32_t getSecondsSinceEpoch();
    // The local wall clock counted as if it were UTC.
    static std::int32_t getSecondsSinceEpochNow();
    // UTC now in ticks.
    static std::int64_t getTicks();

    // The app's persistent data folder (the engine's; --data-dir or the desktop default).
    static std::string getPersistentDataPath();
};

}  // namespace Varnel
