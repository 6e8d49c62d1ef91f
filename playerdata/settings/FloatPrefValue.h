/*
 * Keeps enum-keyed floats in the preferences store under keys such as
 * "#key_Single__DynamicObstacleCountWeight"; the binding builds the key and these overrides hand
 * the value straight to and from the store.
 */
#pragma once
#include "playerdata/settings/PrefBinding.h"
#include "playerdata/settings/PrefKeys.h"

namespace Morvane {

class FloatPrefValue : public PrefBinding<FloatPrefKey, float, FloatPrefValue> {
public:
    static constexpr const char* kTypeName = "Single";
    float DefaultValue() override { return 0.0f; }
    float HowToGet(const std::string& keyName) override { return Store().GetFloat(keyName); }
    void HowToSet(const std::string& keyName, float value) override { Store().SetFloat(keyName, value); }
    void AddDefaultValues() override {}
};

}  // namespace Morvane
