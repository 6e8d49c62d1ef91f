/*
 * Keeps enum-keyed 32-bit integers in the preferences store through the shared binding, and adds a
 * read-add-save step for counters.
 */
#pragma once
#include <cstdint>

#include "playerdata/settings/PrefBinding.h"
#include "playerdata/settings/PrefKeys.h"

namespace Morvane {

class IntPrefValue : public PrefBinding<IntPrefKey, std::int32_t, IntPrefValue> {
public:
    static constexpr const char* kTypeName = "Int32";
    std::int32_t DefaultValue() override { return 0; }
    std::int32_t HowToGet(const std::string& keyName) override { return Store().GetInt(keyName); }
    void HowToSet(const std::string& keyName, std::int32_t value) override { Store().SetInt(keyName, value); }
    void AddDefaultValues() override {}

    // Adds delta to the stored value, saves, and answers the sum.
    static std::int32_t Modify(IntPrefKey key, std::int32_t delta) {
        // The sum is taken unsigned because signed overflow is undefined in C++; a stored
        // 2147483647 plus 1 wraps to -2147483648.
        const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(Get(key)) + static_cast<std::uint32_t>(delta));
        Set(key, sum, true);
        return sum;
    }
};

}  // namespace Morvane
