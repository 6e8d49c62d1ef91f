#pragma once
// The run's and the menu's camera rig (a component singleton of the "Init" scene), as far as the
// scene flow and the soft restart need it: the main camera and switching to the menu's cameras.
#include "app/root/ComponentSingletonEx.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Brivo {

class CameraController : public Varnel::ComponentSingletonEx<CameraController> {
public:
    engine::Ref<engine::Camera> mainCamera;
    bool menuCamerasEnabled = false;

    // Activates the menu's camera group.
    virtual void EnableMenuCameras() { menuCamerasEnabled = true; }
};

}  // namespace Brivo
