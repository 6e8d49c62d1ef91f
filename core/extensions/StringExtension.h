#pragma once
// Text parsing in the invariant culture and shortcuts to the localisation service.
#include <string>
#include <string_view>

#include "framework/localization/Localize.h"

namespace Brivo {

class StringExtension {
public:
    // A text that is not a whole number (or float) throws std::invalid_argument naming it.
    static std::int32_t ParseToIntValue(std::string_view input);
    static float ParseToFloatValue(std::string_view input);
    // Only "1" is true.
    static bool ParseToBoolValue(std::string_view input) { return input == "1"; }

    static std::string GetLocalizeValue(const std::string& localizeID) { return MorvaneLocalize::Localize::Get(localizeID); }
    template <class... Args>
    static std::string GetLocalizeValueFormat(const std::string& localizeID, const Args&... args) {
        return MorvaneLocalize::Localize::GetFormat(localizeID, args...);
    }
};

}  // namespace Brivo
