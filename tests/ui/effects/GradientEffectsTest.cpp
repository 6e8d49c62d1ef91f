// The gradient mesh effects on a 200 x 100 rectangle: the three-colour fan's boundary points and
// colours at the telling angles, the two-colour gradient's direction, and the ray-only graphic.
#include <cmath>

#include "tests/engine/ui/UiTestKit.h"

#include "ui/effects/UIGradient.h"
#include "ui/effects/UIGradientThreeColor.h"
#include "ui/effects/UIGradientUtils.h"
#include "ui/effects/UIRayCast.h"

namespace uitest {
namespace {

using MorvaneUI::UIGradientThreeColor;
using Points = std::vector<glm::vec2>;

// Builds gradient meshes on an image and reads back vertices, colours and triangles. The fixture
// makes a fresh canvas and image for each test; ThreeColor sets the angle and forces a rebuild,
// after which the effect's points and triangles belong to that angle. Mesh positions are local to
// the image's centre, x from -100 to 100 and y from -50 to 50, while the effect's boundary points
// use half the width and height as their unit, so (1, 0) is the vertex (100, 0). The three
// constants are the colours expected at the top, middle and bottom at zero degrees. The last tests
// cover the shared helpers directly.
const glm::u8vec4 kRed{255, 0, 0, 255};
const glm::u8vec4 kGreen{0, 255, 0, 255};
const glm::u8vec4 kBlue{0, 0, 255, 255};

class GradientEffectsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        image = MakeImage(canvas, "Bar", {400, 300}, {200, 100})->GetComponent<Image>();
    }
    // Reuses the effect already on the image, so calling this in a loop changes one gradient and
    // does not stack several on the same mesh.
    UIGradientThreeColor* ThreeColor(float angle) {
        auto* g = image->gameObject()->GetComponent<UIGradientThreeColor>();
        if (!g) g = image->gameObject()->AddComponent<UIGradientThreeColor>();
        g->angle = angle;
        // Reading the mesh after this mark makes the rebuild happen now; otherwise the returned
        // effect could still hold the points of the previous angle.
        image->SetVerticesDirty();
        (void)image->mesh();
        return g;
    }
    // The colour of the output vertex at a rectangle position.
    glm::u8vec4 ColourAt(glm::vec2 position) {
        // Searches by position, with a tolerance of 0.01, because the index of a boundary vertex
        // depends on the angle. A miss fails the test but lets it run on with a zero colour.
        for (const engine::UIVertex& v : image->mesh().vertices())
            if (glm::distance(glm::vec2(v.position), position) < 1e-2f) return v.color;
        ADD_FAILURE() << "no vertex at " << position.x << ", " << position.y;
        return {};
    }
    // The size assertion leaves only this helper, so the calling test continues after a mismatch;
    // it does keep the loop from reading past the shorter list.
    static void ExpectPoints(const Points& actual, const Points& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(actual[i], expected[i], 1e-4f);
    }
    SceneObject* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(GradientEffectsTest, AtZeroDegreesTopMiddleAndBottomColoursBandTheRectangle) {
    UIGradientThreeColor* g = ThreeColor(0.0f);
    ExpectPoints(g->intersectionPoints(), {{1, 0}, {-1, 0}});
    // Four corners, two ends of the middle line and the centre.
    EXPECT_EQ(image->mesh().currentVertCount(), 7);
    for (const glm::vec2 top : {glm::vec2(-100, 50), glm::vec2(100, 50)}) EXPECT_EQ(ColourAt(top), kRed);
    for (const glm::vec2 bottom : {glm::vec2(-100, -50), glm::vec2(100, -50)}) EXPECT_EQ(ColourAt(bottom), kBlue);
    EXPECT_EQ(ColourAt({100, 0}), kGreen);
    EXPECT_EQ(ColourAt({-100, 0}), kGreen);
    EXPECT_EQ(ColourAt({0, 0}), kGreen);  // the centre
    // A fan around the centre, in angular order from the bottom-left corner.
    EXPECT_EQ(image->mesh().indices(), (std::vector<int>{6, 0, 3, 6, 3, 4, 6, 4, 2, 6, 2, 1, 6, 1, 5, 6, 5, 0}));
}

TEST_F(GradientEffectsTest, AtNinetyDegreesTheTopColourIsOnTheLeft) {
    ThreeColor(90.0f);
    EXPECT_EQ(ColourAt({-100, 50}), kRed);
    EXPECT_EQ(ColourAt({-100, -50}), kRed);
    EXPECT_EQ(ColourAt({100, 50}), kBlue);
    // The middle line now stands upright, so the centre of the top edge lies on it.
    EXPECT_EQ(ColourAt({0, 50}), kGreen);
}

TEST_F(GradientEffectsTest, AtThirtyDegreesTheCornerParallelsAddTwoBoundaryPoints) {
    UIGradientThreeColor* g = ThreeColor(30.0f);
    // The middle line rises by tan 30 = 0.57735 per unit and leaves at x = 1 and x = -1. Its
    // parallel through the corner (1, 1) reaches x = -1 at 1 - 2 * 0.57735 = -0.1547; the one
    // through (-1, -1) mirrors that.
    ExpectPoints(g->intersectionPoints(), {{1, 0.57735f}, {-1, -0.57735f}, {-1, -0.1547f}, {1, 0.1547f}});
    float lowest = 0.0f;
    float highest = 0.0f;
    for (const auto& r : g->remapPoints()) {
        lowest = std::min(lowest, r.ProjectionOffset);
        highest = std::max(highest, r.ProjectionOffset);
    }
    // The offset is the signed distance from the middle line: for the corner (-1, 1) it is sin 30
    // + cos 30 = 0.5 + 0.866. The corner (1, 1) gets only 0.366, which is why it is not fully red
    // below.
    EXPECT_NEAR(highest, 1.366f, 1e-3f);
    EXPECT_NEAR(lowest, -1.366f, 1e-3f);
    EXPECT_EQ(ColourAt({-100, 50}), kRed);  // the only vertex of the full top colour
    EXPECT_EQ(ColourAt({100, -50}), kBlue);
    EXPECT_NE(ColourAt({100, 50}), kRed);
    EXPECT_NE(ColourAt({-100, -50}), kBlue);
}

TEST_F(GradientEffectsTest, NoTriangleCrossesTheMiddleLineAtAnyAngle) {
    // Each side of the middle line is coloured linearly, so a triangle is exact only while it stays
    // on one side.
    for (float angle = -360.0f; angle <= 360.0f; angle += 7.5f) {
        SCOPED_TRACE(angle);
        UIGradientThreeColor* g = ThreeColor(angle);
        const auto& r = g->remapPoints();
        const auto& tris = g->triangles();
        // A closed fan has one triangle for each boundary point: six points at zero degrees give
        // 18 indices.
        ASSERT_EQ(tris.size(), 3 * r.size());
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            // Only the two outer corners are compared, since the first index is the centre, which
            // lies on the middle line. Points within 1e-4 of the line may belong to either side.
            const float a = r[static_cast<std::size_t>(tris[t + 1])].ProjectionOffset;
            const float b = r[static_cast<std::size_t>(tris[t + 2])].ProjectionOffset;
            EXPECT_FALSE((a > 1e-4f && b < -1e-4f) || (a < -1e-4f && b > 1e-4f)) << "triangle " << t / 3;
        }
    }
}

TEST_F(GradientEffectsTest, AnAngleOutsideOneTurnBuildsTheSameFanAsWithinIt) {
    for (const float angle : {-80.0f, -30.0f, 400.0f}) {
        SCOPED_TRACE(angle);
        // Floor brings negative angles into the turn as well: -80 becomes 280, -30 becomes 330 and
        // 400 becomes 40. The points are copied because the next call rebuilds the same effect.
        const Points wrapped = ThreeColor(angle - 360.0f * std::floor(angle / 360.0f))->intersectionPoints();
        ExpectPoints(ThreeColor(angle)->intersectionPoints(), wrapped);
    }
}

TEST_F(GradientEffectsTest, TheDiagonalsUseTheCornersAndNoCutLines) {
    struct Case {
        float angle;
        Points axis;
    };
    // In half-size units the diagonal is at 45 degrees whatever the aspect ratio. The middle line
    // ends in two corners, and 225 gives the line of 45 with its ends exchanged.
    const Case cases[] = {{45, {{1, 1}, {-1, -1}}}, {135, {{-1, 1}, {1, -1}}}, {225, {{-1, -1}, {1, 1}}}, {315, {{1, -1}, {-1, 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ExpectPoints(ThreeColor(c.angle)->intersectionPoints(), c.axis);
    }
}

TEST_F(GradientEffectsTest, AnEmptyMeshIsLeftAloneAndAnyOtherIsReplaced) {
    // Alpha 0 here against 4 in the vertices fed in below shows which colour reaches the output.
    image->setColor({1, 1, 1, 0});
    auto* g = image->gameObject()->AddComponent<UIGradientThreeColor>();
    engine::VertexHelper empty;
    // With no vertices there is nothing to recolour, so the effect must neither add a fan nor keep
    // vertices of its own.
    g->ModifyMesh(empty);
    EXPECT_EQ(empty.currentVertCount(), 0);
    EXPECT_TRUE(g->uiVertices().empty());

    engine::VertexHelper sliced;
    for (int i = 0; i < 16; ++i) sliced.AddVert({float(i), 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0});
    g->ModifyMesh(sliced);
    EXPECT_EQ(sliced.currentVertCount(), 7);
    EXPECT_EQ(sliced.vertices()[0].color.w, 0);  // the graphic's colour, not the old vertices'
}

TEST_F(GradientEffectsTest, TheTwoColourGradientRunsAlongItsDirection) {
    auto* g = image->gameObject()->AddComponent<MorvaneUI::UIGradient>();
    g->m_color1 = {1, 1, 1, 1};
    g->m_color2 = {0, 0, 0, 1};
    image->SetVerticesDirty();
    const auto& v = image->mesh().vertices();  // bottom-left, top-left, top-right, bottom-right
    EXPECT_EQ(v[1].color, glm::u8vec4(255));
    EXPECT_EQ(v[0].color, glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(v[1].position, (glm::vec3{-100, 50, 0}));  // geometry stays

    // A quarter turn brings m_color1 to the right side, whereas the three-colour fan has its top
    // colour on the left at the same angle.
    g->m_angle = 90.0f;
    image->SetVerticesDirty();
    EXPECT_EQ(image->mesh().vertices()[3].color, glm::u8vec4(255));  // bottom-right
    EXPECT_EQ(image->mesh().vertices()[1].color, glm::u8vec4(0, 0, 0, 255));
}

// The fan's order: bottom (-90) before right (0) before top (90); the point on -x counts as 180, so
// it comes last, and two points at one angle keep their order.
TEST(UIGradientThreeColorTest, PointsSortByTheirSignedAngleAndLinesShiftWhole) {
    using G = MorvaneUI::UIGradientThreeColor;
    // The point just below the negative x axis has an angle of about -179.9 and so comes first,
    // far from its neighbour at 180. The points (2, 0) and (1, 0) share angle 0 and test the
    // stable order.
    const std::vector<glm::vec2> points = {{-1, 0}, {0, 1}, {2, 0}, {0, -1}, {1, 0}, {-1, -1e-3f}};
    const std::vector<glm::vec2> sorted = G::SortPoints(points);
    const std::vector<glm::vec2> expected = {{-1, -1e-3f}, {0, -1}, {2, 0}, {1, 0}, {0, 1}, {-1, 0}};
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sorted[i], expected[i]) << "at " << i;

    // The second argument is an offset added to both ends, not a target point: -1 + 0.25 = -0.75
    // and -1 - 2 = -3.
    const G::Line moved = G::MoveLineTo({{-1, -1}, {1, 0.5f}}, {0.25f, -2});
    EXPECT_EQ(moved.Start, glm::vec2(-0.75f, -3));
    EXPECT_EQ(moved.End, glm::vec2(1.25f, -1.5f));
}

TEST(UIGradientUtilsTest, TheAspectRatioBendsTheDirection) {
    const engine::Rect rect{-100, -50, 200, 100};
    // On a 200 by 100 rectangle x is scaled by 100 / 200 and the result brought back to unit
    // length: (0.5, 1) / 1.118 = (0.4472, 0.8944). A zero direction has no length to divide by and
    // stays zero.
    const glm::vec2 d = UIGradientUtils::CompensateAspectRatio(rect, UIGradientUtils::RotationDir(45.0f));
    ExpectNear(d, {0.4472f, 0.8944f}, 1e-3f);
    EXPECT_EQ(UIGradientUtils::CompensateAspectRatio(rect, {0, 0}), glm::vec2(0.0f));
    // Equal ends would divide by zero, so the answer is fixed at 0.
    EXPECT_EQ(UIGradientUtils::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(UIGradientUtils::InverseLerp(0, 2, 5), 2.5f);  // not clamped
}

TEST(UIGradientUtilsTest, AVertexLerpTruncatesColoursAndKeepsTheLastTextureSets) {
    engine::UIVertex a;
    engine::UIVertex b;
    a.color = {0, 0, 0, 0};
    b.color = {255, 10, 3, 1};
    b.position = {10, 20, 30};
    b.uv0 = {1, 1, 1, 1};
    engine::UIVertex c;
    c.uv2 = {7, 7, 7, 7};
    UIGradientUtils::Lerp(a, b, 0.5f, c);
    // Halves are cut off, not rounded: 127.5 gives 127, 1.5 gives 1 and 0.5 gives 0.
    EXPECT_EQ(c.color, glm::u8vec4(127, 5, 1, 0));
    EXPECT_EQ(c.position, (glm::vec3{5, 10, 15}));
    // The fourth component comes out as 0 although b holds 1 there; uv2 is not written and keeps
    // the 7 that c had before the call.
    EXPECT_EQ(c.uv0, (glm::vec4{0.5f, 0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(c.uv2, glm::vec4(7.0f));
}

TEST_F(GradientEffectsTest, ARayOnlyGraphicCatchesRaysAndDrawsNothing) {
    MakeEventSystem();
    SceneObject* o = MakeBox(canvas, "Catcher", {100, 100}, {80, 80});
    auto* ray = o->AddComponent<MorvaneUI::UIRayCast>();
    EXPECT_EQ(ray->mesh().currentVertCount(), 0);
    ray->SetAllDirty();
    // With no geometry to build, marking everything dirty must not leave a vertex rebuild pending.
    EXPECT_FALSE(ray->verticesDirty());
    EXPECT_EQ(HitNames({100, 100}), std::vector<std::string>{"Catcher"});
}

}  // namespace
}  // namespace uitest
