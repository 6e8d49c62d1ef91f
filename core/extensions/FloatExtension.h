#pragma once
// Durations in seconds as UI text. The seconds are rounded to the millisecond first, and each field
// shows that component of the duration, not a total (hours are not in the minutes text).
#include <string>

namespace Brivo {

class FloatExtension {
public:
    static std::string SecToTimeMString(float sec);    // "mm:ss"
    static std::string SecToTimeHMString(float sec);   // "HH:mm"
    static std::string SecToTimeHmsString(float sec);  // "HH:mm:ss"
    // "< 1m" below a minute, else the minutes rounded up: "2 m".
    static std::string SecToHomeChestTimeString(float sec);
};

}  // namespace Brivo
