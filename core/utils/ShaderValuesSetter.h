#pragma once
// Authored shader values of an animated track object; the block building writes them into the
// object's own copy of its material ("_ShakeStrength", "_ShakeFrequency", "_AnimatedLights", with
// the keyword "ANIMATED_OBJECT").
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class ShaderValuesSetter : public engine::Component {
public:
    glm::vec4 ShakeStrength{0.0f};
    glm::vec4 ShakeFrequency{0.0f};
    glm::vec4 AnimatedLights{0.0f};
};
