/*
 * Runs the high jump as a timed coroutine. DoExecution sets the active flags and queues Run, which
 * switches the character's high jump on and counts the time down. Switching it off is left to
 * SkillExecutionEnded, so Run simply finishes when the timer does.
 */
#include "runmodes/skills/PogostickSkill.h"

#include "core/logging/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "core/messages/UIMessage.h"
#include "runmodes/skills/SkillActivation.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

namespace {
constexpr std::int32_t kPropId = 11003;
}  // namespace

BaseSkill::UPDATE_STATUS PogostickSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) {
    if (PogostickActive) {
        Refuse(groupActivation, skillIndex, "Multiple pogostick skills");
        return UPDATE_STATUS::Done;
    }
    SkillActivation* record = Record(groupActivation, skillIndex);
    // Checked before the flags are set, so a start without a record does not block later ones.
    if (!record) {
        Log::WriteError("PogostickSkill without its activation record");
        return UPDATE_STATUS::Done;
    }
    PogostickActive = true;
    IsSkillActive = true;
    groupActivation.AddCoroutine(std::move(Run(*record)).Named(SkillName() + ".Run"), true, skillIndex);
    return UPDATE_STATUS::Done;
}

SkillRoutine PogostickSkill::Run(SkillActivation& activation) {
    // The record is read only here, before the first yield; the later frames need just Duration.
    Duration = PowerUpDuration(activation, Brivo::Enums::RunBonusType::HighJumpDuration);
    co_yield 0.0f;
    MorvaneEvent::EventKit::Publish(Brivo::UIMessage::GamePropSkillChange(kPropId));
    PlaySound(Brivo::AudioEffectClips::TanHuang, true);
    if (Brivo::LevelManager* level = Brivo::LevelManager::Instance()) {
        level->CheckHidableCollectablesVisibility(nullptr);
        if (Brivo::MainCharacterController* character = level->MainCharacterController.Get())
            character->SetItemHighJumpEnabled(true);
    }
    for (;;) {
        const bool runsOn = AdvanceTimer(Duration);
        // Shown before the exit test, so the icon also gets the timer's final state.
        ShowRemaining(FillIcon.Get(), Duration);
        if (!runsOn) break;
        co_yield 0.0f;
    }
}

void PogostickSkill::SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    // A refused activation must not switch off the jump that is still running.
    if (WasRefused(groupActivation, skillIndex)) return;
    GameSkill::SkillExecutionEnded(groupActivation, skillIndex);
    DestroyIndicator(UIIndicator);
    // Cleared before the visibility check, mirroring the start, where it is set before that check.
    PogostickActive = false;
    if (Brivo::LevelManager* level = Brivo::LevelManager::Instance()) {
        level->CheckHidableCollectablesVisibility(nullptr);
        if (Brivo::MainCharacterController* character = level->MainCharacterController.Get())
            character->SetItemHighJumpEnabled(false);
    }
    IsSkillActive = false;
}

}  // namespace Varnel::Skills
