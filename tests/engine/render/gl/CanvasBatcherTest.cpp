// The canvases as the window draws them: draw order, where batches are cut, colours and clips.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/gl/CanvasBatcher.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestKit.h"

namespace {

using engine::CanvasBatch;
using engine::CanvasBatcher;
using engine::CanvasClip;
using engine::SpriteInfo;

class CanvasBatcherTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        batcher.SetTextureResolver([this](const std::string& key) {
            ++resolved[key];
            return key == "a.png" ? 2u : key == "b.png" ? 3u : CanvasBatcher::kWhite;
        });
    }
    void Build() {
        engine::Canvas::ForceUpdateCanvases();
        batcher.Build({800.0f, 600.0f});
    }
    static engine::Image* Paint(engine::SceneObject* o, glm::vec4 color, const std::string& sprite = {}) {
        auto* image = o->GetComponent<engine::Image>();
        image->setColor(color);
        if (!sprite.empty()) image->setSprite(SpriteInfo::FromKey(sprite));
        return image;
    }
    // The colour of the first vertex of each graphic, in drawing order (every image has four).
    std::vector<glm::u8vec4> Colours() const {
        std::vector<glm::u8vec4> out;
        for (std::size_t i = 0; i < batcher.vertices().size(); i += 4) out.push_back(batcher.vertices()[i].color);
        return out;
    }

    CanvasBatcher batcher;
    std::map<std::string, int> resolved;
};

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
const glm::u8vec4 kRed8{255, 0, 0, 255}, kGreen8{0, 255, 0, 255}, kBlue8{0, 0, 255, 255};

TEST_F(CanvasBatcherTest, CanvasesDrawBySortOrderAndFlatImagesShareOneBatch) {
    auto* top = MakeCanvas("Top", 5);
    auto* bottom = MakeCanvas("Bottom", 1);
    Paint(MakeImage(top, "Red", {100, 100}, {20, 10}), kRed);
    auto* green = MakeImage(bottom, "Green", {400, 300}, {40, 40});
    Paint(green, kGreen);
    Paint(MakeImage(green, "Blue", {20, 20}, {10, 10}), kBlue);  // a child draws over its parent
    Build();
    EXPECT_EQ(Colours(), (std::vector<glm::u8vec4>{kGreen8, kBlue8, kRed8}));
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0].indexCount, 18u);
    EXPECT_EQ(batcher.graphicsDrawn(), 3);
    // Screen pixels: the red image's corners.
    const auto& v = batcher.vertices();
    EXPECT_EQ(v[8].position, glm::vec2(90, 95));
    EXPECT_EQ(v[10].position, glm::vec2(110, 105));
}

TEST_F(CanvasBatcherTest, ABatchIsCutOnlyWhereTheTextureChanges) {
    auto* canvas = MakeCanvas("Canvas");
    Paint(MakeImage(canvas, "Flat", {50, 50}, {10, 10}), kRed);
    Paint(MakeImage(canvas, "A1", {80, 50}, {10, 10}), kRed, "a.png");
    Paint(MakeImage(canvas, "A2", {110, 50}, {10, 10}), kRed, "a.png");
    Paint(MakeImage(canvas, "B", {140, 50}, {10, 10}), kRed, "b.png");
    Paint(MakeImage(canvas, "Flat2", {170, 50}, {10, 10}), kGreen);
    Build();
    std::vector<std::uint32_t> textures;
    for (const CanvasBatch& b : batcher.batches()) textures.push_back(b.texture);
    EXPECT_EQ(textures, (std::vector<std::uint32_t>{CanvasBatcher::kWhite, 2, 3, CanvasBatcher::kWhite}));
    Build();
    EXPECT_EQ(resolved, (std::map<std::string, int>{{"a.png", 1}, {"b.png", 1}})) << "each texture is looked up once";
}

TEST_F(CanvasBatcherTest, GroupsFadeAndHideAndInactiveOrDisabledGraphicsDrawNothing) {
    auto* canvas = MakeCanvas("Canvas");
    auto* half = MakeImage(canvas, "Half", {100, 100}, {50, 50});
    Paint(half, kRed);
    half->AddComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    Paint(MakeImage(half, "HalfChild", {10, 10}, {5, 5}), glm::vec4(0, 1, 0, 0.5f));
    auto* hidden = MakeImage(canvas, "Hidden", {300, 100}, {50, 50});
    hidden->AddComponent<engine::CanvasGroup>()->setAlpha(0.0f);
    MakeImage(canvas, "Off", {400, 100}, {10, 10})->SetActive(false);
    MakeImage(canvas, "Disabled", {500, 100}, {10, 10})->GetComponent<engine::Image>()->setEnabled(false);
    Build();
    EXPECT_EQ(batcher.graphicsDrawn(), 2);
    EXPECT_EQ(Colours(), (std::vector<glm::u8vec4>{{255, 0, 0, 128}, {0, 255, 0, 64}}));
}

TEST_F(CanvasBatcherTest, MasksClipWhatLiesBelowThemOnly) {
    auto* canvas = MakeCanvas("Canvas");
    auto* list = MakeImage(canvas, "List", {100, 100}, {50, 40});
    Paint(list, kRed);
    list->AddComponent<engine::RectMask2D>()->setPadding({5, 0, 5, 0});
    auto* item = MakeImage(list, "Item", {25, 20}, {100, 10});
    Paint(item, kGreen);
    // A mask inside the list that does not show its own graphic: its child is clipped by both.
    auto* icon = MakeImage(list, "IconMask", {10, 10}, {10, 10});
    icon->AddComponent<engine::Mask>()->setShowMaskGraphic(false);
    Paint(MakeImage(icon, "Icon", {5, 5}, {40, 40}), kBlue);
    Paint(MakeImage(canvas, "After", {400, 400}, {10, 10}), kRed);
    Build();
    EXPECT_EQ(Colours(), (std::vector<glm::u8vec4>{kRed8, kGreen8, kBlue8, kRed8})) << "the mask's own graphic is hidden";
    const auto& b = batcher.batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].clip, CanvasClip{});
    EXPECT_EQ(b[1].clip, (CanvasClip{true, {80, 80, 40, 40}}));
    EXPECT_EQ(b[2].clip, (CanvasClip{true, {80, 85, 10, 10}}));
    EXPECT_EQ(b[3].clip, CanvasClip{}) << "a sibling after the list is not clipped";
}

TEST_F(CanvasBatcherTest, LabelsJoinTheBatchOfTheImagesAroundThem) {
    const auto fonts = engine::TextShaper::DefaultFonts();
    if (fonts.empty()) GTEST_SKIP() << "no font files (scripts/setup installs them)";
    engine::TextShaper shaper(fonts);
    engine::TextShaper::Install(&shaper);
    struct Uninstall {
        ~Uninstall() { engine::TextShaper::Install(nullptr); }
    } uninstall;
    auto* canvas = MakeCanvas("Canvas");
    auto* button = MakeImage(canvas, "Button", {200, 200}, {200, 80});
    Paint(button, kRed, "a.png");
    auto* label = MakeBox(button, "Label", {100, 40}, {200, 80})->AddComponent<engine::Text>();
    label->setText("PLAY");
    label->setFontSize(32);
    Paint(MakeImage(canvas, "Next", {400, 200}, {20, 20}), kGreen, "a.png");
    Build();
    ASSERT_EQ(batcher.batches().size(), 1u) << "the label does not cut the batch of its textured button";
    EXPECT_EQ(batcher.batches()[0].texture, 2u);
    EXPECT_EQ(batcher.graphicsDrawn(), 3);
    int glyphVertices = 0;
    for (const engine::CanvasVertex& v : batcher.vertices()) {
        if (v.glyph == 0.0f) continue;
        ++glyphVertices;
        EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f) << "atlas-relative";
        EXPECT_TRUE(v.position.x >= 100.0f && v.position.x <= 300.0f && v.position.y >= 160.0f && v.position.y <= 240.0f)
            << "inside the label's rect";
    }
    EXPECT_EQ(glyphVertices, 16) << "four glyphs";
}

}  // namespace
