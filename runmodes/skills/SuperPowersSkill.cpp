/*
 * Runs a timed power-up as a blocking routine, so its group stays open until the timer is over. A
 * static flag turns away a second activation, and the end hook clears it and removes the
 * indicator.
 */
#include "runmodes/skills/SuperPowersSkill.h"

#include "core/logging/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "runmodes/skills/SkillActivation.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

BaseSkill::UPDATE_STATUS SuperPowersSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) {
    if (SuperPowersActive) {
        Refuse(groupActivation, skillIndex, "Multiple super powers skills");
        return UPDATE_STATUS::Done;
    }
    SkillActivation* record = Record(groupActivation, skillIndex);
    if (!record) {
        Log::WriteError("SuperPowersSkill without its activation record");
        return UPDATE_STATUS::Done;
    }
    // Set only once the record is found, so the early return above leaves no flag behind.
    SuperPowersActive = true;
    IsSkillActive = true;
    // Run keeps a reference to the record and its body starts at the first step, so the record
    // must outlive the routine.
    groupActivation.AddCoroutine(std::move(Run(*record)).Named(SkillName() + ".Run"), true, skillIndex);
    return UPDATE_STATUS::Done;
}

SkillRoutine SuperPowersSkill::Run(SkillActivation& activation) {
    Duration = PowerUpDuration(activation, Brivo::Enums::RunBonusType::SuperPowers);
    for (;;) {
        co_yield 0.0f;
        const bool runsOn = AdvanceTimer(Duration);
        // Shown before the loop can break, so the icon also gets the final state.
        ShowRemaining(FillIcon.Get(), Duration);
        if (!runsOn) break;
    }
}

void SuperPowersSkill::SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    if (WasRefused(groupActivation, skillIndex)) return;
    GameSkill::SkillExecutionEnded(groupActivation, skillIndex);
    DestroyIndicator(UIIndicator);
    SuperPowersActive = false;
}

}  // namespace Varnel::Skills
