#pragma once
// The giant mode, started when enough energy batteries are collected: the character grows and breaks
// through obstacles with break points. It keeps its own timer, so picking it up again while it runs
// neither restarts nor extends it.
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

class BroosterSkill : public GameSkill {
public:
    static inline bool BroosterActive = false;

    // The giant's shape while it runs.
    static constexpr float GiantScale = 2.0f;
    static constexpr float GiantColliderHeight = 4.0f;
    static constexpr float GiantColliderWidth = 1.0f;

    float Duration = 0.0f;
    engine::Ref<engine::Transform> UIIndicator;
    engine::Ref<engine::Image> FillIcon;

    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;

private:
    SkillRoutine Run(SkillActivation& activation);
};

}  // namespace Varnel::Skills
