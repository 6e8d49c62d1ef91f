// The rhombus fill's geometry: slanted ends from the rectangle's height and the angle, the moving
// right side at the progress share, and the cases drawn as an ordinary image.
#include <cmath>

#include "tests/engine/ui/UiTestKit.h"

#include "ui/widgets/RhombusProgress.h"

namespace uitest {
namespace {

using MorvaneUI::RhombusProgress;

class RhombusProgressTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        bar = MakeBox(canvas, "Bar", {400, 300}, {200, 20})->AddComponent<RhombusProgress>();
        bar->setSprite(engine::SpriteInfo::FromKey("Sprites/bar.png"));
    }
    // The four corners of the fill: bottom-left, top of the left side, top and bottom of the right side.
    std::vector<glm::vec2> Corners() {
        std::vector<glm::vec2> out;
        for (const engine::UIVertex& v : bar->mesh().vertices()) out.emplace_back(v.position);
        return out;
    }
    SceneObject* canvas = nullptr;
    RhombusProgress* bar = nullptr;
};

TEST_F(RhombusProgressTest, TheFillIsAParallelogramCutAtTheProgress) {
    const float slant = 20.0f * std::tan(30.0f * 0.017453292f);  // 11.547
    struct Case {
        float progress;
        float right;  // x of the right side's bottom end; its top is `slant` further right
    };
    const Case cases[] = {{1.0f, 100.0f - slant}, {0.5f, -100.0f + 0.5f * (200.0f - slant)}, {0.0f, -100.0f},
                          {1.7f, 100.0f - slant}, {-0.3f, -100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        bar->setProgress(c.progress);
        const auto p = Corners();
        ASSERT_EQ(p.size(), 4u);
        ExpectNear(p[0], {-100, -10});
        ExpectNear(p[1], {-100 + slant, 10});
        ExpectNear(p[2], {c.right + slant, 10});
        ExpectNear(p[3], {c.right, -10});
        EXPECT_EQ(bar->mesh().indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    }
    EXPECT_FLOAT_EQ(bar->progress(), -0.3f);  // stored as set
}

TEST_F(RhombusProgressTest, ColoursAndTextureCoordinatesFollowTheSameShares) {
    bar->setColor({1, 1, 1, 1});
    bar->setProgress(0.5f);
    const auto& v = bar->mesh().vertices();
    const float s = 20.0f * std::tan(30.0f * 0.017453292f) / 200.0f;
    EXPECT_NEAR(v[1].uv0.x, s, 1e-5f);
    EXPECT_NEAR(v[1].uv0.y, 1.0f, 1e-5f);
    EXPECT_NEAR(v[2].uv0.x, s + 0.5f * (1.0f - s), 1e-5f);
    EXPECT_NEAR(v[3].uv0.x, 0.5f * (1.0f - s), 1e-5f);
    EXPECT_EQ(v[2].color, glm::u8vec4(255));
    EXPECT_EQ(v[2].normal, glm::vec3(0.0f));
}

TEST_F(RhombusProgressTest, TheSlantIsBetweenSquareAndCornerToCorner) {
    struct Case {
        float angle;
        float topLeftX;
    };
    // A negative tangent squares the ends; a steep angle reaches the far corner.
    const Case cases[] = {{-30.0f, -100.0f}, {120.0f, -100.0f}, {89.9f, 100.0f}, {0.0f, -100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        bar->setAngle(c.angle);
        ExpectNear(Corners().at(1), {c.topLeftX, 10});
    }
    bar->GetComponent<RectTransform>()->setSizeDelta({0, 20});
    bar->setAngle(30.0f);
    ExpectNear(Corners().at(1), {0, 10});
}

TEST_F(RhombusProgressTest, OtherImageTypesAndAMissingSpriteDrawAsAnOrdinaryImage) {
    bar->setProgress(0.5f);
    for (const auto type : {engine::Image::Type::Sliced, engine::Image::Type::Tiled, engine::Image::Type::Filled}) {
        SCOPED_TRACE(static_cast<int>(type));
        bar->setType(type);
        const auto p = Corners();
        ASSERT_FALSE(p.empty());
        ExpectNear(p[1], {-100, 10});  // the plain quad's corner, not the slant
    }
    bar->setType(engine::Image::Type::Simple);
    bar->setSprite({});
    ExpectNear(Corners().at(2), {100, 10});
}

TEST_F(RhombusProgressTest, SettingTheSameValueDoesNotRebuild) {
    (void)bar->mesh();
    bar->setProgress(1.0f);
    bar->setAngle(30.0f);
    EXPECT_FALSE(bar->verticesDirty());
    bar->setProgress(0.25f);
    EXPECT_TRUE(bar->verticesDirty());
}

}  // namespace
}  // namespace uitest
