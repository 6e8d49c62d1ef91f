#pragma once
// An entry of the simulated leaderboard: the opponent's score lives in an integer save slot.
#include <cstdint>
#include <string>
#include <utility>

#include "core/resources/ResLoadImages.h"

namespace Brivo::Structs {

struct Opponent {
    std::string name;
    ResLoadImages icon = ResLoadImages::None;
    std::int32_t scoreSaveValue = 0;

    Opponent() = default;
    Opponent(std::string opponentName, ResLoadImages opponentIcon, std::int32_t value)
        : name(std::move(opponentName)), icon(opponentIcon), scoreSaveValue(value) {}
};

}  // namespace Brivo::Structs
