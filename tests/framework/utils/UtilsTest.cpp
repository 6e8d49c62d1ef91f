// The framework's small utilities: the missile curve, 2D math, the convex hull, the operation
// timer's log line and the frame-rate counter's label.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/utils/BezierUtils.h"
#include "framework/utils/ConvexHull.h"
#include "framework/utils/FPSRenderer.h"
#include "framework/utils/Math2D.h"
#include "framework/utils/OperationTimer.h"
#include "tests/framework/support/FrameworkTestSupport.h"

namespace {

using MorvaneUtils::Line;
using MorvaneUtils::Math2D;

// The tolerance applies to each component on its own. It is there for results that pass through a
// rotation or a square root, where an exact comparison would fail on rounding.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(BezierUtils, EndsGiveTheEndPointsAndTheTangentsTowardTheControlPoint) {
    const glm::vec3 start(0, 0, 0), control(1, 2, 0), end(4, 0, 2);
    glm::vec3 point, direction;
    MorvaneUtils::BezierUtils::MissileBezierCurve(start, control, end, 0.0f, point, direction);
    // The exact comparisons here hold because the inputs are small whole numbers. At 0 the tangent
    // is twice the step from start to control, (2, 4, 0). At 1 it is twice the step from control
    // to end, (6, -4, 4).
    EXPECT_EQ(point, start);
    EXPECT_EQ(direction, 2.0f * (control - start));
    MorvaneUtils::BezierUtils::MissileBezierCurve(start, control, end, 1.0f, point, direction);
    EXPECT_EQ(point, end);
    EXPECT_EQ(direction, 2.0f * (end - control));
    MorvaneUtils::BezierUtils::MissileBezierCurve(start, control, end, 0.5f, point, direction);
    // Halfway, the weights are 1/4, 1/2 and 1/4: x is 0.5 * 1 + 0.25 * 4 = 1.5, y is 0.5 * 2 = 1
    // and z is 0.25 * 2 = 0.5.
    EXPECT_EQ(point, glm::vec3(1.5f, 1.0f, 0.5f));
}

TEST(Math2D, RotationMiddleDirectionAndMatrix) {
    // Angles are in degrees, and a positive one turns from +x toward +y.
    ExpectNear(Math2D::Rotate({1, 0}, 90), {0, 1});
    ExpectNear(Math2D::Rotate({0, 2}, -90), {2, 0});
    // Opposite directions add up to zero, which has no length to normalise by, so the expected
    // answer is the zero vector and not NaN.
    EXPECT_EQ(Math2D::GetMiddleDirection({1, 0}, {-1, 0}), glm::vec2(0, 0));
    ExpectNear(Math2D::GetMiddleDirection({1, 0}, {0, 1}), {std::sqrt(0.5f), std::sqrt(0.5f)});
    // The arguments are read row by row: (1 + 2, 3 + 4) = (3, 7). Taken column by column they
    // would give (4, 6).
    EXPECT_EQ(Math2D::Matrix2x2(1, 2, 3, 4) * glm::vec2(1, 1), glm::vec2(3, 7));
}

TEST(Math2D, SegmentIntersections) {
    struct Case {
        const char* name;
        Line a, b;
        bool crosses;
        glm::vec2 at;
    };
    // A shared end point counts as a crossing. Overlapping collinear segments do not, since they
    // have no single point to return.
    const Case cases[] = {
        {"vertical across horizontal", {{2, -1}, {2, 3}}, {{0, 1}, {5, 1}}, true, {2, 1}},
        {"touching at an end", {{0, 0}, {1, 1}}, {{1, 1}, {2, 0}}, true, {1, 1}},
        {"parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false, {}},
        {"collinear overlapping", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, false, {}},
        {"lines cross beyond the segments", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec2 point;
        EXPECT_EQ(Math2D::CalculateIntersection(c.a, c.b, point), c.crosses);
        if (c.crosses) {
            ExpectNear(point, c.at);
        } else {
            // On a miss the output point is set to NaN in both components, so it can't be mistaken
            // for a real position.
            EXPECT_TRUE(std::isnan(point.x) && std::isnan(point.y));
        }
    }
    const auto points = Math2D::CalculateIntersection(Line({0, 0}, {10, 0}),
                                                      {Line({3, -1}, {3, 1}), Line({0, 5}, {1, 5}), Line({7, 1}, {7, -1})});
    // Misses are left out of the list instead of being stored as NaN: the middle line is parallel
    // to the first argument, so three lines give two points.
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0], {3, 0});
    ExpectNear(points[1], {7, 0});
}

TEST(Math2D, PointInTriangleCountsEdgesWhateverTheWinding) {
    const glm::vec2 a(0, 0), b(4, 0), c(0, 4);
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise);
        // Swapping b and c reverses the winding of the same triangle, so both passes must give the
        // same answers. (2, 0) lies on the bottom edge and (2, 2) on the slanted one, where x + y
        // = 4.
        auto inside = [&](glm::vec2 p) { return clockwise ? Math2D::PointInTriangle(p, a, c, b) : Math2D::PointInTriangle(p, a, b, c); };
        EXPECT_TRUE(inside({1, 1}));
        EXPECT_TRUE(inside({2, 0}));
        EXPECT_TRUE(inside({2, 2}));
        EXPECT_FALSE(inside({3, 3}));
        EXPECT_FALSE(inside({-0.1f, 1}));
    }
}

TEST(ConvexHull, HullRunsClockwiseFromTheLeftMostPointWithoutInnerOrCollinearPoints) {
    // (1, 1) is inside the square, while (1, 0) and (1, 2) lie on its edges. All three must go,
    // which leaves the four corners. (0, 0) and (0, 2) tie for left-most, and the lower one comes
    // first.
    std::vector<glm::vec2> points = {{1, 1}, {2, 2}, {0, 2}, {2, 0}, {0, 0}, {1, 0}, {1, 2}};
    const std::vector<glm::vec2> given = points;
    auto hull = MorvaneUtils::ConvexHull::ComputeConvexHull(points, false);
    EXPECT_EQ(points, given) << "sorted a copy";
    const std::deque<glm::vec2> expected = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    EXPECT_EQ(hull, expected);

    // With true the caller's own vector is reordered. (2, 2) at the back, and not (2, 0), shows
    // that points with equal x are ordered by rising y.
    MorvaneUtils::ConvexHull::ComputeConvexHull(points, true);
    EXPECT_EQ(points.front(), glm::vec2(0, 0));
    EXPECT_EQ(points.back(), glm::vec2(2, 2));

    std::vector<glm::vec2> none;
    EXPECT_TRUE(MorvaneUtils::ConvexHull::ComputeConvexHull(none).empty());
    std::vector<glm::vec2> triangle = {{0, 0}, {4, 0}, {2, 3}};
    EXPECT_EQ(MorvaneUtils::ConvexHull::ComputeConvexHull(triangle).size(), 3u);
}

TEST(OperationTimer, LogsTheTimeCollectionsAndTagOnce) {
    frameworktest::LogRecorder log;
    // Only the difference between two readings matters, so the static counter may start anywhere.
    // One step of 125,000 ticks is the 12.5 ms expected in the text.
    engine::Stopwatch::SetTimeSource([] {
        static std::int64_t tick = 0;
        return tick += 125'000;  // 12.5 ms a reading
    });
    {
        MorvaneUtils::OperationTimer timer("build level");
        // The destructor still runs at the closing brace after this explicit call, and it must not
        // log a second line.
        timer.Dispose();
    }
    engine::Stopwatch::SetTimeSource({});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Time=12.5 ms;  GC times=0;  Tag:build level");
}

class FPSRendererFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Loop::ResetForTests(); }
    void TearDown() override {
        engine::Screen::ResetForTests();
        // A test may have installed a lambda that refers to its own local variable, so the clock
        // has to be removed before anything reads it again.
        engine::Time::SetWallClock({});
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
};

TEST_F(FPSRendererFixture, LabelHeightFollowsTheScreen) {
    struct Case {
        int width, height;
        float rectHeight;
        int fontSize;
    };
    // The label takes 0.05 of a height of 480 or 1080, 0.03 of 1920 and 0.02 of 8000. The font
    // size is that height as a whole number: 1920 * 0.03 = 57.6 becomes 58.
    const Case cases[] = {{1080, 1920, 57.6f, 58}, {1920, 1080, 54.0f, 54}, {320, 480, 24.0f, 24}, {4000, 8000, 160.0f, 160}};
    MorvaneUtils::FPSRenderer* fps = MorvaneUtils::FPSRenderer::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetSize(c.width, c.height, 0);
        fps->Rebuild();
        EXPECT_FLOAT_EQ(fps->_rect.height, c.rectHeight);
        EXPECT_EQ(fps->_style.fontSize, c.fontSize);
        EXPECT_FLOAT_EQ(fps->_rect.x, 20.0f);
        EXPECT_FLOAT_EQ(fps->_rect.y, 10.0f);
        EXPECT_FLOAT_EQ(fps->_rect.width, static_cast<float>(c.width));
    }
    EXPECT_EQ(fps->_style.color[1], 1.0f);
}

TEST_F(FPSRendererFixture, RateIsCountedOnceTheDelayHasPassed) {
    double now = 1000.0;
    // The lambda reads the local by reference, so adding 0.03 to it is all that moves time forward
    // between updates.
    engine::Time::SetWallClock([&now] { return now; });
    MorvaneUtils::FPSRenderer* fps = MorvaneUtils::FPSRenderer::Instance();
    for (int frame = 0; frame < 40; ++frame) {
        now += 0.03;
        fps->Update();
        if (frame == 32) {
            EXPECT_EQ(fps->FrameNum, 0) << "0.99 s is not yet more than the delay";
        }
    }
    // Counted at the 34th frame (1.02 s) as ceil(34 / 1.02) = 34; six frames since.
    EXPECT_EQ(fps->FrameNum, 34);
    EXPECT_EQ(fps->FrameCounter, 6);
    EXPECT_EQ(fps->LabelText(), "FPS 34");
}

TEST_F(FPSRendererFixture, TheLabelIsDrawnInTheGuiPass) {
    engine::RenderModule::ResetForTests();
    engine::RenderModule::Install();
    engine::Screen::SetSize(1920, 1080, 0);
    MorvaneUtils::FPSRenderer* fps = MorvaneUtils::FPSRenderer::Instance();
    fps->Rebuild();
    // The rate is set by hand, so the test depends on the drawing alone and not on a second of
    // counting.
    fps->FrameNum = 59;
    engine::Loop::RunFrame();
    const auto labels = engine::RenderModule::nullBackend()->CommandsOf(engine::RenderCommand::Kind::GuiLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "FPS 59");
    EXPECT_EQ(labels[0].rect, (engine::Rect{20.0f, 10.0f, 1920.0f, 54.0f}));
    EXPECT_EQ(labels[0].fontSize, 54);
    EXPECT_EQ(labels[0].color, engine::Color(0, 1, 0, 1)) << "green text";
    engine::RenderModule::ResetForTests();
}

}  // namespace
