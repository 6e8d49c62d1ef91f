// The canvases as the window draws them: draw order, where batches are cut, colours and clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/CanvasBatcher.h"
#include "engine/render/gl/CanvasSpriteMetrics.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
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
        // The two known keys become textures 2 and 3, any other key the white one. Each call is
        // counted, which lets a test prove that lookups are not repeated.
        batcher.SetTextureResolver([this](const std::string& key) {
            ++resolved[key];
            return key == "a.png" ? 2u : key == "b.png" ? 3u : CanvasBatcher::kWhite;
        });
    }
    // The canvases are brought up to date first, so that the batcher reads positions and colours
    // changed since the last build.
    void Build() {
        engine::Canvas::ForceUpdateCanvases();
        batcher.Build({800.0f, 600.0f});
    }
    // The object must already carry an Image. Without a sprite key the image's sprite is left as
    // it is, so recolouring does not remove it.
    static engine::Image* Paint(engine::SceneObject* o, glm::vec4 color, const std::string& sprite = {}) {
        auto* image = o->GetComponent<engine::Image>();
        image->setColor(color);
        if (!sprite.empty()) image->setSprite(SpriteInfo::FromKey(sprite));
        return image;
    }
    // The colour of the first vertex of each graphic, in drawing order (every image has four).
    std::vector<glm::u8vec4> Colours() const {
        // The stride of four holds for plain quads; sliced images, radial fills and labels have
        // other vertex counts, so tests with those read the vertices directly.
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
    // Top is created first but has the higher sort order, so creation order alone would give the
    // wrong result.
    auto* top = MakeCanvas("Top", 5);
    auto* bottom = MakeCanvas("Bottom", 1);
    Paint(MakeImage(top, "Red", {100, 100}, {20, 10}), kRed);
    auto* green = MakeImage(bottom, "Green", {400, 300}, {40, 40});
    Paint(green, kGreen);
    Paint(MakeImage(green, "Blue", {20, 20}, {10, 10}), kBlue);  // a child draws over its parent
    Build();
    EXPECT_EQ(Colours(), (std::vector<glm::u8vec4>{kGreen8, kBlue8, kRed8}));
    ASSERT_EQ(batcher.batches().size(), 1u);
    // Three quads of two triangles each: 3 x 6 = 18 indices in a single batch.
    EXPECT_EQ(batcher.batches()[0].indexCount, 18u);
    EXPECT_EQ(batcher.graphicsDrawn(), 3);
    // Screen pixels: the red image's corners.
    const auto& v = batcher.vertices();
    // Red is drawn third, so its vertices start at 8. Centre (100, 100) and size 20 x 10 put
    // opposite corners at (90, 95) and (110, 105).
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
    // Five images make four batches, since the two with a.png are neighbours. The last flat image
    // cannot join the first batch: that would draw it before the textured ones between them.
    EXPECT_EQ(textures, (std::vector<std::uint32_t>{CanvasBatcher::kWhite, 2, 3, CanvasBatcher::kWhite}));
    // The second build must reuse the textures found by the first. The flat images do not appear
    // in the map at all, as they have no key to look up.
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
    // Half of 255 rounds to 128. The child's own 0.5 is multiplied by its parent group's 0.5, and
    // 0.25 x 255 rounds to 64.
    EXPECT_EQ(Colours(), (std::vector<glm::u8vec4>{{255, 0, 0, 128}, {0, 255, 0, 64}}));
}

TEST_F(CanvasBatcherTest, MasksClipWhatLiesBelowThemOnly) {
    auto* canvas = MakeCanvas("Canvas");
    auto* list = MakeImage(canvas, "List", {100, 100}, {50, 40});
    Paint(list, kRed);
    // The list spans x 75 to 125 and y 80 to 120. The padding takes 5 off its left and right,
    // leaving the clip that starts at (80, 80) and is 40 x 40.
    list->AddComponent<engine::RectMask2D>()->setPadding({5, 0, 5, 0});
    // Children are placed from their parent's lower-left corner, so this one is centred at (100,
    // 100) and, 100 wide, reaches past the list on both sides.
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
    // Everything here is flat, so the texture never changes and the three cuts come from the clips
    // alone.
    ASSERT_EQ(b.size(), 4u);
    // The list itself is drawn unclipped: a mask affects its children, not its own graphic.
    EXPECT_EQ(b[0].clip, CanvasClip{});
    EXPECT_EQ(b[1].clip, (CanvasClip{true, {80, 80, 40, 40}}));
    // The icon mask is centred at (75 + 10, 80 + 10) and 10 x 10, so it spans x 80 to 90 and y 85
    // to 95. That lies within the list's clip, and the intersection is the mask's own rect.
    EXPECT_EQ(b[2].clip, (CanvasClip{true, {80, 85, 10, 10}}));
    EXPECT_EQ(b[3].clip, CanvasClip{}) << "a sibling after the list is not clipped";
}

TEST_F(CanvasBatcherTest, LabelsJoinTheBatchOfTheImagesAroundThem) {
    const auto fonts = engine::TextShaper::DefaultFonts();
    // Glyph shapes need real fonts, so a machine without them skips the test instead of failing
    // it.
    if (fonts.empty()) GTEST_SKIP() << "no font files (scripts/setup installs them)";
    engine::TextShaper shaper(fonts);
    engine::TextShaper::Install(&shaper);
    // Declared after the shaper and therefore destroyed before it, so the installed pointer is
    // cleared while the shaper still exists, also when an ASSERT leaves the test early.
    struct Uninstall {
        ~Uninstall() { engine::TextShaper::Install(nullptr); }
    } uninstall;
    auto* canvas = MakeCanvas("Canvas");
    auto* button = MakeImage(canvas, "Button", {200, 200}, {200, 80});
    Paint(button, kRed, "a.png");
    // The label has exactly its button's rect, x 100 to 300 and y 160 to 240, which are the bounds
    // checked for its glyphs below.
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
        // Image vertices carry glyph 0. This value per vertex tells text from images within a
        // batch, so a label needs no batch of its own.
        if (v.glyph == 0.0f) continue;
        ++glyphVertices;
        EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f) << "atlas-relative";
        EXPECT_TRUE(v.position.x >= 100.0f && v.position.x <= 300.0f && v.position.y >= 160.0f && v.position.y <= 240.0f)
            << "inside the label's rect";
    }
    EXPECT_EQ(glyphVertices, 16) << "four glyphs";
}

}  // namespace

namespace {

// Whether the batch's triangles cover `p` (screen pixels).
bool Covered(const CanvasBatcher& batcher, glm::vec2 p) {
    // Walks the index list three at a time and asks on which side of each edge the point lies.
    // Equal signs on all three edges mean inside. Both signs are accepted, so the winding of the
    // triangles does not matter, and a point on an edge counts as covered.
    const auto& v = batcher.vertices();
    const auto& ix = batcher.indices();
    for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
        const glm::vec2 a = v[ix[i]].position, b = v[ix[i + 1]].position, c = v[ix[i + 2]].position;
        auto side = [&](glm::vec2 u, glm::vec2 w) { return (w.x - u.x) * (p.y - u.y) - (w.y - u.y) * (p.x - u.x); };
        const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

// Adds up the triangles' areas, half the cross product of two edges each, regardless of winding.
// Overlapping triangles count twice, so a fill that draws some part double shows up as too large
// an area.
float CoveredArea(const CanvasBatcher& batcher) {
    const auto& v = batcher.vertices();
    const auto& ix = batcher.indices();
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
        const glm::vec2 a = v[ix[i]].position, b = v[ix[i + 1]].position, c = v[ix[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

using Fill = engine::Image::FillMethod;

// One radial fill and what it should leave: the amount is the share of the method's full sweep,
// the area a share of the rect, and the two points lie well inside the drawn and the missing part.
struct RadialCase {
    const char* what;
    Fill method;
    int origin;
    bool clockwise;
    float amount;
    float area;          // of the image's rect
    glm::vec2 filled;    // in the rect, 0..1
    glm::vec2 empty;
};

// What covers the 800 x 600 screen with opaque pixels, so that the cameras below need not draw.
TEST_F(CanvasBatcherTest, OnlyAnOpaqueFlatUprightQuadOverTheWholeScreenCoversIt) {
    struct Case {
        const char* what;
        glm::vec2 centre, size;
        // Alters the finished scene before the build; it gets the canvas too, for cases that add
        // or reparent objects.
        std::function<void(engine::SceneObject* cover, engine::SceneObject* canvas)> change;
        bool covers;
    };
    const glm::vec2 middle(400, 300), screen(800, 600);
    const auto none = [](engine::SceneObject*, engine::SceneObject*) {};
    // The larger image spans x -70 to 830 and y -30 to 670, so it covers the screen although its
    // centre is off. The short one spans x 0 to 799 and leaves the last column of pixels open.
    const Case cases[] = {
        {"an opaque image just as large as the screen", middle, screen, none, true},
        {"one larger than the screen, off its middle", {380, 320}, {900, 700}, none, true},
        {"with a label over it", middle, screen,
         [](engine::SceneObject*, engine::SceneObject* canvas) { Paint(MakeImage(canvas, "Over", {50, 50}, {20, 20}), kGreen); },
         true},
        {"a pixel short of the right edge", {399.5f, 300}, {799, 600}, none, false},
        {"all but opaque", middle, screen, [](engine::SceneObject* c, engine::SceneObject*) { Paint(c, {1, 0, 0, 0.99f}); }, false},
        {"in a half-faded group", middle, screen,
         [](engine::SceneObject* c, engine::SceneObject*) { c->AddComponent<engine::CanvasGroup>()->setAlpha(0.5f); }, false},
        {"with a sprite, which may hold see-through pixels", middle, screen,
         [](engine::SceneObject* c, engine::SceneObject*) { Paint(c, kRed, "a.png"); }, false},
        {"inactive", middle, screen, [](engine::SceneObject* c, engine::SceneObject*) { c->SetActive(false); }, false},
        {"disabled", middle, screen,
         [](engine::SceneObject* c, engine::SceneObject*) { c->GetComponent<engine::Image>()->setEnabled(false); }, false},
        {"clipped by a smaller mask above it", middle, screen,
         [](engine::SceneObject* c, engine::SceneObject* canvas) {
             auto* clip = MakeBox(canvas, "Clip", {400, 300}, {400, 300});
             clip->AddComponent<engine::RectMask2D>();
             // Keeps the local values instead of the world position, so the position set next is
             // measured within the clip box. (200, 150) is the middle of that box and again the
             // middle of the screen, which leaves the clip as the one thing that changes.
             c->transform()->SetParent(clip->transform(), false);
             engine::RectTransform::Of(c)->setAnchoredPosition({200, 150});
         },
         false},
        {"turned a little", middle, {1000, 1000},
         [](engine::SceneObject* c, engine::SceneObject*) { c->transform()->setLocalEulerAngles({0, 0, 10}); }, false},
        {"cut by a radial fill", middle, screen,
         [](engine::SceneObject* c, engine::SceneObject*) {
             auto* image = c->GetComponent<engine::Image>();
             image->setType(engine::Image::Type::Filled);
             image->setFillMethod(engine::Image::FillMethod::Radial360);
             // Just one hundredth of the sweep is missing, yet pixels in that slice would show
             // what lies behind.
             image->setFillAmount(0.99f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty scene, as a canvas left over from the case before could
        // cover the screen. The batcher itself is kept, so its answer has to be worked out anew by
        // every build.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        auto* canvas = MakeCanvas("Canvas");
        auto* cover = MakeImage(canvas, "Cover", c.centre, c.size);
        Paint(cover, kRed);
        c.change(cover, canvas);
        Build();
        // The test is strict on purpose: the image of 1000 x 1000 turned by 10 degrees does reach
        // past all four screen corners, but being turned is enough for a no. A wrong yes would
        // leave visible cameras undrawn, a wrong no merely costs drawing time.
        EXPECT_EQ(batcher.coversScreen(), c.covers);
    }
}

TEST_F(CanvasBatcherTest, RadialFillsCutTheirImageFromTheOriginAroundTheirCentre) {
    // An amount of 0.125 over 360 degrees is 45 degrees, from the bottom middle to the bottom-left
    // corner: a triangle of half 0.5 x 0.5, or 0.125 of the rect. The last case turns 22.5 degrees
    // from a corner, and its ray meets the far side at height tan(22.5 degrees), which gives an
    // area of about 0.207.
    const RadialCase cases[] = {
        {"360 from the bottom, clockwise: the left half", Fill::Radial360, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"360 from the bottom, counter-clockwise: the right half", Fill::Radial360, 0, false, 0.5f, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"360 from the top, a quarter clockwise: top right", Fill::Radial360, 2, true, 0.25f, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {"360 three quarters: all but the bottom right", Fill::Radial360, 0, true, 0.75f, 0.75f, {0.75f, 0.75f}, {0.75f, 0.25f}},
        {"360 an eighth: the triangle to the bottom-left corner", Fill::Radial360, 0, true, 0.125f, 0.125f, {0.3f, 0.1f}, {0.1f, 0.3f}},
        {"360 from the left, past two corners", Fill::Radial360, 3, true, 0.375f, 0.375f, {0.6f, 0.9f}, {0.6f, 0.1f}},
        {"180 from the bottom, clockwise: the left half", Fill::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"180 from the left, counter-clockwise: the bottom half", Fill::Radial180, 1, false, 0.5f, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {"90 from the bottom-left, clockwise: above the diagonal", Fill::Radial90, 0, true, 0.5f, 0.5f, {0.25f, 0.75f}, {0.75f, 0.25f}},
        {"90 from the top-right, counter-clockwise: above the diagonal", Fill::Radial90, 2, false, 0.5f, 0.5f, {0.25f, 0.75f}, {0.75f, 0.25f}},
        {"90 from the bottom-right, clockwise, a little", Fill::Radial90, 3, true, 0.25f, 0.5f * std::tan(0.125f * 3.14159265f), {0.2f, 0.05f}, {0.2f, 0.8f}},
    };
    // Not square: the fill's angles run in the rect's own unit square.
    const glm::vec2 lo(100, 250), size(200, 100);
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Old scenes are removed so that the single batch and the summed area belong to this
        // case's image.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        auto* canvas = MakeCanvas("Canvas");
        auto* image = Paint(MakeImage(canvas, "Dial", lo + size * 0.5f, size), kRed, "a.png");
        // Replaces the sprite that Paint set with one of known uv rect, the half of the texture
        // from u 0.5 to 1 and v 0 to 0.5. A cut that ignored the sprite's rect would then give
        // wrong coordinates.
        image->setSprite(SpriteInfo{"a.png", {64, 32}, glm::vec4(0.0f), 100.0f, {0.5f, 0.0f, 1.0f, 0.5f}});
        image->setType(engine::Image::Type::Filled);
        image->setFillMethod(c.method);
        image->setFillOrigin(c.origin);
        image->setFillClockwise(c.clockwise);
        image->setFillAmount(c.amount);
        Build();
        ASSERT_EQ(batcher.batches().size(), 1u);
        EXPECT_EQ(batcher.batches()[0].texture, 2u);
        // The rect has 20000 square pixels, so a quarter fill must cover 5000, give or take one.
        EXPECT_NEAR(CoveredArea(batcher), c.area * size.x * size.y, 1.0f);
        EXPECT_TRUE(Covered(batcher, lo + size * c.filled));
        EXPECT_FALSE(Covered(batcher, lo + size * c.empty));
        for (const engine::CanvasVertex& v : batcher.vertices()) {
            // Takes the vertex back to 0..1 within the rect, from where its uv follows linearly:
            // the middle of the rect, (0.5, 0.5), must sample (0.75, 0.25). This holds for the new
            // vertices along the cut as well as for the corners.
            const glm::vec2 at = (v.position - lo) / size;
            EXPECT_NEAR(v.uv.x, 0.5f + 0.5f * at.x, 1e-4f) << "the sprite's uv rect follows the cut";
            EXPECT_NEAR(v.uv.y, 0.5f * at.y, 1e-4f);
            EXPECT_EQ(v.color, kRed8);
        }
    }
}

TEST_F(CanvasBatcherTest, FillsAtTheirEndsAndAxisFillsDrawTheImageMesh) {
    struct Case {
        const char* what;
        Fill method;
        float amount;
        float area;
    };
    const Case cases[] = {
        {"a full radial fill is the whole quad", Fill::Radial360, 1.0f, 1.0f},
        {"an empty radial fill draws nothing", Fill::Radial180, 0.0f, 0.0f},
        {"a horizontal fill", Fill::Horizontal, 0.3f, 0.3f},
        {"a vertical fill", Fill::Vertical, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        auto* image = Paint(MakeImage(MakeCanvas("Canvas"), "Bar", {200, 200}, {100, 40}), kGreen);
        image->setType(engine::Image::Type::Filled);
        image->setFillMethod(c.method);
        image->setFillAmount(c.amount);
        Build();
        // The bar is 100 x 40, so 4000 square pixels: a horizontal fill of 0.3 must leave 1200.
        EXPECT_NEAR(CoveredArea(batcher), c.area * 4000.0f, 0.5f);
        // An empty fill is not counted as drawn, rather than counted with no triangles.
        EXPECT_EQ(batcher.graphicsDrawn(), c.amount > 0.0f ? 1 : 0);
    }
}

}  // namespace

namespace {

// A framed sprite (a 16x16 texture, its 12x8 rect from (2, 4), borders 3 left, 2 bottom, 4 right,
// 1 top) and a bare 8x4 image, as the window's content would give them.
void RegisterSpriteAssets() {
    // Both tests that need these assets call this function. The static's initialiser runs once in
    // the program, so the keys are not registered a second time.
    static const bool once = [] {
        engine::AssetStore::RegisterBuiltin("Test/Frame", []() -> std::shared_ptr<engine::Asset> {
            return engine::Sprite::Create(std::make_shared<engine::Texture2D>(16, 16), engine::Rect{2, 4, 12, 8},
                                          {0.5f, 0.5f}, 50.0f, {3, 2, 4, 1});
        });
        engine::AssetStore::RegisterBuiltin("Test/Bare", []() -> std::shared_ptr<engine::Asset> {
            return std::make_shared<engine::Texture2D>(8, 4);
        });
        // Loads without trouble but is no picture, which is a different case from a key that does
        // not load at all.
        engine::AssetStore::RegisterBuiltin("Test/Words", []() -> std::shared_ptr<engine::Asset> {
            return std::make_shared<engine::TextAsset>("not a picture");
        });
        return true;
    }();
    (void)once;
}

TEST(CanvasSpriteMetricsTest, SpritesAndImagesGiveTheirRectsBordersAndUv) {
    RegisterSpriteAssets();
    struct Case {
        const char* key;
        glm::vec2 size;
        glm::vec4 border;
        float pixelsPerUnit;
        glm::vec4 uv;
    };
    // The frame's uv runs from (2, 4) to (2 + 12, 4 + 8) = (14, 12), over the texture's 16. A
    // plain texture takes its whole area, no border and 100 pixels a unit; the last two keys give
    // the same defaults with size 0.
    const Case cases[] = {
        {"builtin:Test/Frame", {12, 8}, {3, 2, 4, 1}, 50.0f, {2.0f / 16, 4.0f / 16, 14.0f / 16, 12.0f / 16}},
        {"builtin:Test/Bare", {8, 4}, {0, 0, 0, 0}, 100.0f, {0, 0, 1, 1}},
        {"builtin:Test/Words", {0, 0}, {0, 0, 0, 0}, 100.0f, {0, 0, 1, 1}},
        {"Sprites/NoSuchImage.png", {0, 0}, {0, 0, 0, 0}, 100.0f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SpriteInfo s = engine::CanvasSpriteMetrics(c.key);
        EXPECT_EQ(s.key, c.key) << "a key that does not load is kept, so the image still names it";
        EXPECT_EQ(s.size, c.size);
        EXPECT_EQ(s.border, c.border);
        EXPECT_EQ(s.pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_EQ(s.uv, c.uv);
    }
}

TEST_F(CanvasBatcherTest, WithTheSpriteMetricsInstalledSlicedImagesKeepTheirFrame) {
    RegisterSpriteAssets();
    // Installed before Paint, which is where the key is turned into a SpriteInfo.
    SpriteInfo::SetResolver(engine::CanvasSpriteMetrics);
    // The resolver is static, so it is removed when the test ends, also after a failed ASSERT;
    // otherwise later tests would look their sprites up through it.
    struct Uninstall {
        ~Uninstall() { SpriteInfo::SetResolver(nullptr); }
    } uninstall;
    auto* canvas = MakeCanvas("Canvas");
    // The canvas's 100 reference pixels a unit over the sprite's 50: the borders draw twice as wide.
    auto* panel = Paint(MakeImage(canvas, "Panel", {200, 200}, {100, 60}), kRed, "builtin:Test/Frame");
    panel->setType(engine::Image::Type::Sliced);
    Build();
    ASSERT_EQ(batcher.vertices().size(), 36u) << "nine quads";
    std::vector<float> xs, ys;
    for (const engine::CanvasVertex& v : batcher.vertices()) {
        xs.push_back(v.position.x);
        ys.push_back(v.position.y);
    }
    // Neighbouring quads repeat their shared edges, so sorting and dropping equal values leaves
    // the four cut positions on each axis.
    for (auto* axis : {&xs, &ys}) {
        std::sort(axis->begin(), axis->end());
        axis->erase(std::unique(axis->begin(), axis->end()), axis->end());
    }
    // The panel spans x 150 to 250 and y 170 to 230. Doubled borders of 6 left and 8 right cut at
    // 156 and 242; 4 at the bottom and 2 at the top cut at 174 and 228.
    EXPECT_EQ(xs, (std::vector<float>{150, 156, 242, 250}));
    EXPECT_EQ(ys, (std::vector<float>{170, 174, 228, 230}));
    // The centre quad samples the sprite's rect inside its border.
    const engine::CanvasVertex* centre = nullptr;
    // Four of the nine quads meet at this point, the inner corner of the left and bottom borders;
    // among their vertices the one with the largest u is taken.
    for (const engine::CanvasVertex& v : batcher.vertices())
        if (v.position == glm::vec2(156, 174) && (!centre || v.uv.x > centre->uv.x)) centre = &v;
    ASSERT_NE(centre, nullptr);
    // The rect starts at (2, 4) in the texture and the borders are 3 and 2, so the centre begins
    // at texel (5, 6).
    EXPECT_FLOAT_EQ(centre->uv.x, 5.0f / 16);
    EXPECT_FLOAT_EQ(centre->uv.y, 6.0f / 16);
}

}  // namespace

namespace {

using engine::CanvasStencil;
using Pass = engine::CanvasStencil::Pass;

TEST_F(CanvasBatcherTest, MasksWithAShapeWriteItToTheStencilAroundWhatLiesBelowThem) {
    auto* canvas = MakeCanvas("Canvas");
    // The sprite gives this mask a shape that a clip rect cannot describe, which is why it needs
    // the stencil.
    auto* round = Paint(MakeImage(canvas, "Round", {100, 100}, {50, 50}), kRed, "a.png")->gameObject();
    round->AddComponent<engine::Mask>();
    // A hidden dial inside it: its shape still clips, nested one level deeper.
    auto* dial = MakeImage(round, "Dial", {25, 25}, {40, 40});
    auto* dialImage = Paint(dial, kBlue);
    dialImage->setType(engine::Image::Type::Filled);
    // A half fill makes the dial's shape something other than a rect, so it too goes to the
    // stencil although it has no sprite.
    dialImage->setFillAmount(0.5f);
    dial->AddComponent<engine::Mask>()->setShowMaskGraphic(false);
    Paint(MakeImage(dial, "Icon", {20, 20}, {40, 40}), kGreen);
    Paint(MakeImage(round, "Badge", {40, 40}, {10, 10}), kGreen);
    // A flat rect mask stays a scissor.
    auto* flat = Paint(MakeImage(canvas, "Flat", {300, 100}, {20, 20}), kRed);
    flat->gameObject()->AddComponent<engine::Mask>();
    Paint(MakeImage(flat->gameObject(), "Inside", {10, 10}, {40, 40}), kGreen);
    Build();
    struct Expected {
        CanvasStencil stencil;
        std::uint32_t texture;
        std::uint32_t vertices;
    };
    // Each shape is written before its children and taken out after them, so the passes nest like
    // brackets: into level 1, into 2, the icon drawn at 2, out of 2, the badge drawn at 1, out of
    // 1. The pass out repeats the vertex count of the pass in and is not shown, even for the round
    // mask whose pass in is.
    const Expected expected[] = {
        {{1, Pass::MaskIn, true}, 2, 4},    // the round mask's sprite, shown
        {{2, Pass::MaskIn, false}, 0, 5},   // the dial's left half: centre, two corners, two ends; not shown
        {{2, Pass::Draw, true}, 0, 4},      // the icon
        {{2, Pass::MaskOut, false}, 0, 5},
        {{1, Pass::Draw, true}, 0, 4},      // the badge, back on the round mask's level
        {{1, Pass::MaskOut, false}, 2, 4},
        {{0, Pass::Draw, true}, 0, 4},      // the flat mask and its child: no stencil, a scissor
        {{0, Pass::Draw, true}, 0, 4},
    };
    const auto& b = batcher.batches();
    // ASSERT rather than EXPECT, because the loop indexes the expected list with the batch's
    // number and must not run past its end.
    ASSERT_EQ(b.size(), std::size(expected));
    for (std::size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE("batch " + std::to_string(i));
        EXPECT_EQ(b[i].stencil, expected[i].stencil);
        EXPECT_EQ(b[i].texture, expected[i].texture);
        EXPECT_EQ(b[i].vertexCount, expected[i].vertices);
    }
    // Under a smaller clip than before, the way out would miss pixels that were marked on the way
    // in, and their marks would stay behind for later graphics.
    EXPECT_EQ(b[3].clip, b[1].clip) << "a shape comes out under the clip it went in with";
    EXPECT_EQ(b[5].clip, b[0].clip);
    // The flat mask is centred at (300, 100) and 20 x 20, so its child of 40 x 40 is cut to the
    // rect starting at (290, 90). That clip is what separates the last two batches, which share
    // stencil and texture.
    EXPECT_EQ(b[7].clip, (CanvasClip{true, {290, 90, 20, 20}}));
}

}  // namespace
