#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// What kind of asset a lane object type is: it chooses the template folder of the object.
enum class LaneObjectAssetType : std::uint8_t { None = 0, Collectable = 1, Obstacle = 2, Prop = 3 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::LaneObjectAssetType> : Brivo::Enums::EnumRangeOf<0, 3> {};
