#pragma once
// A pose and lens: what a virtual camera, or a blend of several, shows.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/cameras/LensSettings.h"

namespace engine {

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
                LensSettings::Lerp(a.lens, b.lens, t)};
    }
};

}  // namespace engine
