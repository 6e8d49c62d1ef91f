#pragma once
// The arithmetic of UIGradient: directions, the matrix from rectangle positions to gradient
// shares, and interpolation of colours and vertices. Deliberately outside the framework's namespace.
#include <array>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/VertexHelper.h"

class UIGradientUtils {
public:
    struct Matrix2x3 {
        float m00 = 0.0f, m01 = 0.0f, m02 = 0.0f;
        float m10 = 0.0f, m11 = 0.0f, m12 = 0.0f;
        // Note the minus in the first row: the rotation runs the other way on x.
        glm::vec2 operator*(glm::vec2 v) const { return {m00 * v.x - m01 * v.y + m02, m10 * v.x + m11 * v.y + m12}; }
    };

    static const std::array<glm::vec2, 4> VerticePositions;

    static glm::vec2 RotationDir(float angle);
    static glm::vec2 CompensateAspectRatio(const engine::Rect& rect, glm::vec2 dir);
    static Matrix2x3 LocalPositionMatrix(const engine::Rect& rect, glm::vec2 dir);
    // Not clamped; 0 when a equals b.
    static float InverseLerp(float a, float b, float v);
    static glm::vec4 Bilerp(glm::vec4 a1, glm::vec4 a2, glm::vec4 b1, glm::vec4 b2, glm::vec2 t);
    // c's position, normal, tangent and first two texture sets from a to b by t (fourth components of
    // tangent and texture sets 0), colour bytes truncated; the other texture sets of c stay.
    static void Lerp(const engine::UIVertex& a, const engine::UIVertex& b, float t, engine::UIVertex& c);
};
