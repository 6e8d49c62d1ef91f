/*
 * Checks the geometry, sizes and colours an Image produces from its sprite, type, fill, mesh
 * effects and fades. The tests build a small canvas, change the image through its setters and then
 * read the result back from mesh(), the rect or the tint. The mesh tests run no frame: reading
 * mesh() after a setter has to give geometry that already reflects it. Only the fade test drives
 * the loop, because a tint moves with time. Expected positions are in the image's own space, with
 * the pivot in the middle, so a 200 x 100 image spans -100..100 by -50..50.
 */
#include "UiTestKit.h"

#include "engine/time/Time.h"

namespace uitest {
namespace {

using engine::BaseMeshEffect;
using engine::SpriteInfo;
using engine::UIVertex;
using engine::VertexHelper;

class GraphicsFixture : public UiFixture {
protected:
    // The border's x and z lie on the horizontal axis, y and w on the vertical one: {10, 5, 10, 5}
    // takes 20 across and 10 up.
    static SpriteInfo Sprite(glm::vec2 size, glm::vec4 border = glm::vec4(0.0f), float ppu = 100.0f) {
        SpriteInfo s;
        s.key = "Sprites/frame.png";
        s.size = size;
        s.border = border;
        s.pixelsPerUnit = ppu;
        return s;
    }
    // Positions of the mesh's quads: {lower left, upper right} per quad.
    static std::vector<std::pair<glm::vec2, glm::vec2>> Quads(const VertexHelper& mesh) {
        std::vector<std::pair<glm::vec2, glm::vec2>> out;
        // Relies on four vertices per quad, with the lower left first and the upper right third.
        // Testing i + 3 against the size, not i against size - 3, keeps an empty mesh from
        // wrapping the unsigned subtraction.
        for (std::size_t i = 0; i + 3 < mesh.vertices().size(); i += 4)
            out.emplace_back(glm::vec2(mesh.vertices()[i].position), glm::vec2(mesh.vertices()[i + 2].position));
        return out;
    }
};

TEST_F(GraphicsFixture, NativeAndPreferredSizesFollowTheSprite) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* o = MakeBox(canvas, "Icon", {400, 300}, {10, 10});
    RectTransform* rt = o->GetComponent<RectTransform>();
    rt->setAnchorMax({1, 1});  // stretched: native size closes the anchors
    auto* image = o->AddComponent<Image>();
    image->setSprite(Sprite({64, 32}, {10, 5, 10, 5}));
    image->SetNativeSize();
    // Were the anchors left apart, the rect would still grow with the canvas and could not be 64 x
    // 32.
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    ExpectNear(rt->rect().size(), {64, 32});
    ExpectNear({image->preferredWidth(), image->preferredHeight()}, {64, 32});
    image->setType(Image::Type::Sliced);
    // A sliced image asks just for room for its borders: 10 + 10 across and 5 + 5 up, whatever the
    // sprite's own size.
    ExpectNear({image->preferredWidth(), image->preferredHeight()}, {20, 10});
    image->setType(Image::Type::Simple);
    image->setSprite(Sprite({64, 32}, {}, 200));  // twice the pixels per unit: half the size
    image->SetNativeSize();
    ExpectNear(rt->rect().size(), {32, 16});
}

TEST_F(GraphicsFixture, AFilledImageCutsItsMeshByTheFillAmount) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        // Picks the side the fill starts from: 0 is left or bottom, 1 is right or top.
        int origin;
        float amount;
        std::vector<std::pair<glm::vec2, glm::vec2>> quads;
    };
    using M = Image::FillMethod;
    // A quarter of the 200 wide image is 50, so filling from the left keeps -100..-50 and from the
    // right 50..100. An amount of 0 yields no quad at all, not one of zero width.
    const Case cases[] = {
        {"from the left", M::Horizontal, 0, 0.25f, {{{-100, -50}, {-50, 50}}}},
        {"from the right", M::Horizontal, 1, 0.25f, {{{50, -50}, {100, 50}}}},
        {"from the top", M::Vertical, 1, 0.5f, {{{-100, 0}, {100, 50}}}},
        {"full", M::Vertical, 0, 1.0f, {{{-100, -50}, {100, 50}}}},
        {"empty", M::Horizontal, 0, 0.0f, {}},
        {"clamped above 1", M::Horizontal, 0, 7.0f, {{{-100, -50}, {100, 50}}}},
    };
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* image = MakeImage(canvas, "Bar", {400, 300}, {200, 100})->GetComponent<Image>();
    image->setSprite(Sprite({20, 10}));
    image->setType(Image::Type::Filled);
    // One image serves all the cases, so each sets method, origin and amount; one left out would
    // carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->setFillMethod(c.method);
        image->setFillOrigin(c.origin);
        image->setFillAmount(c.amount);
        const auto quads = Quads(image->mesh());
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(quads.size(), c.quads.size());
        for (std::size_t i = 0; i < quads.size(); ++i) {
            ExpectNear(quads[i].first, c.quads[i].first);
            ExpectNear(quads[i].second, c.quads[i].second);
        }
    }
    // The texture follows the cut.
    image->setFillMethod(M::Horizontal);
    image->setFillOrigin(0);
    image->setFillAmount(0.25f);
    // Vertex 2 is the quad's upper right; its u stops at 0.25, so the sprite is cropped, not
    // squeezed into the smaller quad.
    EXPECT_FLOAT_EQ(image->mesh().vertices()[2].uv0.x, 0.25f);
}

TEST_F(GraphicsFixture, ASlicedImageKeepsItsBordersAndShrinksThemWhenTooSmall) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* image = MakeImage(canvas, "Frame", {400, 300}, {200, 100})->GetComponent<Image>();
    image->setSprite(Sprite({64, 64}, {16, 8, 16, 8}));
    image->setType(Image::Type::Sliced);
    auto quads = Quads(image->mesh());
    // Quads run from the lower left corner (0) to the upper right one (8); the checks below index
    // by that order.
    ASSERT_EQ(quads.size(), 9u);
    ExpectNear(quads[0].first, {-100, -50});
    ExpectNear(quads[0].second, {-84, -42});  // lower left corner: the border's size
    ExpectNear(quads[8].second, {100, 50});
    // The inner edge of the corner quad samples at the border: 16 of 64 texels is 0.25.
    EXPECT_FLOAT_EQ(image->mesh().vertices()[2].uv0.x, 0.25f);

    image->setFillCenter(false);
    EXPECT_EQ(Quads(image->mesh()).size(), 8u);

    // The borders want 16 + 16 = 32 across but have 16, so both are halved to 8 and the left one
    // ends at -8 + 8 = 0. The height still has room, so the lower border stays at 8 and ends at
    // -42.
    image->GetComponent<RectTransform>()->setSizeDelta({16, 100});  // narrower than both borders
    quads = Quads(image->mesh());
    ExpectNear(quads[0].second, {0, -42});
}

// Halves all four colour channels, alpha included, and leaves the vertex count alone. Each vertex
// is copied out, changed and written back; without SetUIVertex only the local copy would change.
class Darken : public BaseMeshEffect {
public:
    void ModifyMesh(VertexHelper& mesh) override {
        for (int i = 0; i < mesh.currentVertCount(); ++i) {
            UIVertex v;
            mesh.PopulateUIVertex(v, i);
            v.color = UIVertex::ToColor32(UIVertex::FromColor32(v.color) * 0.5f);
            mesh.SetUIVertex(v, i);
        }
    }
};

TEST_F(GraphicsFixture, MeshEffectsChangeTheMeshTheGraphicFilled) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* o = MakeImage(canvas, "Tile", {400, 300}, {20, 20});
    auto* image = o->GetComponent<Image>();
    image->setColor({1, 0.5f, 0, 1});
    EXPECT_EQ(image->mesh().vertices()[0].color, glm::u8vec4(255, 128, 0, 255));
    auto* effect = o->AddComponent<Darken>();
    // The mesh was already read once, so adding the effect has to mark it for refilling or the
    // undarkened vertices could be served again.
    EXPECT_TRUE(image->verticesDirty());
    EXPECT_EQ(image->mesh().vertices()[0].color, glm::u8vec4(128, 64, 0, 128));
    effect->setEnabled(false);
    // Getting 255 back shows that effects work on a freshly filled mesh; darkening in place would
    // have left 128.
    EXPECT_EQ(image->mesh().vertices()[0].color, glm::u8vec4(255, 128, 0, 255));
}

TEST_F(GraphicsFixture, ACrossFadeTakesItsDurationInUnscaledTimeWhenAsked) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* image = MakeImage(canvas, "Glow", {400, 300}, {20, 20})->GetComponent<Image>();
    engine::Time::setTimeScale(0.0f);
    // With the time scale at 0 only a fade in unscaled time can advance. The 0.75 after one frame
    // means a quarter of the 0.4 s has passed, 0.1 s a frame.
    image->CrossFadeColor({0, 0, 0, 1}, 0.4f, true, true);
    Loop::RunFrame();
    ExpectNear(glm::vec3(image->tintColor()), glm::vec3(0.75f));
    image->CrossFadeAlpha(0.0f, 0.4f, false);  // scaled time is held
    Loop::RunFrame();
    EXPECT_FLOAT_EQ(image->tintColor().w, 1.0f);
    // The alpha fade has replaced the colour fade: had that gone on in unscaled time, the colour
    // would now be 0.5.
    ExpectNear(glm::vec3(image->tintColor()), glm::vec3(0.75f));
    engine::Time::setTimeScale(1.0f);
    // Four frames of 0.1 s make up the whole 0.4 s of the held fade.
    for (int i = 0; i < 4; ++i) Loop::RunFrame();
    EXPECT_FLOAT_EQ(image->tintColor().w, 0.0f);
    // Colour and group alpha make what is drawn.
    image->setColor({1, 1, 1, 0.5f});
    // A duration of 0 applies the tint at once, with no frame needed. The drawn alpha is then
    // colour 0.5 x tint 1 x group 0.5 = 0.25.
    image->CrossFadeAlpha(1.0f, 0.0f, true);
    canvas->AddComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->drawnColor().w, 0.25f);
}

}  // namespace
}  // namespace uitest
