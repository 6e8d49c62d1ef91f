#pragma once
// 2D helpers of the framework (not the runner's global Math2D).
#include <vector>

#include <glm/vec2.hpp>

#include "framework/utils/Line.h"

namespace MorvaneUtils {

class Math2D {
public:
    struct Matrix2x2 {
        float m00 = 0.0f, m01 = 0.0f, m10 = 0.0f, m11 = 0.0f;

        Matrix2x2() = default;
        Matrix2x2(float m00_, float m01_, float m10_, float m11_) : m00(m00_), m01(m01_), m10(m10_), m11(m11_) {}
        glm::vec2 operator*(glm::vec2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
    };

    // Counter-clockwise by `angle` degrees.
    static glm::vec2 Rotate(glm::vec2 vector, float angle);
    // from + to, normalised; zero when they cancel out.
    static glm::vec2 GetMiddleDirection(glm::vec2 from, glm::vec2 to);
    // Where two segments cross (ends included); false, with intersectPoint (NaN, NaN), when they do
    // not or are parallel (collinear ones included).
    static bool CalculateIntersection(glm::vec2 line1Start, glm::vec2 line1End, glm::vec2 line2Start,
                                      glm::vec2 line2End, glm::vec2& intersectPoint);
    static bool CalculateIntersection(const Line& line, const Line& line2, glm::vec2& point);
    // The crossing points of `line` with each of `lines` it crosses, in their order.
    static std::vector<glm::vec2> CalculateIntersection(const Line& line, const std::vector<Line>& lines);
    // Points on an edge count as inside, whatever the winding.
    static bool PointInTriangle(glm::vec2 pt, glm::vec2 a, glm::vec2 b, glm::vec2 c);
};

}  // namespace MorvaneUtils
