#include "ui/widgets/RhombusProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UITypes.h"

namespace MorvaneUI {

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

const std::array<int, 6> RhombusProgress::indices = {0, 1, 2, 2, 3, 0};

void RhombusProgress::setProgress(float value) {
    if (value == m_Progress) return;
    m_Progress = value;
    SetVerticesDirty();
}

void RhombusProgress::setAngle(float value) {
    if (value == m_Angle) return;
    m_Angle = value;
    SetVerticesDirty();
}

engine::UIVertex RhombusProgress::SampleVertex(const engine::UIVertex& start, const engine::UIVertex& end, float process) {
    const float t = std::clamp(process, 0.0f, 1.0f);
    engine::UIVertex v;
    v.normal = glm::vec3(0.0f);
    v.tangent = glm::vec4(0.0f);
    v.position = start.position + t * (end.position - start.position);
    v.uv0 = start.uv0 + t * (end.uv0 - start.uv0);
    const glm::vec4 a = engine::UIVertex::FromColor32(start.color);
    const glm::vec4 b = engine::UIVertex::FromColor32(end.color);
    v.color = engine::UIVertex::ToColor32(a + t * (b - a));
    return v;
}

void RhombusProgress::OnPopulateMesh(engine::VertexHelper& mesh) {
    Image::OnPopulateMesh(mesh);
    if (!sprite().valid() || type() != Type::Simple || mesh.currentVertCount() < 4) return;
    mesh.GetUIVertexStream(_vertices);
    const engine::UIVertex& bl = _vertices[0];
    const engine::UIVertex& tl = _vertices[1];
    const engine::UIVertex& tr = _vertices[2];
    const engine::UIVertex& br = _vertices[4];

    const engine::Rect r = GetPixelAdjustedRect();
    float s = 0.0f;
    if (r.width != 0.0f) s = std::clamp(r.height * std::tan(m_Angle * kDegToRad) / r.width, 0.0f, 1.0f);
    // A NaN (an angle of inf) would pass the clamp; it draws square ends.
    if (std::isnan(s)) s = 0.0f;

    const engine::UIVertex b = SampleVertex(tl, tr, s);
    const engine::UIVertex c = SampleVertex(br, bl, s);
    const engine::UIVertex d = SampleVertex(b, tr, m_Progress);
    const engine::UIVertex e = SampleVertex(bl, c, m_Progress);
    _rendererVertex = {bl, b, d, e};
    mesh.Clear();
    mesh.AddUIVertexStream({_rendererVertex.begin(), _rendererVertex.end()}, {indices.begin(), indices.end()});
}

void RhombusProgress::Register() {
    auto b = engine::RegisterComponent<RhombusProgress>("RhombusProgress");
    engine::UITypes::ImageFields(b);
    b.Field("m_Progress", &RhombusProgress::m_Progress).Field("m_Angle", &RhombusProgress::m_Angle);
}

}  // namespace MorvaneUI
