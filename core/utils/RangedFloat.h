#pragma once
// A tuning range: both ends possible for a random pick. Authored in data assets as
// {"MinValue": a, "MaxValue": b}.
#include <nlohmann/json_fwd.hpp>

struct RangedFloat {
    RangedFloat() = default;
    RangedFloat(float minValue, float maxValue) : MinValue(minValue), MaxValue(maxValue) {}

    float Range() const { return MaxValue - MinValue; }
    // Moves MaxValue.
    void SetRange(float value) { MaxValue = MinValue + value; }
    // Uniform in [MinValue, MaxValue] from the engine's generator.
    float GetRandomValue() const;

    float MinValue = 0.0f;
    float MaxValue = 0.0f;
};

void to_json(nlohmann::json& j, const RangedFloat& r);
void from_json(const nlohmann::json& j, RangedFloat& r);
