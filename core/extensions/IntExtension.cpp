#include "core/extensions/IntExtension.h"

#include <cstdlib>

namespace Brivo {

std::string IntExtension::ToCurrencyString(std::int32_t target) {
    static std::string builder;
    builder.clear();
    // Negative amounts group their magnitude; the only caller shows a balance that is never below 0.
    const std::string digits = std::to_string(std::llabs(static_cast<std::int64_t>(target)));
    if (target < 0) builder.push_back('-');
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) builder.push_back(',');
        builder.push_back(digits[i]);
    }
    return builder;
}

}  // namespace Brivo
