#include "runmodes/skills/GameSkill.h"

#include <limits>

#include "runmodes/skills/SkillActivation.h"

namespace Varnel::Skills {

std::unique_ptr<SkillActivationBase> GameSkill::CreateActivation(SkillGroupActivation& groupActivation,
                                                                 std::uint8_t skillIndex) {
    auto record = std::make_unique<SkillActivation>();
    record->skillGroupActivation = &groupActivation;
    record->skillIndex = skillIndex;
    return record;
}

void GameSkill::SkillExecutionEnded(SkillGroupActivationBase&, std::uint8_t) {
    Elapsed = 0.0f;
    IsSkillActive = false;
}

void GameSkill::StopExecution() {
    Elapsed = std::numeric_limits<float>::infinity();
    IsSkillActive = false;
}

}  // namespace Varnel::Skills
