#pragma once
// Float save slots: none is usable in this game, the array still travels in the blob.
#include <cstdint>
#include <string>

namespace Varnel::UserDataHandling {

enum class FloatValues : std::int32_t {
    None = 0,
    MAX = 1,
};

// The member name, or the number when no member has the value.
std::string ToString(FloatValues value);

}  // namespace Varnel::UserDataHandling
