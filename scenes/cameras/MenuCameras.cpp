/*
 * Holds the menu's virtual cameras and lowers their priorities together, using the camera
 * controller's low value so that both groups rest at the same level.
 */
#include "scenes/cameras/MenuCameras.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "scenes/cameras/CameraController.h"

namespace Brivo {

void MenuCameras::Register() {
    engine::RegisterComponent<MenuCameras>("MenuCameras")
        .Field("menuCameraDolly", &MenuCameras::menuCameraDolly)
        .Field("MainMenuCamera", &MenuCameras::MainMenuCamera)
        .Field("MenuCharacterCamera", &MenuCameras::MenuCharacterCamera)
        .Field("MenuMissionCompleteCamera", &MenuCameras::MenuMissionCompleteCamera)
        .Field("MetaSurface", &MenuCameras::MetaSurface)
        .Field("MetaBasement", &MenuCameras::MetaBasement)
        .Field("MetaGenerator", &MenuCameras::MetaGenerator);
}

void MenuCameras::ResetPriority() {
    const CameraController* controller = CameraController::Instance();
    // Without a registered controller the default of -256 is used, so the reset still works.
    const int low = controller ? controller->lowPrio : CameraController::kDefaultLowPrio;
    // MenuMissionCompleteCamera is left out on purpose; a new menu camera must be added here to be
    // lowered. Empty slots are skipped.
    for (auto* camera : {&MainMenuCamera, &MenuCharacterCamera, &MetaSurface, &MetaBasement, &MetaGenerator})
        if (engine::VirtualCamera* c = camera->Get()) c->setPriority(low);
}

}  // namespace Brivo
