/*
 * Plays a town part's own clips through a state graph shared by name. Awake puts the clips into an
 * override controller, the Play functions and the bools steer the animator's states, and ApplyPose
 * reads the current state back and samples the matching clip onto the animator's object.
 * LateUpdate repeats that sampling, so the pose follows the state's time. Awake has to run first,
 * since it finds the animator; without one the Play functions answer 0.
 */
#include "scenes/town/RepairableObject.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/data/DataHandler.h"
#include "core/animation/AnimatorExtensions.h"
#include "scenes/town/MissionFixes.h"
#include "scenes/town/MissionFixesCameras.h"

namespace Brivo {

namespace {

float LengthOf(const std::shared_ptr<engine::AnimationClip>& clip) { return clip ? clip->length : 0.0f; }

}  // namespace

void RepairableObject::Register() {
    engine::RegisterComponent<RepairableObject>("RepairableObject")
        .Field("appearClip", &RepairableObject::appearClip)
        .Field("disappearClip", &RepairableObject::disappearClip)
        .Field("idleLoopClip", &RepairableObject::idleLoopClip)
        .Field("idleEndClip", &RepairableObject::idleEndClip)
        .Field("beforeAnimatingEffect", &RepairableObject::beforeAnimatingEffect)
        .Field("afterAnimatingEffect", &RepairableObject::afterAnimatingEffect)
        .Field("finalEffect", &RepairableObject::finalEffect)
        .Field("effectOffsetPos", &RepairableObject::effectOffsetPos)
        .Field("stageID", &RepairableObject::stageID)
        .Field("disappearAnimStageID", &RepairableObject::disappearAnimStageID)
        .Field("disableAfterDisappear", &RepairableObject::disableAfterDisappear);
}

void RepairableObject::Awake() {
    // The clips' animation events find these two methods by name, so the strings must stay equal
    // to the event names in the authored clips.
    RegisterMethod("AnimEventShowGenerator", [this] { AnimEventShowGenerator(); });
    RegisterMethod("AnimEventShowBasement", [this] { AnimEventShowBasement(); });
    engine::Animator* animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    // Stored before the controller check, so a part without a controller still hands its animator
    // to the later calls.
    myAnimator = animator;
    hasDisappeared = false;
    if (!animator || !animator->runtimeAnimatorController()) {
        Varnel::Log::WriteError(this, "RepairableObject " + gameObject()->name() + " has no animator controller");
        return;
    }
    // The override controller belongs to this part alone, so its clips can differ from those of
    // other parts built on the same base controller.
    overrideController = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    animator->setRuntimeAnimatorController(overrideController);
    clipOverrides = AnimationClipOverrides(overrideController->overridesCount());
    // The present overrides are read first, so the four assignments change just these names and
    // the rest go back as they were.
    overrideController->GetOverrides(clipOverrides);
    clipOverrides["Appear"] = appearClip;
    clipOverrides["Disappear"] = disappearClip;
    clipOverrides["IdleLoop"] = idleLoopClip;
    clipOverrides["IdleEnd"] = idleEndClip;
    overrideController->ApplyOverrides(clipOverrides);
}

void RepairableObject::LateUpdate() { ApplyPose(); }

// Compares short name hashes, so the graph's states must bear exactly these four names; the hashes
// are worked out once, on the first call. Null stands for any other state, and also for one of the
// four whose clip isn't set. ApplyPose then leaves the object as it is.
std::shared_ptr<engine::AnimationClip> RepairableObject::ClipOfState(std::int32_t stateNameHash) const {
    static const std::int32_t kAppear = engine::Animator::StringToHash("Appear");
    static const std::int32_t kDisappear = engine::Animator::StringToHash("Disappear");
    static const std::int32_t kIdleLoop = engine::Animator::StringToHash("IdleLoop");
    static const std::int32_t kIdleEnd = engine::Animator::StringToHash("IdleEnd");
    if (stateNameHash == kAppear) return appearClip;
    if (stateNameHash == kDisappear) return disappearClip;
    if (stateNameHash == kIdleLoop) return idleLoopClip;
    if (stateNameHash == kIdleEnd) return idleEndClip;
    return nullptr;
}

void RepairableObject::ApplyPose() {
    engine::Animator* animator = myAnimator.Get();
    if (!animator) return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    const std::shared_ptr<engine::AnimationClip> clip = ClipOfState(state.shortNameHash);
    // A length of 0 must not get past here: the fmod below would give NaN as the sample time.
    if (!clip || clip->length <= 0) return;
    // Past its end a clip holds its last pose; a looping one starts over.
    const float played = state.normalizedTime * clip->length;
    // With a clip of 2 seconds and a normalizedTime of 1.25, played is 2.5: a looping state
    // samples at 0.5, any other at 2.0. Times below 0 are raised to 0 in both cases.
    const float time = state.loop ? std::fmod(std::max(played, 0.0f), clip->length) : std::clamp(played, 0.0f, clip->length);
    clip->SampleAnimation(*animator->transform(), time);
}

// Puts the part where the finished repairs leave it, without playing through. With
// disappearAnimStageID 3 it takes the disappeared pose at 3 or more levels done. With no data
// handler the count is 0, so that branch can't be taken.
void RepairableObject::AppearInstantly() {
    const DataHandler* data = DataHandler::instance.Get();
    const std::int32_t done = data ? data->GetMissionFixedDoneCount() : 0;
    if (disappearAnimStageID > 0 && done >= disappearAnimStageID) {
        DisappearInstantly();
        return;
    }
    engine::Animator* animator = myAnimator.Get();
    if (!animator) return;
    // Normalised time 1 is the end of the clip, so the part stands fully appeared at once.
    animator->Play("Appear", 0, 1.0f);
    if (HasIdleLoopAnim()) PlayIdleLoopAnim();
    // This comes last so that it wins over the loop started above: a part that has an idle-end
    // clip and no power yet rests at that clip's end.
    if (HasIdleEndAnim() && !animator->GetBool("PoweredUp")) animator->Play("IdleEnd", 0, 1.0f);
    ApplyPose();
}

void RepairableObject::DisappearInstantly() {
    if (engine::Animator* animator = myAnimator.Get()) animator->Play("Disappear", 0, 1.0f);
    // Set even without an animator, whereas PlayDisppearAnim leaves the flag alone when it has
    // nothing to play.
    hasDisappeared = true;
    ApplyPose();
}

float RepairableObject::PlayAppearAnim() {
    engine::Animator* animator = myAnimator.Get();
    if (!HasAppearAnim() || !animator) return 0.0f;
    animator->Play("Appear");
    // Raised while the appear clip is still playing, so IsPlayingIdleLoop is true from here on.
    // The returned length covers the appear clip alone.
    if (HasIdleLoopAnim()) animator->SetBool("IdleLoop", true);
    ApplyPose();
    return LengthOf(appearClip);
}

float RepairableObject::PlayDisppearAnim() {
    engine::Animator* animator = myAnimator.Get();
    if (!HasDisappearAnim() || !animator) return 0.0f;
    animator->Play("Disappear");
    hasDisappeared = true;
    ApplyPose();
    return LengthOf(disappearClip);
}

float RepairableObject::PlayIdleLoopAnim() {
    engine::Animator* animator = myAnimator.Get();
    if (!HasIdleLoopAnim() || !animator) return 0.0f;
    animator->SetBool("IdleLoop", true);
    animator->Play("IdleLoop");
    ApplyPose();
    return LengthOf(idleLoopClip);
}

float RepairableObject::PlayIdleEndAnim() {
    engine::Animator* animator = myAnimator.Get();
    if (!HasIdleEndAnim() || !animator) return 0.0f;
    animator->Play("IdleEnd");
    ApplyPose();
    return LengthOf(idleEndClip);
}

// Reads the bool and not the current state, so it tells that the loop is wanted, not that its clip
// is on screen.
bool RepairableObject::IsPlayingIdleLoop() const {
    const engine::Animator* animator = myAnimator.Get();
    return HasIdleLoopAnim() && animator && animator->GetBool("IdleLoop");
}

// PoweredUp is set for a part without a loop clip too, because AppearInstantly reads it to decide
// on the idle-end pose. The loop bool and the power-on effect are for parts with a loop clip.
void RepairableObject::SetPoweredUp() {
    engine::Animator* animator = myAnimator.Get();
    if (animator) animator->SetBool("PoweredUp", true);
    if (!HasIdleLoopAnim()) return;
    if (animator) animator->SetBool("IdleLoop", true);
    if (MissionFixes* fixes = MissionFixes::instance.Get())
        fixes->PlayRepairableEffect(RepairEffectType::Effect_Building_Electricity_Power_On, this);
}

void RepairableObject::StopAnimating() {
    engine::Animator* animator = myAnimator.Get();
    if (!animator) return;
    // The reset goes before the trigger, so it can't take back the Stop just set.
    AnimatorExtensions::ResetAllParameters(animator);
    animator->SetTrigger("Stop");
}

void RepairableObject::AnimEventShowGenerator() { MissionFixesCameras::ShowGenerator(); }
void RepairableObject::AnimEventShowBasement() { MissionFixesCameras::ShowBasement(); }

}  // namespace Brivo
