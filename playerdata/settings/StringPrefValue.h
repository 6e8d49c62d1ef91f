/*
 * Keeps enum-keyed texts in the preferences store under keys such as
 * "#key_String__last_login_day".
 */
#pragma once
#include <string>

#include "playerdata/settings/PrefBinding.h"
#include "playerdata/settings/PrefKeys.h"

namespace Morvane {

class StringPrefValue : public PrefBinding<StringPrefKey, std::string, StringPrefValue> {
public:
    static constexpr const char* kTypeName = "String";
    // Answered by GetDefault when no override is registered; Get does not consult it.
    std::string DefaultValue() override { return {}; }
    std::string HowToGet(const std::string& keyName) override { return Store().GetString(keyName); }
    // The parameter is this call's own copy, so it can be moved from.
    void HowToSet(const std::string& keyName, std::string value) override { Store().SetString(keyName, std::move(value)); }
    void AddDefaultValues() override {}
};

}  // namespace Morvane
