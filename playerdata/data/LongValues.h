#pragma once
// 64-bit save slots. Values are save format.
#include <cstdint>
#include <string>

namespace Varnel::UserDataHandling {

enum class LongValues : std::int32_t {
    None = 0,
    Mission_Timer = 1,
    PluginUserId1 = 2,
    PluginUserId2 = 3,
    MAX = 4,
};

// The member name, or the number when no member has the value.
std::string ToString(LongValues value);

}  // namespace Varnel::UserDataHandling
