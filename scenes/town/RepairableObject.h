#pragma once
// A repairable part of the town (the root of its template): its own appear, disappear, idle-loop
// and idle-end clips replace the base controller's clips of those names, and the town repair plays
// them. The animator has the states "Appear", "Disappear", "IdleLoop" and "IdleEnd", the bools
// "IdleLoop" and "PoweredUp" and the trigger "Stop". Each Play... answers the clip's length, 0 when
// the object has no such clip. The state graph only keeps time, so the part puts its animator's
// object into the pose of its own clip itself: a part grows in, shrinks away or hums over the
// clip's length instead of popping on or off.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "core/animation/AnimationClipOverrides.h"
#include "scenes/town/RepairEffectType.h"

namespace engine {
class AnimationClip;
class Animator;
}  // namespace engine

namespace Brivo {

class RepairableObject : public engine::Component {
public:
    // Serialised (authored in the template).
    std::shared_ptr<engine::AnimationClip> appearClip;
    std::shared_ptr<engine::AnimationClip> disappearClip;
    std::shared_ptr<engine::AnimationClip> idleLoopClip;
    std::shared_ptr<engine::AnimationClip> idleEndClip;
    RepairEffectType beforeAnimatingEffect = RepairEffectType::Effect_Build_DustCloud_Small;
    RepairEffectType afterAnimatingEffect = RepairEffectType::Effect_God_Rays_Building_Completed_Small;
    RepairEffectType finalEffect = RepairEffectType::Effect_Bling_Building_Completed;
    glm::vec3 effectOffsetPos{0.0f};
    std::int32_t stageID = 0;
    // When > 0: from this many repair levels done on, the object stands in its disappeared pose.
    std::int32_t disappearAnimStageID = 0;
    bool disableAfterDisappear = false;

    engine::Ref<engine::Animator> myAnimator;
    std::shared_ptr<engine::AnimatorOverrideController> overrideController;
    AnimationClipOverrides clipOverrides{4};
    bool hasDisappeared = false;

    static void Register();

    void Awake() override;
    void LateUpdate() override;

    void AppearInstantly();
    void DisappearInstantly();
    float PlayAppearAnim();
    float PlayDisppearAnim();
    float PlayIdleLoopAnim();
    float PlayIdleEndAnim();
    bool HasAppearAnim() const { return appearClip != nullptr; }
    bool HasDisappearAnim() const { return disappearClip != nullptr; }
    bool HasIdleLoopAnim() const { return idleLoopClip != nullptr; }
    bool HasIdleEndAnim() const { return idleEndClip != nullptr; }
    bool IsPlayingIdleLoop() const;
    void SetPoweredUp();
    void StopAnimating();
    // Animation events of the authored clips.
    void AnimEventShowGenerator();
    void AnimEventShowBasement();

    // The animator's object in the pose of the current state's clip at the state's time.
    void ApplyPose();

private:
    std::shared_ptr<engine::AnimationClip> ClipOfState(std::int32_t stateNameHash) const;
};

}  // namespace Brivo
