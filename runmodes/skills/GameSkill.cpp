/*
 * Supplies the timing, refusal and clean-up that power-ups build on. A power-up gets its length
 * from PowerUpDuration, then uses AdvanceTimer and ShowRemaining on each frame until the time is
 * up. SkillExecutionEnded sets Elapsed back, which lets the next start count from zero. A refusal
 * is kept as one bit of the activation's state, set by Refuse and read by WasRefused.
 */
#include "runmodes/skills/GameSkill.h"

#include <limits>

#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "level/LevelManager.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/SkillActivation.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

std::unique_ptr<SkillActivationBase> GameSkill::CreateActivation(SkillGroupActivation& groupActivation,
                                                                 std::uint8_t skillIndex) {
    auto record = std::make_unique<SkillActivation>();
    // The record holds the plain address of the group, so the group must stay in place for as long
    // as the record is used.
    record->skillGroupActivation = &groupActivation;
    record->skillIndex = skillIndex;
    return record;
}

namespace {
// The skill's own state bit that marks a refused start.
constexpr std::uint8_t kRefused = 1;
}  // namespace

void GameSkill::SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    if (WasRefused(groupActivation, skillIndex)) return;
    Elapsed = 0.0f;
    IsSkillActive = false;
    if (SkillActivation* record = Record(groupActivation, skillIndex)) DestroyIndicator(record->Instance);
    const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    if (level && !level->RunEnding) PlaySound(Brivo::AudioEffectClips::QiDong, false);
}

void GameSkill::Refuse(SkillGroupActivation& groupActivation, std::uint8_t skillIndex, const char* message) {
    Log::WriteError(message);
    // The bit is or-ed in so that other state bits survive: state 4 becomes 5. An index out of
    // range is only logged.
    if (skillIndex < groupActivation.SkillCount())
        groupActivation.SetState(skillIndex, static_cast<std::uint8_t>(groupActivation.GetState(skillIndex) | kRefused));
}

bool GameSkill::WasRefused(const SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    return skillIndex < groupActivation.SkillCount() && (groupActivation.GetState(skillIndex) & kRefused) != 0;
}

SkillActivation* GameSkill::Record(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    if (skillIndex >= groupActivation.SkillCount()) return nullptr;
    // The cast gives null both for an empty slot and for a record of another type, so callers have
    // to check the result.
    return dynamic_cast<SkillActivation*>(groupActivation.skillExecutionDatas[skillIndex].skillActivation.get());
}

void GameSkill::PlaySound(Brivo::AudioEffectClips clip, bool force) {
    Brivo::RunContext::Current().Audio().playEffectClip(clip, force);
}

void GameSkill::StopExecution() {
    // Infinity plus a frame time is still infinity, so AdvanceTimer answers false whatever the
    // duration. The clean-up is left to SkillExecutionEnded.
    Elapsed = std::numeric_limits<float>::infinity();
    IsSkillActive = false;
}

namespace {
// A power-up without time (no level for it) shows an empty icon rather than 0 / 0.
float ShareLeft(float elapsed, float duration) { return duration > 0.0f ? 1.0f - elapsed / duration : 0.0f; }
}  // namespace

void GameSkill::SetIconFillAmount(engine::Image* image, float elapsed, float duration) {
    if (image) image->setFillAmount(ShareLeft(elapsed, duration));
}

float GameSkill::PowerUpDuration(const SkillActivationBase& activation, Brivo::Enums::RunBonusType bonusType) {
    const Brivo::ItemAsset* item = activation.MyItemAsset();
    if (!item) return 0.0f;
    float duration = 0.0f;
    if (item->globalType == Brivo::Enums::GLOBALTYPE::None) {
        duration = item->TryGetStatFlatValue(Brivo::Enums::STATTYPE::Duration, 0);
    } else if (Brivo::DataHandler* data = Brivo::DataHandler::instance.Get()) {
        duration = data->GetCharacterPowerUpCurrentDuration(data->SelectedCharacter(), item->globalType);
    }
    // Returns before the comparison below, as a run whose own bonus type is None would otherwise
    // match and scale the duration.
    if (bonusType == Brivo::Enums::RunBonusType::None) return duration;
    const Brivo::RuntimeStatisticsData* run = Brivo::RuntimeStatisticsData::ThisRun();
    // With a matching bonus of 1.5, a power-up of 10 seconds lasts 15.
    if (run && run->CurrentRunBonus.RunBounusType == bonusType) duration *= run->CurrentRunBonus.RunBonusValue;
    return duration;
}

bool GameSkill::AdvanceTimer(float duration) {
    Elapsed += engine::Time::deltaTime();
    // Strictly less: reaching the duration exactly ends the power-up, and a duration of 0 ends it
    // at the first check.
    return Elapsed < duration;
}

void GameSkill::ShowRemaining(engine::Image* fillIcon, float duration) const {
    // At 4 of 10 seconds the fill is 0.6. Calling this after AdvanceTimer makes the icon include
    // the current frame.
    if (fillIcon) fillIcon->setFillAmount(ShareLeft(Elapsed, duration));
}

void GameSkill::DestroyIndicator(engine::Ref<engine::Transform>& indicator) {
    if (engine::Transform* shown = indicator.Get()) Tools::Destroy(shown->gameObject());
    // Forgetting the object makes a second call do nothing.
    indicator = nullptr;
}

}  // namespace Varnel::Skills
