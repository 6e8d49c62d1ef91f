/*
 * Answers questions about one character by indexing the character table with the enum value minus
 * 1, then scanning that record's lists for the first matching entry. Unlock rules take another
 * path: they come from the tuning, through UnlockOf, and the record table is not consulted. The
 * info and unlock look-ups check the character's range, while the other character queries rely on
 * the caller to pass one that has a record. Stunt methods split in two: some follow CopyValuesFrom
 * to another character's stunts, others stay with the character's own list.
 */
#include "playerdata/tables/CharacterInfoAsset.h"

#include "core/logging/Log.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

namespace {

// The result points into the caller's vector, so it holds only while that vector lives and is not
// resized. Of several stunts of one type the first wins.
const CharacterInfoAsset::Stunt* FindStunt(const std::vector<CharacterInfoAsset::Stunt>& stunts, StuntType type) {
    for (const auto& stunt : stunts)
        if (stunt.StuntType == type) return &stunt;
    return nullptr;
}

// The unlock rules of a character: the tuning's entry, or zeros (with an error) when the tuning has
// none, so that a short table never reads past its end.
GeneralConfigsAsset::CharacterUnlockValues UnlockOf(Enums::Character c, const GeneralConfigsAsset& tuning) {
    const auto& values = tuning.characterUnlocks.unlockValues;
    // Kept signed so that value 0 becomes -1 and fails the check below instead of wrapping to a
    // huge index. With 3 entries, values 1 to 3 read entries 0 to 2, and value 4 ends in the
    // error.
    const int index = static_cast<int>(c) - 1;
    if (index >= 0 && index < static_cast<int>(values.size())) return values[static_cast<std::size_t>(index)];
    Varnel::Log::WriteError("characterUnlocks oob " + std::to_string(static_cast<int>(c)) + " " + Enums::ToString(c));
    return {};
}

}  // namespace

CharacterInfoAsset::CharacterInfo CharacterInfoAsset::GetCharacterInfo(Enums::Character character) const {
    const CharacterInfo* info = FindCharacterInfo(character);
    return info ? *info : CharacterInfo{};
}

// The pointer aims into Characters and goes stale once that vector is resized or replaced;
// GetCharacterInfo hands out a copy for callers that must keep the record.
const CharacterInfoAsset::CharacterInfo* CharacterInfoAsset::FindCharacterInfo(Enums::Character character) const {
    const int index = static_cast<int>(character) - 1;
    if (index >= 0 && index < static_cast<int>(Characters.size())) return &Characters[static_cast<std::size_t>(index)];
    Varnel::Log::WriteError("GetCharacterInfo character oob " + std::to_string(static_cast<int>(character)) + " " +
                            Enums::ToString(character));
    return nullptr;
}

std::string CharacterInfoAsset::GetCharacterName(Enums::Character c) const {
    const Varnel::Loc::ID id = Info(c).CharacterName;
    return id == Varnel::Loc::ID::loc_none ? std::string() : Varnel::Loc::getString(id);
}

std::int32_t CharacterInfoAsset::GetPowerUpIndex(Enums::Character c, Enums::GLOBALTYPE powerUp) const {
    const auto& powerUps = Info(c).PowerUps;
    for (std::size_t i = 0; i < powerUps.size(); ++i)
        if (powerUps[i].PowerUp == powerUp) return static_cast<std::int32_t>(i);
    return -1;
}

CharacterInfoAsset::IntValues CharacterInfoAsset::GetCharacterPowerUpSaveValue(Enums::Character c,
                                                                              Enums::GLOBALTYPE powerUp) const {
    for (const auto& p : Info(c).PowerUps)
        if (p.PowerUp == powerUp) return p.PowerUpSaveValue;
    return IntValues::None;
}

// Same search as above, but keyed by the collectable. An entry whose CollectableType was left at
// None matches a request for None.
CharacterInfoAsset::IntValues CharacterInfoAsset::GetCharacterPowerUpSaveValue(Enums::Character c,
                                                                              Enums::LaneObjectType collectableType) const {
    for (const auto& p : Info(c).PowerUps)
        if (p.CollectableType == collectableType) return p.PowerUpSaveValue;
    return IntValues::None;
}

Enums::GLOBALTYPE CharacterInfoAsset::GetCharacterPowerUpTypeWithLaneObject(Enums::Character c,
                                                                           Enums::LaneObjectType collectableType) const {
    for (const auto& p : Info(c).PowerUps)
        if (p.CollectableType == collectableType) return p.PowerUp;
    return Enums::GLOBALTYPE::None;
}

const std::vector<CharacterInfoAsset::Stunt>& CharacterInfoAsset::GetCharacterStunts(Enums::Character c) const {
    const CharacterInfo& info = Info(c);
    // The redirection goes one step only: if A copies B and B copies C, A gets B's own list, not
    // C's. The result is a reference into the table, not a copy.
    return info.CopyValuesFrom != Enums::Character::None ? Info(info.CopyValuesFrom).Stunts : info.Stunts;
}

CharacterInfoAsset::Stunt CharacterInfoAsset::GetCharacterStunt(Enums::Character c, Brivo::StuntType stuntType) const {
    const Stunt* stunt = FindStunt(GetCharacterStunts(c), stuntType);
    // The copy still shares its StuntLevels with the table, since that member is a shared pointer;
    // changing levels through it changes them for everyone.
    return stunt ? *stunt : Stunt{};
}

CharacterInfoAsset::IntValues CharacterInfoAsset::GetCharactersStuntLevelSaveValue(Enums::Character c,
                                                                                  Brivo::StuntType stuntType) const {
    // Searches c's own list, so a character that borrows its stunts still answers with the save
    // slot of its own entry, and with None if it has no such entry.
    const Stunt* stunt = FindStunt(Info(c).Stunts, stuntType);
    return stunt ? stunt->StuntSaveValue : IntValues::None;
}

std::int32_t CharacterInfoAsset::GetCharacterStuntNextLevelUpgradePrice(Enums::Character c, Brivo::StuntType stuntType,
                                                                        std::int32_t currentLevel) const {
    const Stunt* stunt = FindStunt(Info(c).Stunts, stuntType);
    if (!stunt || !stunt->StuntLevels) return -1;
    // currentLevel is itself the index of the price: with 4 levels, 0 to 3 read entries 0 to 3,
    // and level 4 has nothing left to buy and gives -1.
    if (currentLevel < 0 || currentLevel >= stunt->StuntLevels->Length()) return -1;
    return (*stunt->StuntLevels)[currentLevel].UpgradePrice;
}

std::int32_t CharacterInfoAsset::GetCharacterStuntScore(Enums::Character c, Brivo::StuntType stuntType,
                                                        std::int32_t currentLevel) const {
    const Stunt* stunt = FindStunt(GetCharacterStunts(c), stuntType);
    if (!stunt || !stunt->StuntLevels) return -1;
    // Level 0 is turned away here although the price look-up accepts it: with 4 levels, only 1 to
    // 3 have a score.
    if (currentLevel < 1 || currentLevel >= stunt->StuntLevels->Length()) return -1;
    return (*stunt->StuntLevels)[currentLevel].Score;
}

const GeneralConfigsAsset& CharacterInfoAsset::Tuning() {
    if (const GeneralConfigsAsset* tuning = Varnel::PlayerDataHost::Get().GeneralConfigs()) return *tuning;
    // Static, so the returned reference stays valid after the call; a plain local would leave it
    // dangling.
    static const GeneralConfigsAsset none;
    return none;
}

Enums::UnlockType CharacterInfoAsset::GetCharacterUnlockType(Enums::Character c) const {
    // The tuning is asked for anew at each call rather than kept, here and in the three forms
    // below.
    return GetCharacterUnlockType(c, Tuning());
}
CharacterInfoAsset::IntValues CharacterInfoAsset::GetCharacterIntoPoolTimerSaveValue(Enums::Character c) const {
    return GetCharacterIntoPoolTimerSaveValue(c, Tuning());
}
std::int32_t CharacterInfoAsset::GetCharacterIntoPoolAfterHours(Enums::Character c) const {
    return GetCharacterIntoPoolAfterHours(c, Tuning());
}
std::int32_t CharacterInfoAsset::GetCharacterUnlockPrice(Enums::Character c) const {
    return GetCharacterUnlockPrice(c, Tuning());
}

Enums::UnlockType CharacterInfoAsset::GetCharacterUnlockType(Enums::Character c, const GeneralConfigsAsset& tuning) {
    return UnlockOf(c, tuning).UnlockType;
}
CharacterInfoAsset::IntValues CharacterInfoAsset::GetCharacterIntoPoolTimerSaveValue(Enums::Character c,
                                                                                    const GeneralConfigsAsset& tuning) {
    return UnlockOf(c, tuning).GetIntoPoolTimerSaveValue;
}
std::int32_t CharacterInfoAsset::GetCharacterIntoPoolAfterHours(Enums::Character c, const GeneralConfigsAsset& tuning) {
    return UnlockOf(c, tuning).GetIntoPoolAfterHours;
}
std::int32_t CharacterInfoAsset::GetCharacterUnlockPrice(Enums::Character c, const GeneralConfigsAsset& tuning) {
    const auto unlock = UnlockOf(c, tuning);
    // This test comes before the override, so a general override price leaves mission unlocks
    // untouched.
    if (unlock.UnlockType == Enums::UnlockType::CompleteMissions) return unlock.UnlockPriceRuntime;
    const std::int32_t overridePrice = tuning.characterUnlocks.allCharacterOverridePrice;
    // Zero counts as an override: with an UnlockPrice of 900, an override of 500 gives 500, 0
    // gives 0 and -1 gives 900.
    return overridePrice >= 0 ? overridePrice : unlock.UnlockPrice;
}

CharacterInfoAsset::AnimationClipInfos CharacterInfoAsset::GetAnimationClipInfos(
    Enums::CharacterRigType characterRigType) const {
    // Rigs are indexed by their value directly, without the minus 1 used for characters and clip
    // types.
    return animationClipInfos[static_cast<std::size_t>(characterRigType)];
}

std::string CharacterInfoAsset::GetAnimationClip(Enums::Character c, Enums::AnimationClipType animationClipType) const {
    const auto& clips = animationClipInfos[static_cast<std::size_t>(GetCharacterRigType(c))].animClipInfos;
    // A clip type of value 0 would wrap to a huge index, so the caller must pass a real type that
    // the rig's list reaches.
    return clips[static_cast<std::size_t>(animationClipType) - 1].animationClip;
}

}  // namespace Brivo
