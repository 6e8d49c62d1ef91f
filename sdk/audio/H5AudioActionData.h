#pragma once
// An operation on a sound made before its clip was loaded, replayed when it arrives.
#include <variant>

namespace Pellon {

enum class H5AudioActionType { Play = 1, Stop = 2, Pause = 3, Seek = 4, SetVolume = 5, SetLoop = 6 };

struct H5AudioActionData {
    H5AudioActionType ActionType = H5AudioActionType::Play;
    // A float for Seek and SetVolume, a bool for SetLoop, nothing otherwise.
    std::variant<std::monostate, float, bool> Param;
};

}  // namespace Pellon
