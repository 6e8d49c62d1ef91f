#pragma once
// An invisible UI element: it builds no mesh and draws nothing, yet takes part in UI raycasts, so an
// empty area of a panel catches touches.
#include "engine/ui/Graphic.h"

namespace Varnel::Input {

class CanvasRaycastTarget : public engine::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}
};

}  // namespace Varnel::Input
