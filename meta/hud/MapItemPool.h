#pragma once
// The kinds of item the HUD takes from its pools. Chase, double mode and hearts get no pool.
#include <cstdint>

namespace Brivo {

enum class MapItemPool : std::int32_t {
    None = 0,
    ChasePool = 1,
    GoldCupPool = 2,
    StarPowerPool = 3,
    PlotFragmentLinePool = 4,
    PlotFragmentLetterPool = 5,
    DoubleModePool = 6,
    HpPool = 7,
    PropSkillPool = 8,
};

}  // namespace Brivo
