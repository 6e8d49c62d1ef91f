#pragma once
// Conversions between screen points and rect transforms. A null camera means a screen overlay canvas:
// screen pixels are world x and y, and rays run along +z.
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/CanvasCamera.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    static CanvasCamera::Ray ScreenPointToRay(const CanvasCamera* camera, glm::vec2 screenPoint);
    static glm::vec2 WorldToScreenPoint(const CanvasCamera* camera, glm::vec3 world);
    // The point of the rect's plane under the screen point; none when the ray runs along the plane
    // (or, with a camera, meets it behind the camera).
    static std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint,
                                                                       const CanvasCamera* camera);
    // The same point in the rect's local space (x and y).
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint,
                                                                       const CanvasCamera* camera);
    // `padding` shrinks the rect: left, bottom, right, top.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const CanvasCamera* camera, glm::vec4 padding = glm::vec4(0.0f));
};

}  // namespace engine
