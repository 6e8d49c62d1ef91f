#pragma once
// The open data of the settlement panel: which level ended and whether the run gained its stars.
#include <cstdint>

namespace Brivo {

struct OpenModel {
    // The openers pass 0.
    std::int32_t LevelID = 0;
    bool IsWin = false;
};

}  // namespace Brivo
