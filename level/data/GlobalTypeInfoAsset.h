#pragma once
// Per GLOBALTYPE its translation id, image, flags and group, as far as the asset registry reads them:
// the flag bit 2 marks the types that have an item asset, the group names the folder of a type's
// object template. Entry t belongs to the type of value t.
#include <cstdint>
#include <vector>

#include "core/loc/Loc.h"
#include "core/resources/ResLoadImages.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/GlobalTypeGroup.h"
#include "engine/assets/DataAsset.h"

namespace Brivo {

class GlobalTypeInfoAsset : public engine::DataAsset {
public:
    struct GlobalTypeInfo {
        Enums::GLOBALTYPE myGlobalType = Enums::GLOBALTYPE::None;
        Varnel::Loc::ID myLocalizationID = Varnel::Loc::ID::loc_none;
        ResLoadImages image = ResLoadImages::None;
        std::uint64_t flags = 0;
        Enums::GlobalTypeGroup globalTypeGroup = Enums::GlobalTypeGroup::None;
    };

    std::vector<GlobalTypeInfo> infos;

    // loc_none for a type outside the table.
    Varnel::Loc::ID getLocalizationID(Enums::GLOBALTYPE type) const;
    // Every bit of `flag` set in the low 32 bits of the type's flags.
    bool checkFlag(Enums::GLOBALTYPE type, std::int32_t flag) const;
    // None for a type outside the table.
    Enums::GlobalTypeGroup getGlobalTypeGroup(Enums::GLOBALTYPE type) const;
    // The entry of a type; null outside the table.
    const GlobalTypeInfo* Find(Enums::GLOBALTYPE type) const;
};

}  // namespace Brivo
