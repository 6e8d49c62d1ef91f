/*
 * Sets up the main menu's scene and shows its character. Awake publishes the instance and hands
 * the menu's values to the run, then Start resets the run's root objects, reads the menu's light
 * and relights a character carried over from a run. ShowMenuCharacter can be called later to
 * switch to the menu camera and show or hide the character.
 */
#include "scenes/menu/MainMenuCamera.h"

#include "core/config/GameConstant.h"
#include "core/logging/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "engine/cameras/VirtualCamera.h"
#include "runner/MainCharacterController.h"
#include "scenes/cameras/CameraController.h"
#include "scenes/cameras/MenuCameras.h"
#include "scenes/cameras/RigRunCameras.h"

namespace Brivo {

void MainMenuCamera::Register() {
    engine::RegisterComponent<MainMenuCamera>("MainMenuCamera")
        .Field("MenuCharacterController", &MainMenuCamera::MenuCharacterController)
        .Field("OrthoCamera", &MainMenuCamera::OrthoCamera)
        .Field("perspectiveCameraPos", &MainMenuCamera::perspectiveCameraPos)
        .Field("perspectiveCameraRot", &MainMenuCamera::perspectiveCameraRot)
        .Field("ZibBase", &MainMenuCamera::ZibBase)
        .Field("ZibBaseZDepth", &MainMenuCamera::ZibBaseZDepth)
        .Field("MainMenuDirectionalLight", &MainMenuCamera::MainMenuDirectionalLight);
}

void MainMenuCamera::Awake() {
    // A second instance is reported but still takes over, so the one that woke last is in use.
    if (instance) Varnel::Log::WriteError(this, "multiple instances of MainMenuCamera");
    instance = this;
    MyTransform = transform();
    ZibBaseWorldPosFarZ = ZibBaseZDepth;
    // The run reads the menu's base and light through the rig's side of its context.
    RigRunCameras::HandToRun();
}

void MainMenuCamera::Start() {
    if (engine::SceneObject* root = RunContext::Current().Host().RootObject()) {
        engine::Transform* rootTransform = root->transform();
        // Only the first two children of the run's root go back to the origin; a missing one is
        // skipped.
        for (std::size_t i = 0; i < 2; ++i)
            if (engine::Transform* child = rootTransform->GetChild(i)) child->setPosition({0, 0, 0});
    }
    // Read before the character is relit below, so the menu's light values are current by then.
    GetLightValues();
    // The character carried over from a run still wears the run's lighting until the menu lights it.
    if (engine::Transform* player = GameConstant::PlayerTransform.Get())
        if (MainCharacterController* character = player->gameObject()->GetComponent<MainCharacterController>())
            character->SetLightingValuesMenu();
}

// Colour and intensity are folded into one value: a channel of 0.5 at intensity 2 is stored as 1.
// Without a light transform, direction and colour keep their former values and only the ambient
// light is updated.
void MainMenuCamera::GetLightValues() {
    engine::Transform* lightTransform = MainMenuDirectionalLight.Get();
    if (lightTransform) {
        MainMenuLightDir = glm::vec4(lightTransform->forward(), 0.0f);
        if (const engine::Light* light = lightTransform->gameObject()->GetComponent<engine::Light>())
            MainMenuLightColor = light->color * light->intensity;
    }
    MainMenuAmbient = engine::RenderSettings::ambientLight * engine::RenderSettings::ambientIntensity;
}

// The menu camera is activated even when show is false; the flag affects only the character.
void MainMenuCamera::ShowMenuCharacter(bool show) {
    if (CameraController* cameras = CameraController::Instance()) {
        cameras->ActivateMainMenuCamera();
        // Off and on again restarts the camera, so its blend starts anew.
        if (MenuCameras* menu = cameras->menuCameras.Get())
            if (engine::VirtualCamera* camera = menu->MainMenuCamera.Get()) {
                camera->setEnabled(false);
                camera->setEnabled(true);
            }
        RunContext::Current().Host().SetActiveCamera(cameras->mainCamera.Get());
    }
    MenuCharController* characters = MenuCharacterController.Get();
    if (!characters) return;
    // Loaded before the object is switched on, and also when it is being hidden.
    characters->LoadMenuCharacter();
    characters->gameObject()->SetActive(show);
}

}  // namespace Brivo
