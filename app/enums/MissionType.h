/*
 * Numbers the mission kinds and turns each into a text equal to its enumerator's name.
 */
#pragma once
#include <cstdint>
#include <string>

namespace Brivo::Enums {

enum class MissionType : std::int32_t {
    None = 0,
    Run = 1,
    Collect_Cup = 2,
    Collect_WordCard = 3,
    Get_StarPoint = 4,
    Get_BreakPoint = 5,
    // Equals the number of values before it, because they run from 0 without gaps.
    COUNT = 6,
};

inline std::string ToString(MissionType type) {
    switch (type) {
        case MissionType::None: return "None";
        case MissionType::Run: return "Run";
        case MissionType::Collect_Cup: return "Collect_Cup";
        case MissionType::Collect_WordCard: return "Collect_WordCard";
        case MissionType::Get_StarPoint: return "Get_StarPoint";
        case MissionType::Get_BreakPoint: return "Get_BreakPoint";
        case MissionType::COUNT: return "COUNT";
    }
    // Reached by numbers outside the list: 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Brivo::Enums
