#pragma once
// The characters' records, as far as the asset registry reads and links them: each character's
// stunts (whose price lists the registry points at the tuning's) and the character it copies its
// values from. Entry k belongs to the character of value k + 1.
#include <memory>
#include <vector>

#include "app/resources/ResLoadImages.h"
#include "app/enums/Character.h"
#include "engine/assets/DataAsset.h"
#include "level/data/GeneralConfigsAsset.h"
#include "level/data/StuntType.h"

namespace Brivo {

class CharacterInfoAsset : public engine::DataAsset {
public:
    struct Stunt {
        Brivo::StuntType StuntType = Brivo::StuntType::None;
        ResLoadImages StuntImage = ResLoadImages::None;
        // Set at start to the tuning's price list of this stunt type.
        std::shared_ptr<CharacterStuntLevel> StuntLevels;
    };
    struct CharacterInfo {
        Enums::Character Character = Enums::Character::None;
        std::vector<Stunt> Stunts;
        // None, or the character whose stunts and prices this one uses.
        Enums::Character CopyValuesFrom = Enums::Character::None;
    };

    std::vector<CharacterInfo> Characters;

    // A copy of the character's record; outside the table an error and an empty record.
    CharacterInfo GetCharacterInfo(Enums::Character character) const;
};

}  // namespace Brivo
