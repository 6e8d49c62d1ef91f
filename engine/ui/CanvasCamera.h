#pragma once
// What the canvas UI needs of a camera. A canvas drawn by a camera (screen space camera, world space)
// keeps a handle to a component; when that component implements this interface it places the canvas
// and turns screen points into rays. Until it does (or with no camera set) the canvas behaves as a
// screen overlay, in pixels.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class CanvasCamera {
public:
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };
    // The plane `distance` in front of the camera that a screen space camera canvas fills: its centre,
    // its rotation (x right, y up on the screen) and the world size of one screen pixel on it.
    struct ScreenPlane {
        glm::vec3 centre{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float worldUnitsPerPixel = 1.0f;
    };

    virtual ~CanvasCamera() = default;
    virtual Ray ScreenPointToRay(glm::vec2 screenPoint) const = 0;
    // x, y in pixels; z the distance in front of the camera.
    virtual glm::vec3 WorldToScreenPoint(glm::vec3 world) const = 0;
    virtual ScreenPlane ScreenPlaneAt(float distance) const = 0;
    // Cameras of higher depth draw later, over the others.
    virtual float cameraDepth() const = 0;
    virtual float farClipPlane() const = 0;
};

}  // namespace engine
