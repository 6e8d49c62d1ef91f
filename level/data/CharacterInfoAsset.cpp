/*
 * Fetches a character's record from the table by a bounds-checked position.
 */
#include "level/data/CharacterInfoAsset.h"

#include "app/logging/Log.h"

namespace Brivo {

CharacterInfoAsset::CharacterInfo CharacterInfoAsset::GetCharacterInfo(Enums::Character character) const {
    // Value 3 reads entry 2; value 0 becomes -1, which the signed comparison below rejects.
    const int index = static_cast<int>(character) - 1;
    if (index >= 0 && index < static_cast<int>(Characters.size())) return Characters[static_cast<std::size_t>(index)];
    Varnel::Log::WriteError("GetCharacterInfo character oob " + std::to_string(static_cast<int>(character)) + " " +
                            Enums::ToString(character));
    return {};
}

}  // namespace Brivo
