/*
 * Changes one axis of an anchored position by reading the pair, replacing one component and
 * writing it back, so the other axis keeps its value; null is ignored.
 */
#pragma once
#include "engine/ui/RectTransform.h"

namespace Brivo {

class RectTransformExtension {
public:
    static void SetAnchoredPositionX(engine::RectTransform* target, float posX) {
        if (!target) return;
        glm::vec2 p = target->anchoredPosition();
        p.x = posX;
        target->setAnchoredPosition(p);
    }
    static void SetAnchoredPositionY(engine::RectTransform* target, float posY) {
        if (!target) return;
        glm::vec2 p = target->anchoredPosition();
        p.y = posY;
        target->setAnchoredPosition(p);
    }
};

}  // namespace Brivo
