#pragma once
// A movement mode's bending of the world, carried in its tuning record and handed to the curve
// controller when the mode takes over. Authored as JSON; fields left out keep their defaults.
#include <nlohmann/json_fwd.hpp>

#include "core/utils/RangedFloat.h"
#include "core/utils/RangedInt.h"

namespace Brivo {

struct CurveSettings {
    RangedInt CurveGap{0, 2000};
    RangedInt CurveLength{500, 2000};
    float ConstantVCurveStrength = -0.001f;
    float ConstantHCurveStrength = 0.0f;
    bool RandomizeVerticalCurve = false;
    RangedInt VerticalCurveGap{0, 200};
    RangedInt VerticalCurveLength{100, 200};
    RangedFloat VerticalCurveStrengthRange{10.0f, 20.0f};
    float HCurve1Strength = 0.001f;
    float HCurve2Strength = 0.001f;

    bool operator==(const CurveSettings& other) const;
};

void to_json(nlohmann::json& j, const CurveSettings& s);
void from_json(const nlohmann::json& j, CurveSettings& s);

}  // namespace Brivo
