/*
 * Plane geometry on float vectors: rotation, the direction between two vectors, segment crossings
 * and a triangle test. The Line overloads of CalculateIntersection end in the one that takes four
 * points, so its rules for parallel lines and end points hold for them too.
 */
#include "framework/utils/Math2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MorvaneUtils {

namespace {

// Takes the bounds in either order, since a segment may run right to left or downwards.
bool Between(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// Twice the signed area of triangle p, q, r: the sign tells on which side of the line through q
// and r the point p lies, and 0 means on it.
float Sign(glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (p.x - r.x) * (q.y - r.y) - (q.x - r.x) * (p.y - r.y); }

}  // namespace

glm::vec2 Math2D::Rotate(glm::vec2 vector, float angle) {
    const float radians = angle * 0.017453292f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

// The longer input pulls the result towards itself: (3,0) and (0,1) give about (0.95, 0.32). Only
// inputs of equal length give the bisector.
glm::vec2 Math2D::GetMiddleDirection(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 sum = from + to;
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    return length > 0.00001f ? sum / length : glm::vec2(0.0f);
}

bool Math2D::CalculateIntersection(glm::vec2 line1Start, glm::vec2 line1End, glm::vec2 line2Start, glm::vec2 line2End,
                                   glm::vec2& intersectPoint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    intersectPoint = {nan, nan};
    const float x1 = line1Start.x, y1 = line1Start.y, x2 = line1End.x, y2 = line1End.y;
    const float x3 = line2Start.x, y3 = line2Start.y, x4 = line2End.x, y4 = line2End.y;
    const float den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (den == 0.0f) return false;
    const float b = x1 * y2 - y1 * x2;
    const float c = x3 * y4 - y3 * x4;
    // The point where the endless lines meet, which may lie outside both segments, hence the range
    // checks below. For (0,0)-(2,2) and (0,2)-(2,0), den is -8, b is 0 and c is -4, giving (1,1).
    const float px = (b * (x3 - x4) - (x1 - x2) * c) / den;
    const float py = (b * (y3 - y4) - (y1 - y2) * c) / den;
    if (!Between(px, x1, x2) || !Between(px, x3, x4) || !Between(py, y1, y2) || !Between(py, y3, y4)) return false;
    intersectPoint = {px, py};
    return true;
}

bool Math2D::CalculateIntersection(const Line& line, const Line& line2, glm::vec2& point) {
    return CalculateIntersection(line.Start, line.End, line2.Start, line2.End, point);
}

std::vector<glm::vec2> Math2D::CalculateIntersection(const Line& line, const std::vector<Line>& lines) {
    std::vector<glm::vec2> points;
    for (const Line& other : lines) {
        glm::vec2 point;
        if (CalculateIntersection(line, other, point)) points.push_back(point);
    }
    return points;
}

bool Math2D::PointInTriangle(glm::vec2 pt, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d1 = Sign(pt, a, b), d2 = Sign(pt, b, c), d3 = Sign(pt, c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Mixed signs put the point outside some edge. Zeros count for neither side, which is what
    // lets points on an edge pass.
    return !(negative && positive);
}

}  // namespace MorvaneUtils
