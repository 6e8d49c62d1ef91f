#pragma once
// An authored group of track blocks, as far as the asset registry searches it: each block template
// with its identifier.
#include <cstdint>
#include <vector>

#include "app/enums/EnumNames.h"
#include "app/enums/Site.h"
#include "engine/assets/DataAsset.h"

namespace Brivo {

// The unique identifier of an authored block. The authored block names belong to the level's block
// set; until it is part of the game they print as numbers.
enum class BlockIdentifier : std::int32_t { None = 0 };

class BlockGroupSO : public engine::DataAsset {
public:
    struct BlockTemplate {
        Brivo::BlockIdentifier BlockIdentifier = Brivo::BlockIdentifier::None;
        Enums::Site Site = Enums::Site::None;
        Enums::Site TargetSite = Enums::Site::None;
    };

    std::vector<BlockTemplate> Blocks;
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::BlockIdentifier> : Brivo::Enums::EnumRangeOf<0, 0> {};
