#pragma once
// A marker that a super-hero power-up runs, for one frame. Nothing in the run reads the flag and no
// item holds the skill; it exists so that authored items may.
#include <cstdint>

#include "runmodes/skills/GameSkill.h"
#include "runmodes/skills/SkillRoutine.h"

namespace Varnel::Skills {

class SuperHeroSkill : public GameSkill {
public:
    static inline bool SuperHeroActive = false;

    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;

private:
    static SkillRoutine Run();
};

}  // namespace Varnel::Skills
