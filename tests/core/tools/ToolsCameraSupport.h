#pragma once
// Camera helpers for the canvas tests, defined where the render headers may be included (the UI and
// render layers each declare an engine::Rect).
#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace toolstest {

engine::Camera* MakeCamera(glm::vec3 position, float fieldOfView);
glm::vec3 ScreenPointOf(const engine::Camera& camera, glm::vec3 world);
glm::vec3 WorldPointOfViewport(const engine::Camera& camera, glm::vec3 viewport);

}  // namespace toolstest
