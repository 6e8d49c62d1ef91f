/*
 * Mission options as separate bits, so several fit in one integer.
 */
#pragma once
#include <cstdint>

namespace Brivo {

enum class MissionFlags : std::int32_t { None = 0, EverythingProtectionHack = 2, DontLoopPredefinedBlocks = 4 };

}  // namespace Brivo
