#pragma once
// The authored per-slot limits that every slot write passes through (the resource registry holds the
// game's instance). Each table is indexed by the slot index of its family, index 0 included.
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Varnel::UserDataHandling {

enum class ValueOverLimitAction : std::int32_t { None = 0, Zero = 1, Clamp = 2, SetToValue = 3 };

struct IntValueLimit {
    std::int32_t minValue = 0;
    std::int32_t maxValue = 0;
    std::int32_t setToValue = 0;
    ValueOverLimitAction action = ValueOverLimitAction::None;
};
struct LongValueLimit {
    std::int64_t minValue = 0;
    std::int64_t maxValue = 0;
    std::int64_t setToValue = 0;
    ValueOverLimitAction action = ValueOverLimitAction::None;
};
struct FloatValueLimit {
    float minValue = 0;
    float maxValue = 0;
    float setToValue = 0;
    ValueOverLimitAction action = ValueOverLimitAction::None;
};
struct DoubleValueLimit {
    double minValue = 0;
    double maxValue = 0;
    double setToValue = 0;
    ValueOverLimitAction action = ValueOverLimitAction::None;
};

class SaveValueLimitsAsset {
public:
    std::vector<IntValueLimit> intLimits;
    std::vector<LongValueLimit> longLimits;
    std::vector<FloatValueLimit> floatLimits;
    std::vector<DoubleValueLimit> doubleLimits;

    // The value to store for a write of `value` into slot `index`.
    std::int32_t checkInt(int index, std::int32_t value) const;
    std::int64_t checkLong(int index, std::int64_t value) const;
    float checkFloat(int index, float value) const;
    double checkDouble(int index, double value) const;
    // maxValue of the integer entry; the caller keeps the index inside the table.
    std::int32_t getMaxInt(int index) const;

    // The game's limits: one entry per slot; balances cannot go negative or overflow when added to,
    // everything else is stored as written.
    static std::shared_ptr<SaveValueLimitsAsset> CreateDefault();
    // Reads the asset's four tables (absent members keep their defaults); null, with an error, when broken.
    static std::shared_ptr<SaveValueLimitsAsset> FromJson(const nlohmann::json& json);
};

}  // namespace Varnel::UserDataHandling
