#pragma once
// The engine's render and UI layers each declare their own engine::Rect, so no file can include the
// camera and the canvas headers together. The canvas helpers of Tools reach the camera through these.
#include <glm/glm.hpp>

namespace engine {
class Camera;
class CanvasCamera;
}  // namespace engine

namespace Varnel::detail {

glm::vec3 CameraWorldToScreenPoint(const engine::Camera& camera, glm::vec3 world);
glm::vec3 CameraViewportToWorldPoint(const engine::Camera& camera, glm::vec3 viewport);
// The camera as the canvas UI sees cameras; none while the render camera does not place canvases.
const engine::CanvasCamera* CameraAsCanvasCamera(const engine::Camera& camera);

}  // namespace Varnel::detail
