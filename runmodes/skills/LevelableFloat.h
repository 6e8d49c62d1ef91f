#pragma once
// A stat value with its growth law: the base value at level 0 and how it grows per level up to a
// level cap. The run-time addend is the only part a running skill changes.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "runmodes/skills/SkillTypes.h"

namespace Varnel::Skills {

class LevelableFloat {
public:
    LevelableFloat() = default;
    LevelableFloat(float baseValue, float growth, LEVELINGTYPE type, std::uint16_t cap)
        : levelingValue(growth), levelingType(type), maxLevel(cap), value_(baseValue) {}

    float levelingValue = 0.0f;  // a percentage for Percentage and Exponential, an amount for Flat
    LEVELINGTYPE levelingType = LEVELINGTYPE::Percentage;
    std::uint16_t maxLevel = 0;
    float runtimeValueFlat = 0.0f;
    float runtimeValueMult = 0.0f;  // carried; no calculation uses it

    float BaseValue() const { return value_; }

    // The value at a level (levels above the cap count as the cap; a negative level is used as it
    // is). Exponential growth adds base x (1 + growth)^n, so level 0 gives twice the base.
    float GetValueAtLevel(std::int32_t level) const;
    float GetValueAtNextLevel(std::int32_t level) const { return GetValueAtLevel(level + 1); }
    // `levelIndex` counts from 0: the last level's index is maxLevel - 1.
    bool AtMaxLevel(std::int32_t levelIndex) const { return levelIndex + 1 == static_cast<std::int32_t>(maxLevel); }

    friend void from_json(const nlohmann::json& j, LevelableFloat& f);
    friend void to_json(nlohmann::json& j, const LevelableFloat& f);

private:
    float value_ = 0.0f;
};

}  // namespace Varnel::Skills
