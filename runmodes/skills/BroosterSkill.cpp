/*
 * Runs the giant mode from pick-up to shrink. DoExecution refuses a second run or claims the
 * shared flag and queues Run; Run enlarges the character and counts its own seconds;
 * SkillExecutionEnded reverses the growth and frees the flag. A state bit on the activation record
 * tells the end hook whether the growth ever happened. The energy battery display is told to hide
 * at the start and to initialise again at the end.
 */
#include "runmodes/skills/BroosterSkill.h"

#include "core/logging/Log.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "core/messages/StandAloneMessages.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/skills/SkillActivation.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

namespace {

Brivo::MainCharacterController* Character() {
    Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}

// The state bit of an activation that made the character a giant, so that an end before that
// point does not shrink a character that never grew.
constexpr std::uint8_t kGrown = 2;

}  // namespace

BaseSkill::UPDATE_STATUS BroosterSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) {
    if (BroosterActive) {
        Refuse(groupActivation, skillIndex, "Multiple giant mode skills");
        return UPDATE_STATUS::Done;
    }
    // The record is fetched before the flag is claimed, so a missing one returns without leaving
    // later giants refused.
    SkillActivation* record = Record(groupActivation, skillIndex);
    if (!record) {
        Log::WriteError("BroosterSkill without its activation record");
        return UPDATE_STATUS::Done;
    }
    // Claimed here rather than in Run, so a second request arriving before the routine's first
    // step is already refused.
    BroosterActive = true;
    IsSkillActive = true;
    groupActivation.AddCoroutine(std::move(Run(*record)).Named(SkillName() + ".Run"), true, skillIndex);
    return UPDATE_STATUS::Done;
}

SkillRoutine BroosterSkill::Run(SkillActivation& activation) {
    engine::Log::Info("BroosterSkill  技能开始执行");
    // Nothing has changed yet at this yield; a group that ends here leaves the grown bit unset.
    co_yield 0.0f;
    MorvaneEvent::EventKit::Publish(Brivo::HideEnergyBattery{0});
    float elapsed = 0.0f;
    PlaySound(Brivo::AudioEffectClips::HuMuJing, true);
    Duration = PowerUpDuration(activation, Brivo::Enums::RunBonusType::None);
    if (Brivo::MainCharacterController* character = Character()) {
        character->EnterBroosterMode(GiantScale, GiantColliderHeight, GiantColliderWidth);
        // The bit is or-ed in to keep the other state bits, and is set only when a character was
        // there to grow.
        activation.State(static_cast<std::uint8_t>(activation.State() | kGrown));
    }
    // Its own clock: a pick-up that restarts the shared timer does not touch the giant.
    do {
        // The time is added after the yield, so even a duration of 0 lasts one frame; with 1
        // second and frames of 0.25 the loop ends after four.
        co_yield 0.0f;
        elapsed += engine::Time::deltaTime();
    } while (elapsed < Duration);
}

void BroosterSkill::SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    // A refused activation also gets its end call; going on would shrink the giant and clear the
    // flag of the run that is still active.
    if (WasRefused(groupActivation, skillIndex)) return;
    GameSkill::SkillExecutionEnded(groupActivation, skillIndex);
    engine::Log::Info("BroosterSkill  技能执行完成");
    if ((groupActivation.GetState(skillIndex) & kGrown) != 0)
        if (Brivo::MainCharacterController* character = Character()) character->QuitBroosterMode();
    BroosterActive = false;
    MorvaneEvent::EventKit::Publish(Brivo::InitEnergyBattery{Brivo::DataHandler::Configs()
                                                                 ? Brivo::DataHandler::Configs()->EnergyBatteryNumForBrooster
                                                                 : Brivo::GeneralConfigsAsset{}.EnergyBatteryNumForBrooster});
}

}  // namespace Varnel::Skills
