/*
 * Checks the 2D and 3D geometry helpers against small cases whose answers can be worked out by
 * hand. The 2D tests pass plain coordinates and cover rotation, segment crossing, triangle
 * membership and distances. The 3D tests cover normals, closest points and a bounds accumulator
 * that must be reset, fed and finished before it is read. Tests share no state, so each can run
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/geometry/Math2D.h"
#include "core/geometry/Math3D.h"

namespace {

constexpr float kPi = 3.14159265358979f;

TEST(Math2D, RotationsTurnCounterClockwise) {
    float x = 1.0f, y = 0.0f;
    Math2D::rotatef(x, y, kPi / 2);
    // The float kPi / 2 is not exactly a quarter turn, so x ends as a tiny remainder instead of 0.
    EXPECT_NEAR(x, 0.0f, 1e-6f);
    EXPECT_NEAR(y, 1.0f, 1e-6f);
    double dx = 0.0, dy = 2.0;
    Math2D::rotate(dx, dy, 3.141592653589793);
    EXPECT_NEAR(dx, 0.0, 1e-12);
    EXPECT_NEAR(dy, -2.0, 1e-12);
    const glm::vec3 r = Math2D::rotatedf(1.0f, 1.0f, -kPi / 2);
    EXPECT_NEAR(r.x, 1.0f, 1e-6f);
    EXPECT_NEAR(r.y, -1.0f, 1e-6f);
    EXPECT_EQ(r.z, 0.0f);
    // The first point is the vertex and the result is in degrees.
    EXPECT_NEAR(Math2D::angleBetweenPoints({0, 0}, {3, 0}, {0, 4}), 90.0f, 1e-4f);
}

TEST(Math2D, SegmentCrossingsHonourTheEdgeFraction) {
    glm::vec2 p(-1.0f);
    EXPECT_TRUE(Math2D::findIntersection_LineSegments(0, 0, 4, 0, 1, -1, 1, 3, p, 0.0f));
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    // The crossing lies a quarter along both segments.
    EXPECT_FALSE(Math2D::findIntersection_LineSegments(0, 0, 4, 0, 1, -1, 1, 3, p, 0.3f));
    // The margin cuts both ends: 0.25 lies within 0.2 to 0.8 but outside 0.3 to 0.7.
    EXPECT_TRUE(Math2D::findIntersection_LineSegments(0, 0, 4, 0, 1, -1, 1, 3, p, 0.2f));
    EXPECT_FALSE(Math2D::findIntersection_LineSegments(0, 0, 4, 0, 0, 1, 4, 1, p, 0.0f));   // parallel
    EXPECT_FALSE(Math2D::findIntersection_LineSegments(0, 0, 4, 0, 6, -1, 6, 3, p, 0.0f));  // beyond the end
}

TEST(Math2D, TrianglesAndLineDistances) {
    const glm::vec2 a(0, 0), b(4, 0), c(0, 4);
    EXPECT_TRUE(Math2D::PointInsideTriangle(a, b, c, {1, 1}, 0.0f));
    EXPECT_TRUE(Math2D::PointInsideTriangle(a, b, c, {2, 0}, 0.0f));  // on an edge
    EXPECT_FALSE(Math2D::PointInsideTriangle(a, b, c, {2, 0}, 0.1f));
    EXPECT_FALSE(Math2D::PointInsideTriangle(a, b, c, {3, 3}, 0.0f));
    EXPECT_FALSE(Math2D::PointInsideTriangle(a, c, b, {1, 1}, 0.0f));  // clockwise: nothing is inside
    EXPECT_TRUE(Math2D::isBetween(1, 1, 2));
    EXPECT_FALSE(Math2D::isBetween(1, 3, 2));

    EXPECT_NEAR(Math2D::PointDistanceFromAngledLine(0.0f, 5.0f, 3.0f), 3.0f, 1e-5f);
    EXPECT_NEAR(Math2D::PointDistanceFromAngledLine(kPi / 2, 5.0f, 3.0f), 5.0f, 1e-5f);
    // The expected values match |a*c - b*d| / length(a, b) for arguments a, b, c, d: 3*4 - 4*3 = 0
    // here, and |0*1 - 2*7| / 2 = 7 below.
    EXPECT_NEAR(Math2D::PointDistanceFromLine(3.0f, 4.0f, 4.0f, 3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Math2D::PointDistanceFromLine(0.0f, 2.0f, 1.0f, 7.0f), 7.0f, 1e-5f);
}

TEST(Math3D, NormalsAndClosestPoints) {
    EXPECT_EQ(Math3D::calcNormal({1, 0, 0}, {0, 1, 0}), glm::vec3(0, 0, 1));
    EXPECT_EQ(Math3D::calcNormal({0, 0, 0}, {2, 0, 0}, {0, 3, 0}), glm::vec3(0, 0, 6));  // not normalised
    // The second argument is a direction, not an end point: the offset (3, 4, -2) projected on x
    // gives 3, added to the start (0, 1, 0).
    EXPECT_EQ(Math3D::GetClosestPointOnLine({0, 1, 0}, {10, 0, 0}, {3, 5, -2}), glm::vec3(3, 1, 0));
    // A zero direction has no line to project on, so the start point comes back.
    EXPECT_EQ(Math3D::GetClosestPointOnLine({0, 1, 0}, {0, 0, 0}, {3, 5, -2}), glm::vec3(0, 1, 0));
}

TEST(Math3D, BoundsGrowOverPointsAndTransformedBoxes) {
    Math3D::BoundsCalculator empty;
    empty.ResetBounds();
    empty.Finish();
    EXPECT_EQ(empty.GetCenter(), glm::vec3(0.0f));
    EXPECT_EQ(empty.GetSize(), glm::vec3(0.0f));

    Math3D::BoundsCalculator bounds;
    bounds.ResetBounds();
    bounds.AddPoint({1, 2, 3});
    bounds.AddPoint({-1, 4, 3});
    bounds.Finish();
    EXPECT_EQ(bounds.GetCenter(), glm::vec3(0, 3, 3));
    EXPECT_EQ(bounds.GetSize(), glm::vec3(2, 2, 0));

    // A unit box moved by 10 on x and scaled 2.
    Math3D::BoundsCalculator boxes;
    boxes.ResetBounds();
    // The scale is applied first, then the move. In the other order the centre would land at x =
    // 20.
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), {10, 0, 0}), glm::vec3(2.0f));
    boxes.AddPointsFromBounds(m, engine::Bounds({0, 0, 0}, {1, 1, 1}));
    boxes.Finish();
    const engine::Bounds result = boxes.GetBounds();
    EXPECT_EQ(result.center, glm::vec3(10, 0, 0));
    EXPECT_EQ(result.size(), glm::vec3(2, 2, 2));
}

}  // namespace
