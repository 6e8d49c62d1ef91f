#include "core/tools/Tools.h"

namespace Varnel {

std::int32_t Tools::intToFlag(std::int32_t val) {
    // Shift counts wrap at 32, as the enumerations' flag masks were written for.
    return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(val) & 31u));
}

}  // namespace Varnel
