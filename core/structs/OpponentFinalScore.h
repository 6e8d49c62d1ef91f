#pragma once
// An opponent's result as shown after a run.
#include <cstdint>
#include <string>
#include <utility>

#include "core/resources/ResLoadImages.h"

namespace Brivo::Structs {

struct OpponentFinalScore {
    std::string name;
    ResLoadImages icon = ResLoadImages::None;
    std::int32_t score = 0;

    OpponentFinalScore() = default;
    OpponentFinalScore(std::string opponentName, ResLoadImages opponentIcon, std::int32_t value)
        : name(std::move(opponentName)), icon(opponentIcon), score(value) {}
};

}  // namespace Brivo::Structs
