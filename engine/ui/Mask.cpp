/*
 * Rays are tested against the object's plain rectangle, whatever shape the graphic draws, and an
 * inactive or disabled mask accepts every point, so it blocks nothing below it.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Mask::setShowMaskGraphic(bool value) {
    if (SetProperty(showMaskGraphic_, value) && gameObject()) Canvas::MarkDrawChanged(*transform());
}

bool Mask::IsRaycastLocationValid(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*rectTransform(), screenPoint, eventCamera);
}

}  // namespace engine
