#pragma once
// A three-colour banded gradient: the graphic's rectangle is rebuilt as a fan of triangles around its
// centre, with extra boundary vertices where the colour changes slope, so the colour runs linearly
// from MiddleColor on the line through the centre at `angle` degrees to TopColor on its left side
// and BottomColor on its right. The graphic's own geometry is dropped (an empty mesh is left alone).
// Geometry is worked out in the square (-1, -1)..(1, 1) standing for the rectangle.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Rect.h"
#include "engine/ui/VertexHelper.h"

namespace MorvaneUI {

class UIGradientThreeColor : public engine::BaseMeshEffect {
public:
    struct Line {
        glm::vec2 Start{0.0f};
        glm::vec2 End{0.0f};
        float xMin() const { return glm::min(Start.x, End.x); }
        float xMax() const { return glm::max(Start.x, End.x); }
        float yMin() const { return glm::min(Start.y, End.y); }
        float yMax() const { return glm::max(Start.y, End.y); }
    };

    struct Remap2DTo3DPoint {
        int Index = 0;
        glm::vec2 Point2D{0.0f};
        int RemapStartIndex = 0;
        int RemapEndIndex = 0;
        float RemapProcess = 0.0f;
        float ProjectionOffset = 0.0f;
    };

    struct VertexData {
        engine::UIVertex Vertex;
        int Index = 0;
        Remap2DTo3DPoint RemapData;
    };

    static const engine::Rect Square;

    float angle = 0.0f;
    glm::vec4 TopColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 MiddleColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 BottomColor{0.0f, 0.0f, 1.0f, 1.0f};

    void ModifyMesh(engine::VertexHelper& mesh) override;

    static glm::vec2 AngleToDirection(float angle);
    // The parallels of the middle line start..end through the square's corners that stay inside it;
    // false (and none) when the angle is a multiple of 45 degrees.
    bool TryCalculateCutLines(glm::vec2 start, glm::vec2 end, std::vector<Line>& lines) const;
    static bool IsInSquareRange(const engine::Rect& square, const Line& line);
    static void CalculateEdgeRemapProcess(glm::vec2 point, const engine::Rect& square, int& startIndex, int& endIndex,
                                          float& process);
    static float CalculateProjectOffset(glm::vec2 dir, glm::vec2 check) { return glm::dot(dir, check); }
    engine::UIVertex RemapToUIVertex(const Remap2DTo3DPoint& point, const std::vector<engine::UIVertex>& vertices,
                                     float minOffset, float maxOffset) const;
    // The line with both ends shifted by `offset`.
    static Line MoveLineTo(const Line& line, glm::vec2 offset) { return {line.Start + offset, line.End + offset}; }
    // The points in the fan's order: by signed angle from +x, from just above -180 to 180 degrees;
    // equal angles keep their order.
    static std::vector<glm::vec2> SortPoints(const std::vector<glm::vec2>& points);

    // The last rebuild's boundary points (axis points, then cut-line ends) and its output.
    const std::vector<glm::vec2>& intersectionPoints() const { return _intersection2DPoints; }
    const std::vector<Remap2DTo3DPoint>& remapPoints() const { return _remap2DTo3D; }
    const std::vector<engine::UIVertex>& uiVertices() const { return _uiVertices; }
    const std::vector<int>& triangles() const { return _triangle; }

    static void Register();

private:
    std::vector<glm::vec2> _intersection2DPoints;
    std::vector<Remap2DTo3DPoint> _remap2DTo3D;
    std::vector<engine::UIVertex> _uiVertices;
    std::vector<VertexData> _vertexData;
    std::vector<int> _triangle;
    engine::Rect _rect;
};

}  // namespace MorvaneUI
