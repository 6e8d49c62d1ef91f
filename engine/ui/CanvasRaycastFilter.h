#pragma once
// A component that can refuse a UI ray at a screen point for the graphics on its object and below it
// (canvas groups that let rays through, masks, polygon hit areas).
#include <glm/glm.hpp>

namespace engine {

class CanvasCamera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const = 0;
};

}  // namespace engine
