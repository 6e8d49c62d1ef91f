// The run's intro between the loaded level and the hand-over: the character walks off the menu base
// while the camera turns to the track (normal start), or lands as a super hero (teleport start).
#include <algorithm>
#include <string>

#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "core/config/GameConstant.h"
#include "core/logging/Log.h"
#include "core/resources/AsyncABLoader.h"
#include "engine/animation/Animator.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "level/context/RunScreens.h"
#include "level/startup/StartupCharacter.h"
#include "core/messages/StandAloneMessages.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/SuperFlyer.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunHost.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using Varnel::Log;

constexpr float kCameraWaitSeconds = 5.0f;
constexpr int kCameraWaitFrames = 150;
// A long frame (a hitch while loading) counts no more than this against the camera wait.
constexpr float kCameraWaitMaxFrameTime = 0.33f;
constexpr float kLandingStateWaitSeconds = 2.0f;
constexpr const char* kLandingPhase1State = "Super Hero Land Phase 1";
constexpr const char* kLandingPhase1Clip = "SHL_Part_3_Phase_1_Landing";
constexpr const char* kLandingPhase2Clip = "SHL_Part_3_Phase_2_Landing";

// Nothing to wait for without a camera rig; with one, until the centre camera shows unblended.
bool CameraAtMiddle() {
    return RunContext::Current().Cameras().Settled(RunCameras::View::Middle);
}

// The character's lighting from the menu's toward the scene light's, by the menu animations' progress.
void LightFromMenu(Brivo::MainCharacterController* character, float blend) {
    if (!character) return;
    // The scene's directional light is the render settings' sun.
    const engine::Light* light = engine::RenderSettings::sun.Get();
    if (!light) return;
    const LevelEffects::CharacterLighting lit = LevelEffects::LightingFrom(*light);
    character->SetLightingValuesLerpFromMenu(lit.direction, lit.color, lit.ambient, blend);
}

}  // namespace

engine::Routine LevelManager::IntroWalkIn() {
    float timeBudget = kCameraWaitSeconds;
    int frameBudget = kCameraWaitFrames;
    while (!CameraAtMiddle()) {
        UpdateMyJobQueue(0);
        --frameBudget;
        timeBudget -= std::min(engine::Time::unscaledDeltaTime(), kCameraWaitMaxFrameTime);
        if (timeBudget < 0 && frameBudget < 0) {
            Log::WriteError("Stuck in start");
            break;
        }
        co_await nullptr;
    }

    // The menu base opens and its characters finish their animations while the run's character
    // walks off it.
    RunHost& host = RunContext::Current().Host();
    std::size_t n = host.LoadingScreenObjects().size();
    for (std::int32_t pass = 0; n >= 1; ++pass) {
        if (pass > 0) UpdateMyJobQueue(0);
        if (pass >= StartupLoadFrameLimit) {
            Log::WriteError("Level start-up: the menu animations did not end after " + std::to_string(pass) + " frames");
            break;
        }
        n = 0;
        float e = 0;
        for (const auto& object : host.LoadingScreenObjects()) {
            engine::Transform* t = object.Get();
            engine::Animator* animator = t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr;
            if (!animator) continue;
            if (animator->enabled()) {
                const float time = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
                e = std::max(e, time);
                if (time < 1 || animator->IsInTransition(0)) ++n;
            } else {
                animator->setEnabled(true);
                ++n;
                if (t->gameObject()->name() == "ZibBase")
                    RunContext::Current().Audio().playEffectClip(AudioEffectClips::OpenDoor, true);
            }
        }
        LightFromMenu(MainCharacterController.Get(), e);
        co_await nullptr;
    }
}

engine::Routine LevelManager::IntroLanding(const std::shared_ptr<Varnel::AsyncABLoader>& landingEffectLoad) {
    RunContext::Current().Host().DestroyLoadingScreenObjects();
    Brivo::MainCharacterController* character = MainCharacterController.Get();
    if (character) {
        character->transform()->setLocalScale({1, 1, 1});
        character->transform()->setPosition({0, CurrentGroundY(), 0});
    }
    RunCameras* cameras = &RunContext::Current().Cameras();
    if (TargetFollower* dolly = cameras->RunningDolly()) dolly->TriggerAll(true);
    cameras->CutAllBlends(true);
    cameras->Activate(RunCameras::View::Middle);
    for (int i = 0; i < 2; ++i) {
        UpdateMyJobQueue(0);
        co_await nullptr;
    }
    (cameras = &RunContext::Current().Cameras())->CutAllBlends(false);
    character = MainCharacterController.Get();
    engine::Animator* animator = StartupCharacter::AnimatorOf(character);
    const float phase1 = AnimatorExtensions::GetAnimationClipLength(animator, kLandingPhase1Clip);
    const float phase2 = AnimatorExtensions::GetAnimationClipLength(animator, kLandingPhase2Clip);

    for (std::int32_t frames = 0; landingEffectLoad && !landingEffectLoad->isDone(); ++frames) {
        if (frames >= StartupLoadFrameLimit) {
            Log::WriteError("Level start-up: gave up waiting for the landing effect after " + std::to_string(frames) + " frames");
            break;
        }
        UpdateMyJobQueue(0);
        co_await nullptr;
    }
    const engine::AnimatorUpdateMode savedMode = animator ? animator->updateMode : engine::AnimatorUpdateMode::Normal;
    if (animator) animator->updateMode = engine::AnimatorUpdateMode::Normal;
    UpdateMyJobQueue(0);
    co_await nullptr;

    character = MainCharacterController.Get();
    if (character) character->EnableCharacter();
    ChangeGameMode(Enums::GameMode::SuperHero, 0);
    StartupCharacter::ResetTriggers(character);
    if (SuperFlyer* flyer = character ? character->SuperHeroRunner.Get() : nullptr) {
        flyer->ControlState = BaseMovementObject::CONTROLSTATE::AnimationControl;
        if (engine::Animator* a = StartupCharacter::AnimatorOf(character)) a->SetTrigger(flyer->SuperHeroLandId);
        character->SetCapeTrigger(flyer->SuperHeroLandId);
    }
    const auto effect = landingEffectLoad ? landingEffectLoad->AssetAs<engine::TemplateAsset>() : nullptr;
    engine::Ref<engine::SceneObject> landingEffect;
    if (effect) {
        landingEffect = effect->Instantiate();
        if (engine::SceneObject* made = landingEffect.Get()) made->SetActive(false);
    }

    for (float waited = 0;;) {
        animator = StartupCharacter::AnimatorOf(MainCharacterController.Get());
        if (!animator || animator->GetCurrentAnimatorStateInfo(0).IsName(kLandingPhase1State)) break;
        if (waited > kLandingStateWaitSeconds) {
            Log::WriteError("timeout while waiting to enter SHL1");
            break;
        }
        waited += engine::Time::deltaTime();
        UpdateMyJobQueue(0);
        co_await nullptr;
    }

    character = MainCharacterController.Get();
    if (character) character->EnableShadow(character->transform()->position());
    engine::Transform* shadow = character ? character->Shadow.Get() : nullptr;
    MorvaneEvent::EventKit::Publish(LevelLoadingProcess{1.0f, 0.1f});
    if (const DataHandler* data = DataHandler::instance.Get(); data && data->userData)
        RunContext::Current().Screens().OpenLevelExplanation(data->SelectedMissionIndex());

    bool effectPlayed = false;
    bool shadowScaling = shadow != nullptr;
    for (float elapsed = 0; elapsed < phase1 + phase2;) {
        UpdateMyJobQueue(0);
        elapsed += engine::Time::deltaTime();
        if (shadowScaling && (shadow = character && MainCharacterController ? MainCharacterController->Shadow.Get() : nullptr)) {
            const float u = phase1 > 0 ? elapsed / phase1 : 1.0f;
            if (u < 1) {
                shadow->setLocalScale(glm::vec3(u + 0.01f));
            } else {
                shadow->setLocalScale(glm::vec3(0.0f));
                shadowScaling = false;
            }
        }
        if (!effectPlayed && elapsed >= phase1) {
            effectPlayed = true;
            (cameras = &RunContext::Current().Cameras())->ShakeCamera(CameraShakeType::Superhero_Landing_Shake, 1, 1);
            RunContext::Current().Audio().playEffectClip(AudioEffectClips::Landing, false);
            if (engine::SceneObject* made = landingEffect.Get()) {
                if (const auto* c = MainCharacterController.Get()) made->transform()->setPosition(c->transform()->position());
                made->transform()->setRotation(glm::quat(1, 0, 0, 0));
                made->SetActive(true);
                engine::StartRoutine(this, engine::MakeRoutine([landingEffect]() -> engine::Routine {
                    co_await engine::WaitForSeconds(2.0f);
                    if (engine::SceneObject* gone = landingEffect.Get()) engine::SceneObject::Destroy(gone);
                }));
            }
        }
        co_await nullptr;
    }

    character = MainCharacterController.Get();
    if (SuperFlyer* flyer = character ? character->SuperHeroRunner.Get() : nullptr) {
        if (engine::Animator* a = StartupCharacter::AnimatorOf(character)) {
            a->SetBool(flyer->SuperHeroID, false);
            a->SetBool(flyer->OnGroundId, true);
        }
        character->SetCapeBool(flyer->SuperHeroID, false);
        character->SetCapeBool(flyer->OnGroundId, true);
        flyer->ControlState = BaseMovementObject::CONTROLSTATE::FullControl;
    }
    ChangeGameMode(Enums::GameMode::Default, 0);
    if ((animator = StartupCharacter::AnimatorOf(MainCharacterController.Get()))) animator->updateMode = savedMode;
}

}  // namespace Brivo
