#pragma once
// A whole-number tuning range: MinValue up to MaxValue - 1 for a random pick. Authored in data
// assets as {"MinValue": a, "MaxValue": b}.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

struct RangedInt {
    RangedInt() = default;
    RangedInt(std::int32_t minValue, std::int32_t maxValue) : MinValue(minValue), MaxValue(maxValue) {}

    std::int32_t Range() const { return MaxValue - MinValue; }
    // Moves MaxValue.
    void SetRange(std::int32_t value) { MaxValue = MinValue + value; }
    // Uniform in [MinValue, MaxValue) from the engine's generator.
    std::int32_t GetRandomValue() const;

    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
};

void to_json(nlohmann::json& j, const RangedInt& r);
void from_json(const nlohmann::json& j, RangedInt& r);
