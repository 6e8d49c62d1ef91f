#pragma once
// A two-colour gradient along a direction, multiplied into the colours of the graphic's own vertices
// (positions and triangles stay). With angle 0 m_color1 is at the top and m_color2 at the bottom;
// unless the aspect ratio is ignored, the direction is corrected for the rectangle's shape.
#include <glm/glm.hpp>

#include "engine/ui/BaseMeshEffect.h"

namespace MorvaneUI {

class UIGradient : public engine::BaseMeshEffect {
public:
    glm::vec4 m_color1{1.0f};
    glm::vec4 m_color2{1.0f};
    float m_angle = 0.0f;
    bool m_ignoreRatio = true;

    void ModifyMesh(engine::VertexHelper& mesh) override;

    static void Register();
};

}  // namespace MorvaneUI
