// The two tuning ranges: random picks and their authored form.
#include <nlohmann/json.hpp>

#include "core/utils/RangedFloat.h"
#include "core/utils/RangedInt.h"
#include "engine/platform/Random.h"

float RangedFloat::GetRandomValue() const { return engine::Random::Range(MinValue, MaxValue); }

std::int32_t RangedInt::GetRandomValue() const { return engine::Random::Range(MinValue, MaxValue); }

void to_json(nlohmann::json& j, const RangedFloat& r) { j = {{"MinValue", r.MinValue}, {"MaxValue", r.MaxValue}}; }

void from_json(const nlohmann::json& j, RangedFloat& r) {
    r.MinValue = j.value("MinValue", r.MinValue);
    r.MaxValue = j.value("MaxValue", r.MaxValue);
}

void to_json(nlohmann::json& j, const RangedInt& r) { j = {{"MinValue", r.MinValue}, {"MaxValue", r.MaxValue}}; }

void from_json(const nlohmann::json& j, RangedInt& r) {
    r.MinValue = j.value("MinValue", r.MinValue);
    r.MaxValue = j.value("MaxValue", r.MaxValue);
}
