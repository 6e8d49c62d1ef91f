/*
 * Supplies the arithmetic that turns an angle and a rectangle into gradient shares. UIGradient
 * calls RotationDir, then CompensateAspectRatio if wanted, and passes the direction to
 * LocalPositionMatrix. The functions keep no state.
 */
#include "ui/effects/UIGradientUtils.h"

#include <cmath>

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

const std::array<glm::vec2, 4> UIGradientUtils::VerticePositions = {glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};

glm::vec2 UIGradientUtils::RotationDir(float angle) {
    const float a = angle * kDegToRad;
    return {std::cos(a), std::sin(a)};
}

// For a 200 by 100 rectangle (0.707, 0.707) becomes (0.354, 0.707), then (0.447, 0.894) at unit
// length. The width must not be 0.
glm::vec2 UIGradientUtils::CompensateAspectRatio(const engine::Rect& rect, glm::vec2 dir) {
    const glm::vec2 v(dir.x * rect.height / rect.width, dir.y);
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(const engine::Rect& rect, glm::vec2 dir) {
    const float c = dir.x;
    const float s = dir.y;
    const float w = rect.width;
    const float h = rect.height;
    const float ax = rect.xMin() / w + 0.5f;
    const float ay = rect.yMin() / h + 0.5f;
    // The constant terms put the rectangle's centre at 0.5 in both rows. With dir (1, 0) the
    // second row reduces to (y - yMin) / h, 0 at the bottom and 1 at the top.
    return {c / w, s / h, -(ax * c - ay * s - 0.5f), s / w, c / h, -(ax * s + ay * c - 0.5f)};
}

float UIGradientUtils::InverseLerp(float a, float b, float v) { return a == b ? 0.0f : (v - a) / (b - a); }

glm::vec4 UIGradientUtils::Bilerp(glm::vec4 a1, glm::vec4 a2, glm::vec4 b1, glm::vec4 b2, glm::vec2 t) {
    const glm::vec4 x = a1 + t.x * (a2 - a1);
    const glm::vec4 y = b1 + t.x * (b2 - b1);
    return x + t.y * (y - x);
}

void UIGradientUtils::Lerp(const engine::UIVertex& a, const engine::UIVertex& b, float t, engine::UIVertex& c) {
    const auto xyz = [t](glm::vec4 p, glm::vec4 q) { return glm::vec4(glm::vec3(p) + t * (glm::vec3(q) - glm::vec3(p)), 0.0f); };
    c.position = a.position + t * (b.position - a.position);
    c.normal = a.normal + t * (b.normal - a.normal);
    c.tangent = xyz(a.tangent, b.tangent);
    c.uv0 = xyz(a.uv0, b.uv0);
    c.uv1 = xyz(a.uv1, b.uv1);
    for (int i = 0; i < 4; ++i) {
        // Going from 200 to 100 at t = 0.333 gives 166.7, stored as 166.
        const float v = a.color[i] + t * (static_cast<float>(b.color[i]) - a.color[i]);
        c.color[i] = static_cast<std::uint8_t>(static_cast<int>(v));
    }
}
