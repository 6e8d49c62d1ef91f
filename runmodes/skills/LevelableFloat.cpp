/*
 * Works out a stat's value at a level and carries its fields to and from JSON. The run-time addend
 * joins the base before growth is applied, so Percentage and Exponential growth scale it too.
 */
#include "runmodes/skills/LevelableFloat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/logging/Log.h"

namespace Varnel::Skills {

float LevelableFloat::GetValueAtLevel(std::int32_t level) const {
    const float base = value_ + runtimeValueFlat;
    // With value 10, addend 2, Percentage growth 50 and cap 3, level 5 counts as 3 and gives 12 +
    // 12 x 0.5 x 3 = 30. A cap of 0 turns every positive level into 0.
    const std::int32_t n = std::min(static_cast<std::int32_t>(maxLevel), level);
    switch (levelingType) {
        case LEVELINGTYPE::Percentage: return base + base * (levelingValue / 100.0f) * static_cast<float>(n);
        case LEVELINGTYPE::Flat: return base + levelingValue * static_cast<float>(n);
        case LEVELINGTYPE::Exponential:
            return base + base * std::pow(1.0f + levelingValue / 100.0f, static_cast<float>(n));
    }
    Log::WriteError("Unhandled LevelingType " + std::to_string(static_cast<int>(levelingType)) + " " +
                    Brivo::Enums::ToString(levelingType));
    return base;
}

void from_json(const nlohmann::json& j, LevelableFloat& f) {
    f = LevelableFloat();
    f.value_ = j.value("value", 0.0f);
    f.levelingValue = j.value("levelingValue", 0.0f);
    // Cast without a range check: a number outside the three laws makes GetValueAtLevel log an
    // error and return the ungrown base.
    f.levelingType = static_cast<LEVELINGTYPE>(j.value("levelingType", 0));
    f.maxLevel = j.value("maxLevel", static_cast<std::uint16_t>(0));
    f.runtimeValueFlat = j.value("runtimeValueFlat", 0.0f);
    f.runtimeValueMult = j.value("runtimeValueMult", 0.0f);
}

void to_json(nlohmann::json& j, const LevelableFloat& f) {
    j = {{"value", f.value_},
         {"levelingValue", f.levelingValue},
         {"levelingType", static_cast<int>(f.levelingType)},
         {"maxLevel", f.maxLevel},
         {"runtimeValueFlat", f.runtimeValueFlat},
         {"runtimeValueMult", f.runtimeValueMult}};
}

}  // namespace Varnel::Skills
