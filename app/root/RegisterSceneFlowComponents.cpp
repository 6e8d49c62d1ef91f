/*
 * Registers the component types that the scene flow's scenes are built from, in one batch.
 * Animation and legacy UI registration come first and run on each call; the rest runs once, with
 * the name "LevelManager" as the mark that it has been done. Some types are listed here with their
 * fields, while others bring their own static Register. A new type belongs below the guard unless
 * its registration can be repeated.
 */
#include "app/root/RegisterSceneFlowComponents.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/Cameras.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/scene/ComponentRegistry.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "runmodes/TutorialSystem.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "level/effects/BackgroundHander.h"
#include "scenes/cameras/CameraController.h"
#include "level/world/CurveController.h"
#include "scenes/cameras/CutsceneCameraController.h"
#include "scenes/legacyui/EventHandler.h"
#include "scenes/menu/MainMenuCamera.h"
#include "scenes/cameras/MenuCameras.h"
#include "scenes/menu/ModelPreviewSceneController.h"
#include "scenes/menu/MenuCharController.h"
#include "scenes/helpers/ObjectGlobalInfo.h"
#include "scenes/legacyui/RegisterLegacyUIComponents.h"
#include "scenes/helpers/RegisterSceneHelpers.h"
#include "runner/presentation/ShadowController.h"
#include "core/cameras/SimpleTargetFollower.h"
#include "core/cameras/TargetFollower.h"
#include "scenes/legacyui/UIController.h"
#include "core/cameras/ViewPoint.h"

namespace Brivo {

void RegisterSceneFlowComponents() {
    engine::RegisterAnimationComponents();
    RegisterLegacyUIComponents();
    // The two calls above have run by now even when this returns, so they are repeated on a second
    // call and the batch below is not.
    if (engine::ComponentRegistry::Find("LevelManager")) return;
    // The level scene's cut scene carries virtual cameras and a sequence player.
    engine::RegisterCameraTypes();
    engine::RegisterTimelineComponents();
    engine::RegisterComponent<EnergyController>("EnergyController");
    // The quoted names are separate from the members they point to. Renaming a member in code
    // leaves its registered name as it was, and changing the string changes the name under which
    // the field is found.
    engine::RegisterComponent<LevelManager>("LevelManager")
        .Field("Level", &LevelManager::Level)
        .Field("BonusLevel", &LevelManager::BonusLevel)
        .Field("JunctionRotator", &LevelManager::JunctionRotator)
        .Field("MainCharacterController", &LevelManager::MainCharacterController)
        .Field("energyController", &LevelManager::energyController)
        .Field("BlockObjectTemplate", &LevelManager::BlockObjectTemplate)
        .Field("backgroundHander", &LevelManager::backgroundHander);
    // The player template wires its three movement modes to the facade.
    MainCharacterController::Register();
    GeneralRunner::Register();
    MenuCharController::Register();
    MainMenuCamera::Register();
    CameraController::Register();
    MenuCameras::Register();
    BackgroundHander::Register();
    CutsceneCameraController::Register();
    ObjectGlobalInfo::Register();
    TargetFollower::Register();
    SimpleTargetFollower::Register();
    ShadowController::Register();
    ViewPoint::Register();
    UIController::Register();
    RegisterSceneHelpers();
    CurveController::Register();
    ModelPreviewSceneController::Register();
    // Registered without fields. The player data host also adds this type from code, on the root's
    // object.
    engine::RegisterComponent<TutorialSystem>("TutorialSystem");
    engine::RegisterComponent<EventHandler>("EventHandler");
}

}  // namespace Brivo
