#pragma once
// A panel background canvas with its own camera. Switching the canvas between camera and overlay
// rendering toggles its object off and on so that the canvas is rebuilt.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Brivo {

class UIBackground : public engine::Component {
public:
    static constexpr float kPlaneDistance = 10.0f;

    // Serialised.
    engine::Ref<engine::Transform> PanelCamera;
    glm::vec3 panelCameraPos{0.0f};

    static void Register();

    void Awake() override;
    void ChangeToScreenSpaceCamera();
    void ChangeToOverlayCamera();
    // The panel camera goes with the background, unless the application is quitting.
    void OnDestroy() override;
};

}  // namespace Brivo
