/*
 * Answers questions about one type by using its value as an index into infos, with neutral answers
 * outside the table.
 */
#include "level/data/GlobalTypeInfoAsset.h"

namespace Brivo {

const GlobalTypeInfoAsset::GlobalTypeInfo* GlobalTypeInfoAsset::Find(Enums::GLOBALTYPE type) const {
    const auto t = static_cast<std::int32_t>(type);
    if (t < 0 || t >= static_cast<std::int32_t>(infos.size())) return nullptr;
    return &infos[static_cast<std::size_t>(t)];
}

Varnel::Loc::ID GlobalTypeInfoAsset::getLocalizationID(Enums::GLOBALTYPE type) const {
    const GlobalTypeInfo* info = Find(type);
    return info ? info->myLocalizationID : Varnel::Loc::ID::loc_none;
}

bool GlobalTypeInfoAsset::checkFlag(Enums::GLOBALTYPE type, std::int32_t flag) const {
    const GlobalTypeInfo* info = Find(type);
    const auto bits = static_cast<std::uint32_t>(flag);
    // With flags 6, flag 2 gives 2 == 2 and so true, while flag 3 gives 2 == 3 and so false; flag
    // 0 is true for a type inside the table.
    return info && (static_cast<std::uint32_t>(info->flags) & bits) == bits;
}

Enums::GlobalTypeGroup GlobalTypeInfoAsset::getGlobalTypeGroup(Enums::GLOBALTYPE type) const {
    const GlobalTypeInfo* info = Find(type);
    return info ? info->globalTypeGroup : Enums::GlobalTypeGroup::None;
}

}  // namespace Brivo
