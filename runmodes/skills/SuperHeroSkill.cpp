/*
 * Holds its group with a short blocking routine, while a static flag turns away a second
 * activation until the end hook clears it.
 */
#include "runmodes/skills/SuperHeroSkill.h"

#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

BaseSkill::UPDATE_STATUS SuperHeroSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) {
    if (SuperHeroActive) {
        Refuse(groupActivation, skillIndex, "Multiple superhero skills");
        return UPDATE_STATUS::Done;
    }
    SuperHeroActive = true;
    IsSkillActive = true;
    groupActivation.AddCoroutine(std::move(Run()).Named(SkillName() + ".Run"), true, skillIndex);
    return UPDATE_STATUS::Done;
}

// The first step stops at the yield and the second one ends the routine.
SkillRoutine SuperHeroSkill::Run() { co_yield 0.0f; }

void SuperHeroSkill::SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    // A refused activation must not clear the flag of the one still running.
    if (WasRefused(groupActivation, skillIndex)) return;
    GameSkill::SkillExecutionEnded(groupActivation, skillIndex);
    SuperHeroActive = false;
}

}  // namespace Varnel::Skills
