#pragma once
// The playable characters: identity, name and icons, save slots, power-ups, stunts, sounds, rig and
// accessories, and the animation clips of each rig. Entry k of Characters belongs to the character
// of value k + 1, entry r of animationClipInfos to the rig of value r; a look-up outside the tables
// is the caller's fault unless a check is named. Unlock rules and prices come from the tuning.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/AnimationClipType.h"
#include "core/enums/Character.h"
#include "core/enums/CharacterRigType.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/UnlockType.h"
#include "core/loc/Loc.h"
#include "core/resources/ResLoadImages.h"
#include "engine/assets/DataAsset.h"
#include "playerdata/tables/AccessoryType.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/StuntType.h"
#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/IntValues.h"

namespace engine {
class Sprite;
}
namespace Varnel {
class AsyncABLoader;
}

namespace Brivo {

class CharacterInfoAsset : public engine::DataAsset {
public:
    using IntValues = Varnel::UserDataHandling::IntValues;
    using IntValueFlag = Varnel::UserDataHandling::IntValueFlag;

    struct PowerUpLevel {
        std::int32_t Price = 0;
        float Duration = 0;  // seconds
    };
    struct CharacterPowerUps {
        Enums::GLOBALTYPE PowerUp = Enums::GLOBALTYPE::None;
        Enums::GLOBALTYPE PriceCurrency = Enums::GLOBALTYPE::None;
        // The collectable that grants it.
        Enums::LaneObjectType CollectableType = Enums::LaneObjectType::None;
        IntValues PowerUpSaveValue = IntValues::None;
        std::vector<PowerUpLevel> PowerUpLevels;
    };
    struct Stunt {
        Brivo::StuntType StuntType = Brivo::StuntType::None;
        Varnel::Loc::ID StuntName = Varnel::Loc::ID::loc_none;
        ResLoadImages StuntImage = ResLoadImages::None;
        Enums::GLOBALTYPE PriceCurrency = Enums::GLOBALTYPE::None;
        IntValues StuntSaveValue = IntValues::None;
        // Set at start to the tuning's price list of this stunt type, whatever was authored.
        std::shared_ptr<CharacterStuntLevel> StuntLevels;
    };
    struct CharacterInfo {
        std::uint32_t characterID = 0;  // the meta game's id
        Enums::Character Character = Enums::Character::None;
        Enums::CharacterRigType characterRigType = Enums::CharacterRigType::Brennic;
        IntValueFlag UnlockSaveValue = IntValueFlag::None;
        IntValues AccessoryEquippedSaveValue = IntValues::None;
        std::vector<CharacterPowerUps> PowerUps;
        std::vector<Stunt> Stunts;
        std::shared_ptr<CharacterModelAsset> characterModelAsset;
        Varnel::Loc::ID CharacterName = Varnel::Loc::ID::loc_none;
        ResLoadImages characterIcon = ResLoadImages::None;
        ResLoadImages characterIconHidden = ResLoadImages::None;
        AudioEffectClips CharacterSelectAudio = AudioEffectClips::None;
        AudioEffectClips CharacterSpecialJumpAudio = AudioEffectClips::None;
        AudioEffectClips CharacterFallAudio = AudioEffectClips::None;  // None: silent
        // None, or the character whose stunts this one uses.
        Enums::Character CopyValuesFrom = Enums::Character::None;
        // An accessory (not None or COUNT) the character always wears instead of the requested one.
        AccessoryType defaultAccessory = AccessoryType::None;
        std::vector<AccessoryType> UsableAccessories;
    };
    struct AnimClipInfo {
        Enums::AnimationClipType animationClipType = Enums::AnimationClipType::None;
        std::string animationClip;  // the clip's name in the rig's controller
    };
    struct AnimationClipInfos {
        Enums::CharacterRigType rigType = Enums::CharacterRigType::Brennic;
        // Entry k belongs to the clip type of value k + 1.
        std::vector<AnimClipInfo> animClipInfos;
    };

    Enums::GLOBALTYPE myType = Enums::GLOBALTYPE::None;
    std::vector<CharacterInfo> Characters;
    std::vector<AnimationClipInfos> animationClipInfos;

    // A copy of the record; outside the table an error and an empty record (the registry's
    // look-up, which must not fault on a bad save).
    CharacterInfo GetCharacterInfo(Enums::Character character) const;
    // The record itself, or nullptr (logged as GetCharacterInfo logs) for a character with none.
    const CharacterInfo* FindCharacterInfo(Enums::Character character) const;

    std::uint32_t GetCharacterID(Enums::Character c) const { return Info(c).characterID; }
    IntValueFlag GetCharacterUnlockSaveValue(Enums::Character c) const { return Info(c).UnlockSaveValue; }
    IntValues GetCharacterAccessoryEquippedSaveValue(Enums::Character c) const { return Info(c).AccessoryEquippedSaveValue; }
    IntValues GetCharacterEquippedAccessorySaveValue(Enums::Character c) const { return Info(c).AccessoryEquippedSaveValue; }
    Enums::CharacterRigType GetCharacterRigType(Enums::Character c) const { return Info(c).characterRigType; }
    AudioEffectClips GetCharacterSelectAudio(Enums::Character c) const { return Info(c).CharacterSelectAudio; }
    AudioEffectClips GetCharacterSpecialJumpAudio(Enums::Character c) const { return Info(c).CharacterSpecialJumpAudio; }
    AudioEffectClips GetCharacterFallAudio(Enums::Character c) const { return Info(c).CharacterFallAudio; }
    bool IsCopy(Enums::Character c) const { return Info(c).CopyValuesFrom != Enums::Character::None; }

    // Translated; empty for id 0.
    std::string GetCharacterName(Enums::Character c) const;
    std::shared_ptr<engine::Sprite> GetCharacterIcon(Enums::Character c) const;
    std::shared_ptr<Varnel::AsyncABLoader> GetCharacterIconAsync(Enums::Character c) const;
    std::shared_ptr<engine::Sprite> GetCharacterLockedIcon(Enums::Character c) const;
    ResLoadImages GetCharacterImage(Enums::Character c) const { return Info(c).characterIcon; }

    const std::vector<AccessoryType>& GetCharacterAccessories(Enums::Character c) const { return Info(c).UsableAccessories; }
    std::int32_t GetCharacterAccessoryCount(Enums::Character c) const {
        return static_cast<std::int32_t>(Info(c).UsableAccessories.size());
    }

    // The first power-up entry of that type, else -1 / 0 / None.
    std::int32_t GetPowerUpIndex(Enums::Character c, Enums::GLOBALTYPE powerUp) const;
    IntValues GetCharacterPowerUpSaveValue(Enums::Character c, Enums::GLOBALTYPE powerUp) const;
    IntValues GetCharacterPowerUpSaveValue(Enums::Character c, Enums::LaneObjectType collectableType) const;
    Enums::GLOBALTYPE GetCharacterPowerUpTypeWithLaneObject(Enums::Character c, Enums::LaneObjectType collectableType) const;

    // The stunts of c, or of the character it copies.
    const std::vector<Stunt>& GetCharacterStunts(Enums::Character c) const;
    // The first stunt of that type (copy redirection applies), else an all-zero stunt.
    Stunt GetCharacterStunt(Enums::Character c, Brivo::StuntType stuntType) const;
    // c's own stunt (no redirection): its save slot, else None.
    IntValues GetCharactersStuntLevelSaveValue(Enums::Character c, Brivo::StuntType stuntType) const;
    // c's own stunt: the price of level currentLevel; -1 outside 0 .. levels - 1 or without the stunt.
    std::int32_t GetCharacterStuntNextLevelUpgradePrice(Enums::Character c, Brivo::StuntType stuntType,
                                                        std::int32_t currentLevel) const;
    // With redirection: the score of level currentLevel; -1 outside 1 .. levels - 1 or without it.
    std::int32_t GetCharacterStuntScore(Enums::Character c, Brivo::StuntType stuntType, std::int32_t currentLevel) const;

    // From the tuning's characterUnlocks.unlockValues[c - 1]; the one-argument forms read the
    // registry's tuning in use.
    Enums::UnlockType GetCharacterUnlockType(Enums::Character c) const;
    IntValues GetCharacterIntoPoolTimerSaveValue(Enums::Character c) const;
    std::int32_t GetCharacterIntoPoolAfterHours(Enums::Character c) const;
    // UnlockPriceRuntime for CompleteMissions; else the override price when 0 or more, else UnlockPrice.
    std::int32_t GetCharacterUnlockPrice(Enums::Character c) const;
    static Enums::UnlockType GetCharacterUnlockType(Enums::Character c, const GeneralConfigsAsset& tuning);
    static IntValues GetCharacterIntoPoolTimerSaveValue(Enums::Character c, const GeneralConfigsAsset& tuning);
    static std::int32_t GetCharacterIntoPoolAfterHours(Enums::Character c, const GeneralConfigsAsset& tuning);
    static std::int32_t GetCharacterUnlockPrice(Enums::Character c, const GeneralConfigsAsset& tuning);

    AnimationClipInfos GetAnimationClipInfos(Enums::CharacterRigType characterRigType) const;
    // The clip of that type in c's rig.
    std::string GetAnimationClip(Enums::Character c, Enums::AnimationClipType animationClipType) const;

private:
    const CharacterInfo& Info(Enums::Character c) const { return Characters[static_cast<std::size_t>(c) - 1]; }
    static const GeneralConfigsAsset& Tuning();
};

}  // namespace Brivo
