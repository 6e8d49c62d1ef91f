/*
 * Numbers the repair stages so that value n is the member Stage_n, and supplies the names for the
 * template paths: 3 gives "Prefabs/Repairables/Stage_3_House_Frames.prefab".
 */
#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// The town's repairable parts; each one's template is "Prefabs/Repairables/" + its name + ".prefab".
enum class RepairableType : std::uint8_t {
    None = 0,
    Stage_1_House_Clean_Up = 1,
    Stage_2_House_Base = 2,
    Stage_3_House_Frames = 3,
    Stage_4_House_Walls = 4,
    Stage_5_House_Roof_and_Windows = 5,
    Stage_6_House_Satellite_Dish = 6,
    Stage_7_House_Antenna = 7,
    Stage_8_House_Telescope = 8,
    Stage_9_Computer_Motherboard = 9,
    Stage_10_Computer_Fatherboard = 10,
    Stage_11_Computer_Ocular_Unit = 11,
    Stage_12_Computer_Indicatory_Unit = 12,
    Stage_13_Computer_CPU = 13,
    Stage_14_Computer_Generator_and_Wiring = 14,
    Stage_15_All_Power_Up = 15,
    COUNT = 16,
};

}  // namespace Brivo

// The span takes in None and COUNT, so Members() returns 17 values, of which 1 to 15 are stages.
template <>
struct Brivo::Enums::EnumRange<Brivo::RepairableType> : Brivo::Enums::EnumRangeOf<0, 16> {};
