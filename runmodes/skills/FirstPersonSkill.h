#pragma once
// The first-person view: the run is seen through the character's eyes, every coin is worth 10 and
// shows the first-person coin texture. Entering the super-hero flight clears the flag early; the
// routine still runs out and its end then leaves the cameras alone.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "runmodes/skills/GameSkill.h"
#include "runmodes/skills/SkillRoutine.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Varnel::Skills {

class SkillActivation;

class FirstPersonSkill : public GameSkill {
public:
    static inline bool FirstPersonActive = false;

    float Duration = 0.0f;
    engine::Ref<engine::Transform> UIIndicator;
    engine::Ref<engine::Image> FillIcon;
    // Where the first-person cameras sit, from the character's position.
    glm::vec3 FirstPersonRunningPos{0.0f, 1.6f, 0.3f};
    glm::vec3 FirstPersonSlidingPos{0.0f, 0.7f, 0.3f};

    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;

private:
    SkillRoutine Run(SkillActivation& activation);
};

}  // namespace Varnel::Skills
