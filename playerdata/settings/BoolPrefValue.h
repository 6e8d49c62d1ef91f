#pragma once
#include "playerdata/settings/PrefBinding.h"
#include "playerdata/settings/PrefKeys.h"

namespace Morvane {

// Booleans are kept as the integer 1 or 0; any other stored integer reads as false.
class BoolPrefValue : public PrefBinding<BoolPrefKey, bool, BoolPrefValue> {
public:
    static constexpr const char* kTypeName = "Boolean";
    bool DefaultValue() override { return false; }
    bool HowToGet(const std::string& keyName) override { return Store().GetInt(keyName) == 1; }
    void HowToSet(const std::string& keyName, bool value) override { Store().SetInt(keyName, value ? 1 : 0); }
    void AddDefaultValues() override {}
};

}  // namespace Morvane
