#pragma once
// The developer preview scene's controller, as far as touch gestures reach it: zoom and pan of its
// camera.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Brivo {

class ModelPreviewSceneController : public engine::Component {
public:
    // None outside the preview scene.
    static inline engine::Ref<ModelPreviewSceneController> Instance;

    engine::Ref<engine::Camera> previewCamera;
    float ZoomSensitivity = 1;
    // The x span of the loaded preview objects.
    float previewMinX = 0;
    float previewMaxX = 0;

    void Awake() override { Instance = this; }

    // Along the camera's forward axis, only while z stays within -70..5.
    virtual void Zoom(float value);
    // By the negated world delta, x and z each at most 100 × frame time.
    virtual void MoveCamera(glm::vec3 movedWorld);
};

}  // namespace Brivo
