#pragma once
// Amounts as UI text with groups of three digits: 1234 gives "1,234". Main thread only: one shared
// text buffer serves every call.
#include <cstdint>
#include <string>

namespace Brivo {

class IntExtension {
public:
    static std::string ToCurrencyString(std::int32_t target);
};

}  // namespace Brivo
