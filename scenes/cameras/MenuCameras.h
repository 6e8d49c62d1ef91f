#pragma once
// The menu scene's and the town's virtual cameras, held on one object that the camera controller
// switches on for the menu and off for a run.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace Brivo {

class MenuCameras : public engine::Component {
public:
    // Serialised.
    engine::Ref<engine::Transform> menuCameraDolly;
    engine::Ref<engine::VirtualCamera> MainMenuCamera;
    engine::Ref<engine::VirtualCamera> MenuCharacterCamera;
    engine::Ref<engine::VirtualCamera> MenuMissionCompleteCamera;
    engine::Ref<engine::VirtualCamera> MetaSurface;
    engine::Ref<engine::VirtualCamera> MetaBasement;
    engine::Ref<engine::VirtualCamera> MetaGenerator;

    static void Register();

    // Lowers every menu camera to the controller's low priority, except the mission-complete one,
    // which keeps what the scene gave it.
    void ResetPriority();
};

}  // namespace Brivo
