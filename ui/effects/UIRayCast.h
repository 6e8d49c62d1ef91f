#pragma once
// A graphic that draws nothing and is never rebuilt: a raycast target over its rectangle without
// visuals.
#include "engine/ui/Graphic.h"

namespace MorvaneUI {

class UIRayCast : public engine::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

    static void Register();

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override { mesh.Clear(); }
};

}  // namespace MorvaneUI
