#pragma once
// The mapping between the character ids of the configuration tables (1001..1005) and the runner's
// Character values.
#include <array>
#include <cstdint>
#include <utility>

#include "core/enums/Character.h"

namespace Varnel {

class OldNewConfigHelper {
public:
    using Character = Brivo::Enums::Character;

    // In insertion order: the first id of a character wins.
    static constexpr std::array<std::pair<std::int32_t, Character>, 5> DicCharacterId{{
        {1001, Character::Yolvar},
        {1002, Character::Roduredo},
        {1003, Character::DiroVude},
        {1004, Character::ZuzirOreRo},
        {1005, Character::RudiVe},
    }};

    // None for an id not in the table.
    static Character GetCharacterTypeByID(std::int32_t id);
    // 0, after the engine error "<name>的 id 没有找到", for a character without an id.
    static std::int32_t GetCharacterIDByType(Character character);
};

}  // namespace Varnel
