/*
 * Moves a transform to a fixed far position or resets its local values; both ignore null.
 */
#pragma once
#include "engine/scene/Transform.h"
#include "core/config/GameConfig.h"

namespace Brivo {

class TransformExtension {
public:
    // Parks the transform where nothing sees it.
    static void MoveFaraway(engine::Transform* target) {
        if (target) target->setPosition(GameConfig::FarawayPosition);
    }
    static void ResetParams(engine::Transform* target) {
        if (!target) return;
        // Zero angles, zero offset and unit scale make the local transform the identity, so it
        // coincides with its parent.
        target->setLocalEulerAngles(glm::vec3(0.0f));
        target->setLocalPosition(glm::vec3(0.0f));
        target->setLocalScale(glm::vec3(1.0f));
    }
};

}  // namespace Brivo
