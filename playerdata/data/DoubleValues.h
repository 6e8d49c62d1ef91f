#pragma once
// Double save slots: none is usable in this game, the array still travels in the blob.
#include <cstdint>
#include <string>

namespace Varnel::UserDataHandling {

enum class DoubleValues : std::int32_t {
    None = 0,
    MAX = 1,
};

// The member name, or the number when no member has the value.
std::string ToString(DoubleValues value);

}  // namespace Varnel::UserDataHandling
