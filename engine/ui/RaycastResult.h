#pragma once
// One UI hit of a raycast, and the order in which hits are reported: topmost first.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class BaseRaycaster;
class SceneObject;

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;  // along the ray; 0 on overlay canvases
    int index = 0;          // order in which the raycaster found it
    int depth = 0;          // draw order inside its sorting canvas; higher draws later
    int sortingLayer = 0;
    int sortingOrder = 0;
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};
    glm::vec2 screenPosition{0.0f};
    // Filled by the raycaster to order hits of different canvases: overlay canvases draw over camera
    // ones; then the camera of higher depth; nearer canvases over farther; among canvases of equal
    // sort order the higher render order.
    bool overlay = true;
    float cameraDepth = 0.0f;
    float canvasDistance = 0.0f;
    int canvasOrder = 0;

    bool isValid() const;
    void Clear() { *this = RaycastResult{}; }
};

// True when `a` is drawn over `b`: a strict order for sorting hits topmost first.
bool RaycastDrawsOver(const RaycastResult& a, const RaycastResult& b);

}  // namespace engine
