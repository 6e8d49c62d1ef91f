#pragma once
// The base of the run's power-up skills: a timed skill whose elapsed time the pick-up of the same
// power-up sets back to 0. Skills are shared assets, so the timer exists once per skill, not per
// activation; the power-ups make sure only one activation of each runs.
#include <cstdint>
#include <memory>

#include "runmodes/skills/BaseSkill.h"

namespace Varnel::Skills {

class GameSkill : public BaseSkill {
public:
    float DurationIncreasePerLevel = 1.0f;
    std::int32_t SkillIcon = 0;
    float Elapsed = 0.0f;
    bool IsSkillActive = false;

    // Every power-up has an activation record (the object it made, if any).
    std::unique_ptr<SkillActivationBase> CreateActivation(SkillGroupActivation& groupActivation,
                                                          std::uint8_t skillIndex) override;
    // Resets the timer and the active state.
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;
    // Ends a running power-up at its next timer check.
    void StopExecution();
};

}  // namespace Varnel::Skills
