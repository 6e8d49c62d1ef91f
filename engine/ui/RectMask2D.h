#pragma once
// Clips what lies below it to its rect, less the padding (left, bottom, right, top); for rays as Mask.
#include <glm/glm.hpp>

#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    glm::vec4 padding() const { return padding_; }
    void setPadding(glm::vec4 padding);
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const override;

private:
    friend struct UITypes;
    glm::vec4 padding_{0.0f};
};

}  // namespace engine
