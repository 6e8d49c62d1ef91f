#pragma once
// Clips what lies below it to the shape of the graphic on its object. Drawing clips later; for rays
// it counts already: a point outside the mask's rect reaches nothing below it (a scrolled-out list
// item is not clickable).
#include <glm/glm.hpp>

#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool value);
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const override;

private:
    friend struct UITypes;
    bool showMaskGraphic_ = true;
};

}  // namespace engine
