#include "runmodes/timeline/TimelineController.h"

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "core/resources/AsyncABLoader.h"
#include "core/objects/ObjectGlobalInfoBase.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/core/Log.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/animation/Animator.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "level/LevelManager.h"
#include "runmodes/MissionObject.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/tools/GameUtil.h"

namespace Brivo {

std::shared_ptr<Varnel::AsyncABLoader> TimelineController::LoadTimelineTemplate(const std::string& typeName) {
    const std::string path = "Timeline/" + typeName;
    std::string refused;
    // The check needs the full name, while the loader takes path and extension apart: a typeName
    // of "Intro" is checked as "Timeline/Intro.prefab". A refused name gives null, which the
    // caller has to handle.
    if (!engine::AssetKey::Check(path + ".prefab", &refused)) {
        Varnel::Log::WriteError("No playable director found for " + typeName + ": " + refused);
        return nullptr;
    }
    return RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(path, ".prefab", 0, 1, false);
}

engine::PlayableDirector* TimelineController::PlayTimeline(TimelineType type, const std::shared_ptr<engine::TemplateAsset>& sequenceTemplate) {
    if (!sequenceTemplate) return nullptr;
    engine::SceneObject* instance = sequenceTemplate->Instantiate();
    engine::PlayableDirector* director = instance ? instance->GetComponentInChildren<engine::PlayableDirector>(true) : nullptr;
    if (!director) {
        Varnel::Log::WriteError("No playable director in the cut-scene " + Enums::ToString(type));
        // The instance already exists at this point, so it is destroyed rather than left in the
        // level.
        if (instance) engine::SceneObject::Destroy(instance);
        return nullptr;
    }
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
    // Placed before the hand-over: the model keeps its world pose under the stand-in, so the scene
    // must already stand where it plays or the model would move with it.
    const float z = character ? character->transform()->position().z : 0.0f;
    // Only z follows the character. The height is the level's current ground, x is fixed at 0, and
    // a missing level or character leaves its coordinate at 0.
    director->transform()->setPosition({0.0f, level ? level->CurrentGroundY() : 0.0f, z});
    if (type == TimelineType::Mission_1_Saving_Vuzedav) {
        if (level)
            if (MissionObject* chase = level->missionObject.Get()) chase->gameObject()->SetActive(false);
        engine::Animator* playerAnimator = character ? character->MyAnimator.Get() : nullptr;
        // The scene's stand-in character takes the player's model for the celebration.
        Varnel::ObjectGlobalInfoBase* marker = director->gameObject()->GetComponentInChildren<Varnel::ObjectGlobalInfoBase>(true);
        engine::Animator* standIn = marker ? marker->gameObject()->GetComponent<engine::Animator>() : nullptr;
        // If either animator is missing the hand-over is skipped, but the scene still plays.
        if (standIn && playerAnimator) {
            GameUtil::SwapChildren(standIn->transform(), playerAnimator->transform(), true);
            standIn->setRuntimeAnimatorController(playerAnimator->runtimeAnimatorController());
            standIn->avatar = playerAnimator->avatar;
            // Switched off and on only after children, controller and avatar are in place, so
            // whatever activation triggers meets the new model.
            standIn->gameObject()->SetActive(false);
            standIn->gameObject()->SetActive(true);
            // The player's own animator has given its children away, so it is stopped and hidden;
            // this function does not turn it back on.
            playerAnimator->setEnabled(false);
            playerAnimator->gameObject()->SetActive(false);
            // The celebration plays on the stand-in now carrying the model.
            for (const engine::PlayableBinding& output : director->outputs())
                if (output.streamName == kAnimationStream) director->SetGenericBinding(output, standIn->gameObject());
        }
        // The two clip lengths are taken off the scene's duration. With a 12 second scene and
        // clips of 3 and 2 seconds, the end events come after 7 seconds, when 5 are left.
        const float delay = AnimatorExtensions::GetAnimationClipLength(playerAnimator, kCelebrationClip1) +
                            AnimatorExtensions::GetAnimationClipLength(playerAnimator, kCelebrationClip2);
        engine::RoutineScheduler::Shared().Start(TimelineEndEvents(type, director, delay));
    }
    director->Play();
    engine::Log::Info("Mission scene " + Enums::ToString(type) + " plays for " + std::to_string(director->duration()) + " s");
    return director;
}

engine::Routine TimelineController::TimelineEndEvents(TimelineType type, engine::PlayableDirector* director, float delayModifier) {
    const engine::Ref<engine::PlayableDirector> held = director;
    const float wait = director ? director->duration() - delayModifier : 0.0f;
    co_await engine::WaitForSeconds(wait);
    // The scene may be destroyed during the wait, so the director is fetched again through the Ref
    // instead of using the raw parameter.
    engine::PlayableDirector* d = held.Get();
    if (!d || type != TimelineType::Mission_1_Saving_Vuzedav) co_return;
    if (engine::Transform* first = d->transform()->GetChild(0)) first->gameObject()->SetActive(false);
    d->transform()->Rotate({kEndTiltDegrees, 0.0f, 0.0f}, false);
}

}  // namespace Brivo
