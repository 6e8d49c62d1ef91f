/*
 * Tints a mesh's vertices by their place along a gradient direction. ModifyMesh turns the angle
 * into a direction, has UIGradientUtils build a matrix from the graphic's rectangle, and takes the
 * matrix's y result as the share between the two colours. Register exposes the four settings by
 * name.
 */
#include "ui/effects/UIGradient.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "ui/effects/UIGradientUtils.h"

namespace MorvaneUI {

void UIGradient::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled()) return;
    engine::Graphic* g = graphic();
    if (!g) return;
    const engine::Rect rect = g->GetPixelAdjustedRect();
    // A rectangle without area has no direction to spread the colours along.
    if (rect.width == 0.0f || rect.height == 0.0f) return;
    glm::vec2 dir = UIGradientUtils::RotationDir(m_angle);
    if (!m_ignoreRatio) dir = UIGradientUtils::CompensateAspectRatio(rect, dir);
    const UIGradientUtils::Matrix2x3 m = UIGradientUtils::LocalPositionMatrix(rect, dir);
    engine::UIVertex v;
    for (int i = 0; i < mesh.currentVertCount(); ++i) {
        mesh.PopulateUIVertex(v, i);
        // Clamped because slanted directions overshoot: at 45 degrees with the ratio ignored, the
        // top right corner gives 0.5 + 0.707 = 1.207.
        const float t = std::clamp((m * glm::vec2(v.position)).y, 0.0f, 1.0f);
        const glm::vec4 color = m_color2 + t * (m_color1 - m_color2);
        v.color = engine::UIVertex::ToColor32(engine::UIVertex::FromColor32(v.color) * color);
        mesh.SetUIVertex(v, i);
    }
}

void UIGradient::Register() {
    engine::RegisterComponent<UIGradient>("UIGradient")
        .Field("m_color1", &UIGradient::m_color1)
        .Field("m_color2", &UIGradient::m_color2)
        .Field("m_angle", &UIGradient::m_angle)
        .Field("m_ignoreRatio", &UIGradient::m_ignoreRatio);
}

}  // namespace MorvaneUI
