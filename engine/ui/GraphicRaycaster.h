#pragma once
// The raycaster of a canvas: hits the graphics whose nearest canvas is this object's canvas (a nested
// canvas needs a raycaster of its own), reporting each hit with its draw order.
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    // Graphics turned to face away from the viewer are not hit.
    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void setIgnoreReversedGraphics(bool value) { ignoreReversedGraphics_ = value; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    const CanvasCamera* eventCamera() const override;
    Canvas* canvas() const;

private:
    friend struct UITypes;
    bool ignoreReversedGraphics_ = true;
};

}  // namespace engine
