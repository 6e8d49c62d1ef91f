#pragma once
// 2D geometry of the runner side, angles in radians. Not the framework's MorvaneUtils::Math2D.
#include <glm/glm.hpp>

class Math2D {
public:
    Math2D() = delete;

    // Counter-clockwise by a radians, in double precision.
    static void rotate(double& x, double& y, double a);
    static void rotatef(float& x, float& y, float a);
    static glm::dvec3 rotated(double x, double y, double a);
    static glm::vec3 rotatedf(float x, float y, float a);
    // The angle at reference between p1 and p2, in degrees, by the law of cosines (unclamped).
    static float angleBetweenPoints(glm::vec2 reference, glm::vec2 p1, glm::vec2 p2);
    static bool isBetween(float x0, float x, float x1) { return x0 <= x && x <= x1; }
    // Segment (x0, y0)-(x1, y1) against (a0, b0)-(a1, b1); a positive edge ignores crossings closer
    // than that fraction to any segment end.
    static bool findIntersection_LineSegments(float x0, float y0, float x1, float y1, float a0, float b0, float a1,
                                              float b1, glm::vec2& P, float edge);
    // With minInside 0: inside or on an edge of the counter-clockwise triangle A, B, C.
    static bool PointInsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P, float minInside);
    static float PointDistanceFromAngledLine(float lineAngleRadians, float pointX, float pointY);
    static float PointDistanceFromLine(float lineSlopeX, float lineSlopeY, float pointX, float pointY);
};
