#pragma once
// Super powers: while it runs, head-on hits cost nothing and obstacles can be punched without Power
// energy.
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

class SuperPowersSkill : public GameSkill {
public:
    static inline bool SuperPowersActive = false;
    static inline bool ResetFirstItemRef = false;  // kept for the asset's shape; nothing reads it

    float Duration = 0.0f;
    engine::Ref<engine::Transform> UIIndicator;
    engine::Ref<engine::Image> FillIcon;

    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;

private:
    SkillRoutine Run(SkillActivation& activation);
};

}  // namespace Varnel::Skills
