/*
 * Searches one small id table from the front in either direction: 1003 gives DiroVude, and
 * DiroVude gives 1003.
 */
#include "core/config/OldNewConfigHelper.h"

#include "engine/core/Log.h"

namespace Varnel {

OldNewConfigHelper::Character OldNewConfigHelper::GetCharacterTypeByID(std::int32_t id) {
    for (const auto& [tableId, character] : DicCharacterId)
        if (tableId == id) return character;
    return Character::None;
}

std::int32_t OldNewConfigHelper::GetCharacterIDByType(Character character) {
    for (const auto& [tableId, mapped] : DicCharacterId)
        if (mapped == character) return tableId;
    engine::Log::Error(Brivo::Enums::ToString(character) + "的 id 没有找到");
    // No table entry has the id 0, so callers can tell this result from a found id.
    return 0;
}

}  // namespace Varnel
