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
#include "scenes/BackgroundHander.h"
#include "scenes/CameraController.h"
#include "scenes/CurveController.h"
#include "scenes/CutsceneCameraController.h"
#include "scenes/EventHandler.h"
#include "scenes/MainMenuCamera.h"
#include "scenes/MenuCameras.h"
#include "scenes/ModelPreviewSceneController.h"
#include "scenes/MenuCharController.h"
#include "scenes/ObjectGlobalInfo.h"
#include "scenes/RegisterLegacyUIComponents.h"
#include "scenes/RegisterSceneHelpers.h"
#include "scenes/ShadowController.h"
#include "scenes/SimpleTargetFollower.h"
#include "scenes/TargetFollower.h"
#include "scenes/UIController.h"
#include "scenes/ViewPoint.h"

namespace Brivo {

void RegisterSceneFlowComponents() {
    engine::RegisterAnimationComponents();
    RegisterLegacyUIComponents();
    if (engine::ComponentRegistry::Find("LevelManager")) return;
    // The level scene's cut scene carries virtual cameras and a sequence player.
    engine::RegisterCameraTypes();
    engine::RegisterTimelineComponents();
    engine::RegisterComponent<EnergyController>("EnergyController");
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
    engine::RegisterComponent<TutorialSystem>("TutorialSystem");
    engine::RegisterComponent<EventHandler>("EventHandler");
}

}  // namespace Brivo
