/*
 * Moves the preview camera in answer to gestures, within fixed limits, and ignores them without a
 * camera.
 */
#include "scenes/ModelPreviewSceneController.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Brivo {

void ModelPreviewSceneController::Zoom(float value) {
    engine::Camera* camera = previewCamera.Get();
    if (!camera) return;
    engine::Transform* t = camera->transform();
    const glm::vec3 moved = t->position() + t->forward() * (ZoomSensitivity * value);
    // A step that would leave the range is dropped whole, not shortened to its edge.
    if (moved.z >= -70 && moved.z <= 5) t->setPosition(moved);
}

void ModelPreviewSceneController::MoveCamera(glm::vec3 movedWorld) {
    engine::Camera* camera = previewCamera.Get();
    if (!camera) return;
    const float limit = 100 * engine::Time::deltaTime();
    engine::Transform* t = camera->transform();
    glm::vec3 p = t->position();
    // The step is limited first, the position second: at a frame time of 0.02 the limit is 2, so a
    // delta of 5 moves the camera by -2.
    p.x = std::clamp(p.x - std::clamp(movedWorld.x, -limit, limit), previewMinX - 5, previewMaxX + 5);
    p.z = std::clamp(p.z - std::clamp(movedWorld.z, -limit, limit), -100.0f, 10.0f);
    t->setPosition(p);
}

}  // namespace Brivo
