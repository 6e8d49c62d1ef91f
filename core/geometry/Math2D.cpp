/*
 * Rotates points about the origin, intersects segments, and measures angles and distances to lines
 * through the origin, all without stored state.
 */
#include "core/geometry/Math2D.h"

#include <cmath>

namespace {
float Cross(glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; }
}  // namespace

void Math2D::rotate(double& x, double& y, double a) {
    const double c = std::cos(a), s = std::sin(a);
    // Both results need the old x, so the new one waits in nx until y is written.
    const double nx = c * x - s * y;
    y = s * x + c * y;
    x = nx;
}

void Math2D::rotatef(float& x, float& y, float a) {
    const float c = std::cos(a), s = std::sin(a);
    const float nx = c * x - s * y;
    y = s * x + c * y;
    x = nx;
}

glm::dvec3 Math2D::rotated(double x, double y, double a) {
    rotate(x, y, a);
    return {x, y, 0.0};
}

glm::vec3 Math2D::rotatedf(float x, float y, float a) {
    rotatef(x, y, a);
    return {x, y, 0.0f};
}

float Math2D::angleBetweenPoints(glm::vec2 reference, glm::vec2 p1, glm::vec2 p2) {
    const float a = glm::distance(reference, p1);
    const float b = glm::distance(reference, p2);
    const float c = glm::distance(p1, p2);
    // With p1 and p2 at distances 3 and 4 and 5 apart, 9 + 16 - 25 is 0 and the angle is 90.
    return std::acos((a * a + b * b - c * c) / (2.0f * a * b)) * 57.29578f;
}

bool Math2D::findIntersection_LineSegments(float x0, float y0, float x1, float y1, float a0, float b0, float a1,
                                           float b1, glm::vec2& P, float edge) {
    const float d = (x0 - x1) * (b0 - b1) - (y0 - y1) * (a0 - a1);
    // Parallel segments report no crossing, even when they overlap; P is left untouched on every
    // false.
    if (d == 0.0f) return false;
    const float t = ((b1 - b0) * x1 + (b0 - y1) * a1 + (y1 - b1) * a0) / d;
    if (t < edge || t > 1.0f - edge) return false;
    const float s = ((a1 - x1) * y0 + (x0 - a1) * y1 + (x1 - x0) * b1) / d;
    if (s < edge || s > 1.0f - edge) return false;
    // t and s run from the end back to the start, hence 1 - t. For (0,0)-(4,0) against
    // (1,-1)-(1,1), d is 8, t 0.75 and s 0.5, so P is (1, 0).
    P = {x0 + (x1 - x0) * (1.0f - t), b0 + (b1 - b0) * (1.0f - s)};
    return true;
}

bool Math2D::PointInsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P, float minInside) {
    // Each cross product is the distance to the edge times the edge's length, so minInside is not
    // a plain distance: 0.5 inside an edge of length 4 gives 2.
    return Cross(B - A, P - A) >= minInside && Cross(C - B, P - B) >= minInside && Cross(A - C, P - C) >= minInside;
}

float Math2D::PointDistanceFromAngledLine(float lineAngleRadians, float pointX, float pointY) {
    const float s = std::sin(lineAngleRadians), c = std::cos(lineAngleRadians);
    return std::fabs(s * pointX - c * pointY) / std::sqrt(s * s + c * c);
}

float Math2D::PointDistanceFromLine(float lineSlopeX, float lineSlopeY, float pointX, float pointY) {
    // The line holds the points where lineSlopeX * x equals lineSlopeY * y: slopes 0 and 1 mean
    // the x axis, and (3, 2) lies 2 away.
    return std::fabs(lineSlopeX * pointX - lineSlopeY * pointY) / std::sqrt(lineSlopeX * lineSlopeX + lineSlopeY * lineSlopeY);
}
