#include "core/tuning/CurveSettings.h"

#include <nlohmann/json.hpp>

namespace Brivo {

namespace {

bool SameRange(const RangedInt& a, const RangedInt& b) { return a.MinValue == b.MinValue && a.MaxValue == b.MaxValue; }
bool SameRange(const RangedFloat& a, const RangedFloat& b) { return a.MinValue == b.MinValue && a.MaxValue == b.MaxValue; }

}  // namespace

bool CurveSettings::operator==(const CurveSettings& o) const {
    return SameRange(CurveGap, o.CurveGap) && SameRange(CurveLength, o.CurveLength) &&
           ConstantVCurveStrength == o.ConstantVCurveStrength && ConstantHCurveStrength == o.ConstantHCurveStrength &&
           RandomizeVerticalCurve == o.RandomizeVerticalCurve && SameRange(VerticalCurveGap, o.VerticalCurveGap) &&
           SameRange(VerticalCurveLength, o.VerticalCurveLength) &&
           SameRange(VerticalCurveStrengthRange, o.VerticalCurveStrengthRange) && HCurve1Strength == o.HCurve1Strength &&
           HCurve2Strength == o.HCurve2Strength;
}

void to_json(nlohmann::json& j, const CurveSettings& s) {
    j = {{"CurveGap", s.CurveGap},
         {"CurveLength", s.CurveLength},
         {"ConstantVCurveStrength", s.ConstantVCurveStrength},
         {"ConstantHCurveStrength", s.ConstantHCurveStrength},
         {"RandomizeVerticalCurve", s.RandomizeVerticalCurve},
         {"VerticalCurveGap", s.VerticalCurveGap},
         {"VerticalCurveLength", s.VerticalCurveLength},
         {"VerticalCurveStrengthRange", s.VerticalCurveStrengthRange},
         {"HCurve1Strength", s.HCurve1Strength},
         {"HCurve2Strength", s.HCurve2Strength}};
}

void from_json(const nlohmann::json& j, CurveSettings& s) {
    const CurveSettings d;
    s.CurveGap = j.value("CurveGap", d.CurveGap);
    s.CurveLength = j.value("CurveLength", d.CurveLength);
    s.ConstantVCurveStrength = j.value("ConstantVCurveStrength", d.ConstantVCurveStrength);
    s.ConstantHCurveStrength = j.value("ConstantHCurveStrength", d.ConstantHCurveStrength);
    s.RandomizeVerticalCurve = j.value("RandomizeVerticalCurve", d.RandomizeVerticalCurve);
    s.VerticalCurveGap = j.value("VerticalCurveGap", d.VerticalCurveGap);
    s.VerticalCurveLength = j.value("VerticalCurveLength", d.VerticalCurveLength);
    s.VerticalCurveStrengthRange = j.value("VerticalCurveStrengthRange", d.VerticalCurveStrengthRange);
    s.HCurve1Strength = j.value("HCurve1Strength", d.HCurve1Strength);
    s.HCurve2Strength = j.value("HCurve2Strength", d.HCurve2Strength);
}

}  // namespace Brivo
