#include "app/extensions/IntExtension.h"

#include <cstdlib>

namespace Brivo {

std::string IntExtension::ToCurrencyString(std::int32_t target) {
    static std::string builder;
    builder.clear();
    // Negative amounts group their magnitude; the only caller shows a balance that is never below 0.
    std::int64_t value = std::llabs(static_cast<std::int64_t>(target));
    if (value < 1000) return std::to_string(target);
    while (value >= 1000) {
        const std::int64_t group = value % 1000;
        builder.insert(0, std::to_string(group));
        builder.insert(0, std::string(3 - std::to_string(group).size(), '0'));
        value /= 1000;
        if (value > 0) builder.insert(0, ",");
    }
    if (value > 0) builder.insert(0, std::to_string(value));
    if (target < 0) builder.insert(0, "-");
    return builder;
}

}  // namespace Brivo
