/*
 * Replaces a graphic's mesh with a triangle fan whose vertex colours carry the gradient.
 * ModifyMesh finds where the middle line leaves the square, adds the ends of the parallels through
 * the corners, and records each boundary point as a share of one edge plus a signed distance from
 * the line. RemapToUIVertex turns those records into vertices of the real rectangle. Records keep
 * a fixed order, corners first and then the two axis points, because later steps find them by
 * index.
 */
#include "ui/effects/UIGradientThreeColor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/scene/ComponentRegistry.h"
#include "ui/layout/Math2DExtension.h"

namespace MorvaneUI {

const engine::Rect UIGradientThreeColor::Square{-1.0f, -1.0f, 2.0f, 2.0f};

namespace {

constexpr float kDegToRad = 0.017453292f;

// The tolerance is relative, so 45 matches within about 0.000045. The tiny floor lets two zeros
// pass the strict comparison.
bool Approximately(float a, float b) {
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min() * 8.0f);
}

glm::vec2 Normalized(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

// 0 when a equals b, else the share of v between a and b, clamped.
float ClampedInverseLerp(float a, float b, float v) { return a == b ? 0.0f : std::clamp((v - a) / (b - a), 0.0f, 1.0f); }

// The signed angle from +x in degrees: up to 180 counter-clockwise, above -180 clockwise.
float SignedAngle(glm::vec2 p) {
    const float lengths = glm::length(p);
    float degrees = 0.0f;
    // (1, 1) gives 45, (-1, 0) gives 180 and (-1, -1) gives -135. The clamp keeps a quotient
    // rounded past 1 from making acos return NaN, which would spoil the sort order.
    if (lengths >= 1e-15f) degrees = std::acos(std::clamp(p.x / lengths, -1.0f, 1.0f)) / kDegToRad;
    return p.y < 0.0f ? -degrees : degrees;
}

bool ByAngle(glm::vec2 a, glm::vec2 b) { return SignedAngle(a) < SignedAngle(b); }

// Brings an angle into the range from 0 to just below 360: -80 becomes 280. A tiny negative angle
// can round up to 360 itself, which the last test turns into 0.
float WithinTurn(float degrees) {
    const float t = degrees - 360.0f * std::floor(degrees / 360.0f);
    return t >= 360.0f ? 0.0f : t;
}

}  // namespace

std::vector<glm::vec2> UIGradientThreeColor::SortPoints(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(), ByAngle);
    return sorted;
}

glm::vec2 UIGradientThreeColor::AngleToDirection(float angle) {
    const float a = angle * kDegToRad;
    return Normalized({std::cos(a), std::sin(a)});
}

// A segment lies in the square exactly when its bounding box does; ends on the border count as
// inside.
bool UIGradientThreeColor::IsInSquareRange(const engine::Rect& square, const Line& line) {
    return square.xMax() >= line.xMax() && square.xMin() <= line.xMin() && square.yMax() >= line.yMax() &&
           square.yMin() <= line.yMin();
}

bool UIGradientThreeColor::TryCalculateCutLines(glm::vec2 start, glm::vec2 end, std::vector<Line>& lines) const {
    lines.clear();
    // At multiples of 90 the corner parallels are the square's own edges, and for a diagonal they
    // are the line itself or touch a single corner, so there is nothing to add.
    if (std::fmod(angle, 45.0f) == 0.0f) return false;
    // Read within one turn: a steep line given as -80 degrees must shift sideways as at 280, or the
    // candidates are the middle line itself and the corner parallels are lost.
    const float turn = WithinTurn(angle);
    const bool sideways = (turn > 45.0f && turn < 135.0f) || (turn > 225.0f && turn < 315.0f);
    // A flat line ends on the left and right sides, so a vertical shift keeps its ends there; a
    // steep one ends on top and bottom and is shifted sideways.
    const glm::vec2 u = sideways ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f);
    const float a = glm::dot(start, u);
    const float b = glm::dot(end, u);
    // Each shift puts one end on a corner. For start (1, 0.5) and end (-1, -0.5) the shifts are
    // 0.5, -1.5, 1.5 and -0.5: the first gives (1, 1) to (-1, 0), the last (1, 0) to (-1, -1), and
    // the other two leave the square.
    for (const float shift : {1.0f - a, -1.0f - a, 1.0f - b, -1.0f - b}) {
        const Line line{start + shift * u, end + shift * u};
        if (IsInSquareRange(Square, line)) lines.push_back(line);
    }
    return !lines.empty();
}

// Expresses a border point as a share of the way between two corners, numbered 0 to 3 clockwise
// from the bottom left. (1, 0.5) is on the right edge, which runs down from corner 2 to 3, so
// process is (0.5 - 1) / (-1 - 1) = 0.25. The point must lie on the border, as the last branch
// takes everything the others refuse.
void UIGradientThreeColor::CalculateEdgeRemapProcess(glm::vec2 p, const engine::Rect& square, int& startIndex, int& endIndex,
                                                     float& process) {
    constexpr float kTolerance = 1e-4f;
    if (std::abs(p.x - square.xMin()) < kTolerance) {
        startIndex = 0, endIndex = 1;
        process = ClampedInverseLerp(square.yMin(), square.yMax(), p.y);
    } else if (std::abs(p.y - square.yMax()) < kTolerance) {
        startIndex = 1, endIndex = 2;
        process = ClampedInverseLerp(square.xMin(), square.xMax(), p.x);
    } else if (std::abs(p.x - square.xMax()) < kTolerance) {
        startIndex = 2, endIndex = 3;
        process = ClampedInverseLerp(square.yMax(), square.yMin(), p.y);
    } else {
        startIndex = 3, endIndex = 0;
        process = ClampedInverseLerp(square.xMax(), square.xMin(), p.x);
    }
}

// Blends two corner vertices by the edge share, then multiplies in the gradient colour for the
// point's distance from the middle line.
engine::UIVertex UIGradientThreeColor::RemapToUIVertex(const Remap2DTo3DPoint& point, const std::vector<engine::UIVertex>& vertices,
                                                       float minOffset, float maxOffset) const {
    const engine::UIVertex& s = vertices.at(static_cast<std::size_t>(point.RemapStartIndex));
    const engine::UIVertex& e = vertices.at(static_cast<std::size_t>(point.RemapEndIndex));
    const float p = std::clamp(point.RemapProcess, 0.0f, 1.0f);
    engine::UIVertex v;
    v.normal = glm::vec3(0.0f);
    v.tangent = glm::vec4(0.0f);
    v.position = s.position + p * (e.position - s.position);
    v.uv0 = s.uv0 + p * (e.uv0 - s.uv0);
    const glm::vec4 sc = engine::UIVertex::FromColor32(s.color);
    const glm::vec4 c = sc + p * (engine::UIVertex::FromColor32(e.color) - sc);

    const float o = point.ProjectionOffset;
    // Offsets right of the line are negative, and dividing by the negative minimum makes the share
    // positive again. With a maximum of 1.342, an offset of 0.447 goes a third of the way to
    // TopColor.
    const float divisor = o >= 0.0f ? maxOffset : minOffset;
    const glm::vec4 target = o >= 0.0f ? TopColor : BottomColor;
    float t = divisor == 0.0f ? 0.0f : o / divisor;
    // The negated test also turns a NaN share into 0.
    if (!(t > 0.0f)) t = 0.0f;
    t = std::min(t, 1.0f);
    const glm::vec4 g = MiddleColor + t * (target - MiddleColor);
    v.color = engine::UIVertex::ToColor32(c * g);
    return v;
}

void UIGradientThreeColor::ModifyMesh(engine::VertexHelper& mesh) {
    if (mesh.currentVertCount() == 0) return;
    engine::Graphic* g = graphic();
    // Without a graphic the rebuild still runs, with a default rectangle and white as the base
    // colour.
    _rect = g ? g->GetPixelAdjustedRect() : engine::Rect{};
    _remap2DTo3D.clear();
    _intersection2DPoints.clear();

    // The angle is measured in the square, so 45 degrees runs from corner to corner whatever the
    // rectangle's proportions.
    const glm::vec2 d = AngleToDirection(angle);
    glm::vec2 a = Math2DExtension::IntersectionWithRayFromCenter(Square, 2.0f * d);
    glm::vec2 b = Math2DExtension::IntersectionWithRayFromCenter(Square, -2.0f * d);
    // Exactly through the corners, where rounding of the ray could land a hair beside them.
    const float turn = WithinTurn(angle);
    if (Approximately(turn, 45.0f)) {
        a = {1, 1}, b = {-1, -1};
    } else if (Approximately(turn, 225.0f)) {
        a = {-1, -1}, b = {1, 1};
    } else if (Approximately(turn, 135.0f)) {
        a = {-1, 1}, b = {1, -1};
    } else if (Approximately(turn, 315.0f)) {
        a = {1, -1}, b = {-1, 1};
    }
    // These two go in first: after the four corners they become records 4 and 5, from which the
    // centre is computed.
    _intersection2DPoints.push_back(a);
    _intersection2DPoints.push_back(b);
    // The left normal of the direction from b to a. At angle 0 it is (0, 1), which puts TopColor
    // at the top; swapping a and b would swap the side colours.
    const glm::vec2 n = Normalized({-(a.y - b.y), a.x - b.x});

    std::vector<Line> lines;
    TryCalculateCutLines(a, b, lines);
    // On the square's border, equal absolute coordinates occur only at corners, and the corners
    // get records of their own.
    const auto isCorner = [](glm::vec2 p) { return Approximately(std::abs(p.x), std::abs(p.y)); };
    for (const Line& line : lines) {
        if (!isCorner(line.Start)) _intersection2DPoints.push_back(line.Start);
        if (!isCorner(line.End)) _intersection2DPoints.push_back(line.End);
    }

    const glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // Corner i begins edge i with share 0, so it lands exactly on base vertex i.
    for (int i = 0; i < 4; ++i) _remap2DTo3D.push_back({i, corners[i], i, (i + 1) % 4, 0.0f, CalculateProjectOffset(n, corners[i])});
    for (const glm::vec2 p : _intersection2DPoints) {
        Remap2DTo3DPoint r;
        r.Index = static_cast<int>(_remap2DTo3D.size());
        r.Point2D = p;
        CalculateEdgeRemapProcess(p, Square, r.RemapStartIndex, r.RemapEndIndex, r.RemapProcess);
        r.ProjectionOffset = CalculateProjectOffset(n, p);
        _remap2DTo3D.push_back(r);
    }
    float minOffset = _remap2DTo3D.front().ProjectionOffset;
    float maxOffset = minOffset;
    for (const Remap2DTo3DPoint& r : _remap2DTo3D) {
        minOffset = std::min(minOffset, r.ProjectionOffset);
        maxOffset = std::max(maxOffset, r.ProjectionOffset);
    }

    const glm::u8vec4 color = engine::UIVertex::ToColor32(g ? g->color() : glm::vec4(1.0f));
    std::vector<engine::UIVertex> base(4);
    const glm::vec3 positions[4] = {
        {_rect.xMin(), _rect.yMin(), 0}, {_rect.xMin(), _rect.yMax(), 0}, {_rect.xMax(), _rect.yMax(), 0}, {_rect.xMax(), _rect.yMin(), 0}};
    const glm::vec4 uvs[4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        base[static_cast<std::size_t>(i)] = engine::UIVertex{};
        base[static_cast<std::size_t>(i)].normal = glm::vec3(0.0f);
        base[static_cast<std::size_t>(i)].tangent = glm::vec4(0.0f);
        base[static_cast<std::size_t>(i)].position = positions[i];
        base[static_cast<std::size_t>(i)].color = color;
        base[static_cast<std::size_t>(i)].uv0 = uvs[i];
    }

    _vertexData.clear();
    for (const Remap2DTo3DPoint& r : _remap2DTo3D)
        _vertexData.push_back({RemapToUIVertex(r, base, minOffset, maxOffset), static_cast<int>(_vertexData.size()), r});

    std::vector<int> order(_vertexData.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices instead of records leaves the axis points at positions 4 and 5.
    std::stable_sort(order.begin(), order.end(), [this](int x, int y) {
        return ByAngle(_vertexData[static_cast<std::size_t>(x)].RemapData.Point2D,
                       _vertexData[static_cast<std::size_t>(y)].RemapData.Point2D);
    });

    // The centre: halfway between the two axis points, which lie opposite each other.
    const engine::UIVertex& va = _vertexData.at(4).Vertex;
    const engine::UIVertex& vb = _vertexData.at(5).Vertex;
    engine::UIVertex centre;
    centre.normal = glm::vec3(0.0f);
    centre.tangent = glm::vec4(0.0f);
    centre.position = (va.position + vb.position) * 0.5f;
    centre.uv0 = (va.uv0 + vb.uv0) * 0.5f;
    centre.color = engine::UIVertex::ToColor32(
        (engine::UIVertex::FromColor32(va.color) + engine::UIVertex::FromColor32(vb.color)) * 0.5f);

    _uiVertices.clear();
    for (const VertexData& v : _vertexData) _uiVertices.push_back(v.Vertex);
    _uiVertices.push_back(centre);
    const int n2 = static_cast<int>(_vertexData.size());
    _triangle.clear();
    // The centre was pushed last, so its index is n2, and the modulo joins the last point to the
    // first. With both axis points in the ring no triangle crosses the middle line. On a diagonal
    // they coincide with corners, which yields triangles without area.
    for (int i = 0; i < n2; ++i) {
        _triangle.push_back(n2);
        _triangle.push_back(order[static_cast<std::size_t>(i)]);
        _triangle.push_back(order[static_cast<std::size_t>((i + 1) % n2)]);
    }
    mesh.Clear();
    mesh.AddUIVertexStream(_uiVertices, _triangle);
}

void UIGradientThreeColor::Register() {
    engine::RegisterComponent<UIGradientThreeColor>("UIGradientThreeColor")
        .Field("angle", &UIGradientThreeColor::angle)
        .Field("TopColor", &UIGradientThreeColor::TopColor)
        .Field("MiddleColor", &UIGradientThreeColor::MiddleColor)
        .Field("BottomColor", &UIGradientThreeColor::BottomColor);
}

}  // namespace MorvaneUI
