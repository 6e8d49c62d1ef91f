/*
 * Accepts rays only inside the object's rect after applying the padding; an inactive or disabled
 * mask accepts every point, and a changed padding marks the drawing as changed.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void RectMask2D::setPadding(glm::vec4 padding) {
    if (SetProperty(padding_, padding) && gameObject()) Canvas::MarkDrawChanged(*transform());
}

bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*rectTransform(), screenPoint, eventCamera, padding_);
}

}  // namespace engine
