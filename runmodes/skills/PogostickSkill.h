#pragma once
// The high jump: while it runs, the runner's jumps use the high-jump settings and the blocks'
// tricky-jump collectables are shown.
#include <cstdint>

#include "engine/core/Ref.h"
#include "runmodes/skills/GameSkill.h"
#include "runmodes/skills/SkillRoutine.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Varnel::Skills {

class SkillActivation;

class PogostickSkill : public GameSkill {
public:
    static inline bool PogostickActive = false;

    float Duration = 0.0f;  // computed when the power-up starts
    engine::Ref<engine::Transform> UIIndicator;
    engine::Ref<engine::Image> FillIcon;

    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;

private:
    SkillRoutine Run(SkillActivation& activation);
};

}  // namespace Varnel::Skills
