/*
 * Builds a scene of flat coloured rectangles and lists single edits to it, each with the pixel
 * where the edit shows and the colours there before and after. A caller registers the textures
 * first, then makes a new stage for each row, draws it, runs the row's function on it and draws
 * again. The rows lean on the exact places and sizes given in the stage, so moving a rectangle
 * means checking each row whose pixel it covers. Rows may destroy objects or change the static
 * screen size, so a stage is not to be used for a second row.
 */
#pragma once
// The changes a canvas must show: a stage of flat images with every kind of thing a change may
// reach, and a table of changes, each with a canvas pixel that shows it (the batcher's tests compare
// lists, the window's tests pixels).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/loop/Loop.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace canvaschange {

using engine::Canvas;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;

// Channels run from 0 to 255, and a default one is black; the label rows pass empty braces for
// both colours.
struct Rgb {
    int r = 0, g = 0, b = 0;
};
inline const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kYellow{255, 255, 0}, kCyan{0, 255, 255}, kMagenta{255, 0, 255};

// Scales to the 0 to 1 range with full alpha: red 255, 0, 0 becomes 1, 0, 0, 1.
inline glm::vec4 Colour(Rgb c) { return glm::vec4(c.r, c.g, c.b, 255) / 255.0f; }

// Flat textures for sprites and raw images: one colour all over.
inline void RegisterTextures() {
    for (const auto& [name, c] : {std::pair{"Test/Green", kGreen}, std::pair{"Test/Red", kRed}}) {
        // The factory below outlives this loop, so it captures its own copy; a plain variable is
        // also needed because a structured binding cannot be captured by a lambda before C++20.
        const Rgb colour = c;
        engine::AssetStore::RegisterBuiltin(name, [colour]() -> std::shared_ptr<engine::Asset> {
            auto t = std::make_shared<engine::Texture2D>(4, 4);
            // Sixteen texels fill the 4 by 4 texture, so wherever the texture is sampled the
            // colour is the same.
            t->SetPixels32(std::vector<engine::Color32>(
                16, engine::Color32{static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
                                    static_cast<std::uint8_t>(colour.b), 255}));
            t->Apply();
            return t;
        });
    }
}
// The names registered above with the "builtin:" prefix; the two must be changed together.
inline const std::string kGreenTexture = "builtin:Test/Green", kRedTexture = "builtin:Test/Red";

// Turns its graphic's vertices blue.
class Bluer : public engine::BaseMeshEffect {
public:
    void ModifyMesh(engine::VertexHelper& mesh) override {
        for (int i = 0; i < mesh.currentVertCount(); ++i) {
            engine::UIVertex v;
            // Reads the whole vertex out, changes only its colour and writes it back, so position
            // and texture coordinates stay as the graphic made them.
            mesh.PopulateUIVertex(v, i);
            v.color = {0, 0, 255, 255};
            mesh.SetUIVertex(v, i);
        }
    }
};

// A rectangle under `parent`, anchored at its lower left: `centre` and `size` in pixels.
inline SceneObject* Place(SceneObject* parent, const char* name, glm::vec2 centre, glm::vec2 size) {
    SceneObject* o = SceneObject::Create(name);
    // With a null parent the object stays at the root of the scene.
    if (parent) o->transform()->SetParent(parent->transform(), false);
    RectTransform* rt = RectTransform::Of(o);
    // Both anchors lie on one point, so the size delta is the size itself and does not follow the
    // parent's size. The stage's positions are therefore plain pixels from the parent's lower left
    // corner.
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setSizeDelta(size);
    // This places the pivot, which is the centre only while the pivot is in the middle. The pivot
    // row shows the difference: moved to 0, 0, the panel covers 100 to 180 instead of 60 to 140,
    // and pixel 70, 70 turns black.
    rt->setAnchoredPosition(centre);
    return o;
}

inline Image* Paint(SceneObject* parent, const char* name, glm::vec2 centre, glm::vec2 size, Rgb colour) {
    // No sprite is set, so the image is a plain rectangle in its colour.
    auto* image = Place(parent, name, centre, size)->AddComponent<Image>();
    image->setColor(Colour(colour));
    return image;
}

// Everything a change may reach, in three rows over black (canvas pixels):
//   y 100: a white panel with a yellow spill to its right, a green image in a plain group, a blue bar
//          in a rect mask that shows 380..460 of it;
//   y 250: a red image under a yellow badge of a second canvas (sorted above, below a plain holder),
//          magenta and cyan overlapping (cyan later), a white ghost in a group of alpha 0, and a
//          nested canvas sorting on its own (green) in a rect mask, over a blue dot of the outer one;
//   y 400: a white mask showing a yellow band, an inactive white sleeper, a green raw image, a label;
//   and a white corner in the canvas's top right.
struct Stage {
    // Bare pointers into the scene, which the stage does not own. A row that destroys an object
    // leaves its pointer here dangling, and resetting the scene does so for the rest.
    SceneObject *canvas, *panel, *group, *clip, *frame, *back, *front, *ghost, *holder, *top, *nestClip, *nested,
        *sleeper, *inner;
    Image *panelImage, *nestedImage;
    engine::RawImage* photo;
    // Stays null when the stage is made without a label, so rows marked as label rows must be
    // skipped then.
    engine::Text* label = nullptr;

    // The order of creation is the sibling order, and later siblings draw over earlier ones;
    // swapping two overlapping rectangles here changes what their rows expect.
    static Stage Make(bool withLabel) {
        Stage s{};
        s.canvas = SceneObject::Create("Canvas");
        s.canvas->AddComponent<Canvas>();
        s.panelImage = Paint(s.canvas, "Panel", {100, 100}, {80, 80}, kWhite);
        s.panel = s.panelImage->gameObject();
        // Placed from the panel's lower left corner at 60, 60, so its centre falls on 160, 100 and
        // it covers 140 to 180, just outside the panel. A mask added to the panel therefore hides
        // it whole.
        Paint(s.panel, "Spill", {100, 40}, {40, 40}, kYellow);
        s.group = Place(s.canvas, "Group", {260, 100}, {80, 80});
        // The group's corner is at 220, 60, so this centre lands on 260, 100 and the image fills
        // the group exactly.
        s.inner = Paint(s.group, "Inner", {40, 40}, {80, 80}, kGreen)->gameObject();
        s.clip = Place(s.canvas, "Clip", {420, 100}, {80, 80});
        s.clip->AddComponent<engine::RectMask2D>();
        // Runs from 320 to 520 while the mask lets 380 to 460 through: pixel 480 stays black until
        // the mask is disabled, and pixel 450 goes black once the mask is narrowed to 400 to 440.
        Paint(s.clip, "Wide", {40, 40}, {200, 40}, kBlue);

        Paint(s.canvas, "Under", {100, 250}, {40, 40}, kRed);
        s.back = Paint(s.canvas, "Back", {200, 250}, {60, 60}, kMagenta)->gameObject();
        // Back covers 170 to 230 and Front 210 to 270, so pixel 220 lies in both and shows
        // whichever is the later sibling.
        s.front = Paint(s.canvas, "Front", {240, 250}, {60, 60}, kCyan)->gameObject();
        s.ghost = Paint(s.canvas, "Ghost", {330, 250}, {40, 40}, kWhite)->gameObject();
        s.ghost->AddComponent<engine::CanvasGroup>()->setAlpha(0.0f);
        s.nestClip = Place(s.canvas, "NestClip", {440, 250}, {100, 100});
        s.nestClip->AddComponent<engine::RectMask2D>();
        s.nested = Place(s.nestClip, "Nested", {50, 50}, {100, 100});
        auto* nestedCanvas = s.nested->AddComponent<Canvas>();
        // Sorting on its own lifts the nested image over the dot, though the dot is the later
        // sibling in the outer canvas. When a row turns this off, the dot covers it again and
        // pixel 440, 250 goes from green to blue.
        nestedCanvas->setOverrideSorting(true);
        s.nestedImage = Paint(s.nested, "NestedImage", {50, 50}, {60, 60}, kGreen);
        Paint(s.canvas, "Dot", {440, 250}, {20, 20}, kBlue);
        // In the canvas's top right corner, wherever that is.
        auto* corner = RectTransform::Of(Paint(s.canvas, "Corner", {-20, -20}, {20, 20}, kWhite)->gameObject());
        // Anchored to the far corner, this image follows the canvas's size: at 800 by 600 its
        // centre is at 780, 580. It gives the screen size and scale factor something to move.
        corner->setAnchorMin({1, 1});
        corner->setAnchorMax({1, 1});

        s.frame = Paint(s.canvas, "Frame", {100, 400}, {60, 60}, kWhite)->gameObject();
        s.frame->AddComponent<engine::Mask>();
        // The band spans 50 to 150 but the frame only 70 to 130, so pixel 140, 400 turns yellow
        // when the mask is disabled. The band is 20 high, which leaves pixel 100, 420 to the
        // frame's own white.
        Paint(s.frame, "Peek", {30, 30}, {100, 20}, kYellow);
        s.sleeper = Paint(s.canvas, "Sleeper", {220, 400}, {40, 40}, kWhite)->gameObject();
        // Turned off only after it is painted, so the row that wakes it has nothing to do but make
        // it active.
        s.sleeper->SetActive(false);
        s.photo = Place(s.canvas, "Photo", {300, 400}, {40, 40})->AddComponent<engine::RawImage>();
        s.photo->setTexture(kGreenTexture);
        if (withLabel) {
            s.label = Place(s.canvas, "Label", {430, 400}, {120, 60})->AddComponent<engine::Text>();
            s.label->setText("MMM");
            s.label->setFontSize(40);
        }

        // The holder has no canvas of its own, so a group added to it or making it inactive tests
        // whether a change above a root canvas reaches that canvas.
        s.holder = SceneObject::Create("Holder");
        s.top = SceneObject::Create("Top");
        s.top->transform()->SetParent(s.holder->transform(), false);
        // Order 1 puts the badge over the red image at the same centre; with order -1, or with
        // this canvas gone, the red shows through.
        s.top->AddComponent<Canvas>()->setSortingOrder(1);
        Paint(s.top, "Badge", {100, 250}, {20, 20}, kYellow);
        return s;
    }
};

// One row of the table. The function may change the stage in several steps, but the lists are
// compared only before and after the whole of it.
struct Change {
    const char* what;
    std::function<void(Stage&)> change;
    glm::ivec2 at;  // canvas pixels, y up
    Rgb before, after;
    bool label = false;  // a label's ink: at is the middle of its box, before and after unused
};

template <class T>
inline T* On(SceneObject* o) {
    // The rows use the result without a check, so the component must have been added when the
    // stage was made.
    return o->GetComponent<T>();
}

// Runs the loop for a few frames: what steps in Update (fades) goes on.
inline void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
}

// The table is made once, on the first call. Its functions capture nothing and get the stage when
// they run, so the same rows serve any number of stages.
inline const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"a graphic's colour", [](Stage& s) { s.panelImage->setColor(Colour(kRed)); }, {100, 100}, kWhite, kRed},
        {"a sprite", [](Stage& s) { s.panelImage->setSprite(engine::SpriteInfo::FromKey(kGreenTexture)); }, {100, 100},
         kWhite, kGreen},
        {"an override sprite, as a button swaps it",
         [](Stage& s) { s.panelImage->setOverrideSprite(engine::SpriteInfo::FromKey(kRedTexture)); }, {100, 100}, kWhite,
         kRed},
        {"an axis fill",
         [](Stage& s) {
             s.panelImage->setType(Image::Type::Filled);
             s.panelImage->setFillMethod(Image::FillMethod::Horizontal);
             // A quarter of the panel's 80 pixels is 20, so the fill keeps 60 to 80 and pixel 120
             // is left empty.
             s.panelImage->setFillAmount(0.25f);
         },
         {120, 100}, kWhite, kBlack},
        {"a radial fill",
         [](Stage& s) {
             s.panelImage->setType(Image::Type::Filled);
             // The fill method is left at its default; the pixel lies to the right of the centre,
             // in the half that goes empty.
             s.panelImage->setFillAmount(0.5f);
         },
         {120, 100}, kWhite, kBlack},
        {"a mesh effect added", [](Stage& s) { s.panel->AddComponent<Bluer>(); }, {100, 100}, kWhite, kBlue},
        {"a graphic disabled", [](Stage& s) { s.panelImage->setEnabled(false); }, {100, 100}, kWhite, kBlack},
        {"a graphic's component destroyed", [](Stage& s) { SceneObject::DestroyImmediate(s.panelImage); }, {100, 100},
         kWhite, kBlack},
        {"a graphic's component destroyed at the end of the frame",
         [](Stage& s) {
             // Destroying only queues the component, and the flush carries it out, as the end of a
             // frame would; without it the image would still be there at the next build.
             SceneObject::Destroy(s.panelImage);
             engine::Frame::FlushDestroyed();
         },
         {100, 100}, kWhite, kBlack},
        {"an object made inactive", [](Stage& s) { s.group->SetActive(false); }, {260, 100}, kGreen, kBlack},
        {"an object made active", [](Stage& s) { s.sleeper->SetActive(true); }, {220, 400}, kBlack, kWhite},
        {"an object destroyed at the end of the frame",
         [](Stage& s) {
             // Takes the green image along, since it is the group's child; the group itself draws
             // nothing.
             SceneObject::Destroy(s.group);
             engine::Frame::FlushDestroyed();
         },
         {260, 100}, kGreen, kBlack},
        {"an object destroyed at once", [](Stage& s) { SceneObject::DestroyImmediate(s.panel); }, {100, 100}, kWhite,
         kBlack},
        {"an object made under the canvas", [](Stage& s) { Paint(s.canvas, "New", {220, 480}, {30, 30}, kWhite); },
         {220, 480}, kBlack, kWhite},
        {"an anchored position", [](Stage& s) { RectTransform::Of(s.panel)->setAnchoredPosition({100, 170}); },
         {100, 100}, kWhite, kBlack},
        {"a size", [](Stage& s) { RectTransform::Of(s.panel)->setSizeDelta({20, 20}); }, {130, 100}, kWhite, kBlack},
        {"a pivot", [](Stage& s) { RectTransform::Of(s.panel)->setPivot({0, 0}); }, {70, 70}, kWhite, kBlack},
        {"anchors",
         [](Stage& s) {
             // The anchored position stays 100, 100 but now counts from the middle of the canvas,
             // so at 800 by 600 the panel's centre moves to 500, 400.
             RectTransform::Of(s.panel)->setAnchorMin({0.5f, 0.5f});
             RectTransform::Of(s.panel)->setAnchorMax({0.5f, 0.5f});
         },
         {100, 100}, kWhite, kBlack},
        {"a parent's size that stretched children follow",
         [](Stage& s) {
             RectTransform* inner = RectTransform::Of(s.inner);
             inner->setAnchorMin({0, 0});
             inner->setAnchorMax({1, 1});
             // With the anchors on opposite corners the size delta is what is added to the
             // parent's size, so zero means exactly as large as the group.
             inner->setSizeDelta({0, 0});
             inner->setAnchoredPosition({0, 0});
             inner->setPivot({0.5f, 0.5f});
             // Runs a frame with the child already stretched and the group still 80 wide, so that
             // the resize below is a change to the parent alone.
             Frames(1);
             // The group narrows from 220 to 300 down to 250 to 270. Pixel 290 goes black only if
             // the child follows, as the group has no graphic.
             RectTransform::Of(s.group)->setSizeDelta({20, 80});
         },
         {290, 100}, kGreen, kBlack},
        {"a transform's scale, as animators write it", [](Stage& s) { s.group->transform()->setLocalScale(glm::vec3(0.25f)); },
         {290, 100}, kGreen, kBlack},
        {"a transform's turn", [](Stage& s) { s.panel->transform()->setLocalEulerAngles({0, 0, 45}); }, {65, 65}, kWhite,
         kBlack},
        {"a transform's position written directly",
         [](Stage& s) { s.panel->transform()->setLocalPosition(s.panel->transform()->localPosition() + glm::vec3(0, 150, 0)); },
         {100, 100}, kWhite, kBlack},
        {"a new parent", [](Stage& s) { s.inner->transform()->SetParent(s.panel->transform(), false); }, {260, 100}, kGreen,
         kBlack},
        {"taken out of the canvas", [](Stage& s) { s.inner->transform()->SetParent(nullptr); }, {260, 100}, kGreen, kBlack},
        {"sibling order", [](Stage& s) { s.front->transform()->SetAsFirstSibling(); }, {220, 250}, kCyan, kMagenta},
        {"a group's alpha", [](Stage& s) { s.group->AddComponent<engine::CanvasGroup>()->setAlpha(0.0f); }, {260, 100},
         kGreen, kBlack},
        {"a group disabled", [](Stage& s) { On<engine::CanvasGroup>(s.ghost)->setEnabled(false); }, {330, 250}, kBlack,
         kWhite},
        {"a group destroyed", [](Stage& s) { SceneObject::DestroyImmediate(On<engine::CanvasGroup>(s.ghost)); }, {330, 250},
         kBlack, kWhite},
        {"a group above the canvas", [](Stage& s) { s.holder->AddComponent<engine::CanvasGroup>()->setAlpha(0.0f); },
         {100, 250}, kYellow, kRed},
        {"a tint cross-faded over frames",
         [](Stage& s) {
             // The fade lasts 0.15 seconds and moves on as the loop runs, so the row steps the
             // frames itself. The tint multiplies the image's colour: white under a black tint
             // shows black.
             s.panelImage->CrossFadeColor(glm::vec4(0, 0, 0, 1), 0.15f, true, true);
             Frames(3);
         },
         {100, 100}, kWhite, kBlack},
        {"a tint set at once", [](Stage& s) { s.panelImage->CrossFadeColor(glm::vec4(1, 0, 0, 1), 0.0f, true, true); },
         {100, 100}, kWhite, kRed},
        {"a rect mask's padding", [](Stage& s) { On<engine::RectMask2D>(s.clip)->setPadding({0, 0, 40, 0}); }, {440, 100},
         kBlue, kBlack},
        {"a rect mask disabled", [](Stage& s) { On<engine::RectMask2D>(s.clip)->setEnabled(false); }, {480, 100}, kBlack,
         kBlue},
        {"a rect mask's rect", [](Stage& s) { RectTransform::Of(s.clip)->setSizeDelta({40, 80}); }, {450, 100}, kBlue,
         kBlack},
        {"a mask added", [](Stage& s) { s.panel->AddComponent<engine::Mask>(); }, {160, 100}, kYellow, kBlack},
        {"a mask's graphic hidden", [](Stage& s) { On<engine::Mask>(s.frame)->setShowMaskGraphic(false); }, {100, 420},
         kWhite, kBlack},
        {"a mask disabled", [](Stage& s) { On<engine::Mask>(s.frame)->setEnabled(false); }, {140, 400}, kBlack, kYellow},
        {"a canvas's sort order", [](Stage& s) { On<Canvas>(s.top)->setSortingOrder(-1); }, {100, 250}, kYellow, kRed},
        {"a canvas disabled", [](Stage& s) { On<Canvas>(s.top)->setEnabled(false); }, {100, 250}, kYellow, kRed},
        {"a canvas's holder made inactive", [](Stage& s) { s.holder->SetActive(false); }, {100, 250}, kYellow, kRed},
        {"a nested canvas no longer sorting on its own", [](Stage& s) { On<Canvas>(s.nested)->setOverrideSorting(false); },
         {440, 250}, kGreen, kBlue},
        {"a graphic in a nested canvas", [](Stage& s) { s.nestedImage->setColor(Colour(kWhite)); }, {460, 250}, kGreen,
         kWhite},
        {"a mask above a nested canvas", [](Stage& s) { On<engine::RectMask2D>(s.nestClip)->setPadding({0, 0, 80, 0}); },
         {460, 250}, kGreen, kBlack},
        {"a raw image's texture", [](Stage& s) { s.photo->setTexture(kRedTexture); }, {300, 400}, kGreen, kRed},
        {"the canvas's scale factor", [](Stage& s) { On<Canvas>(s.canvas)->setScaleFactor(2.0f); }, {100, 100}, kWhite,
         kBlack},
        {"the screen's size", [](Stage&) { Canvas::SetScreenSize(Canvas::screenSize() * 0.5f); }, {100, 100}, kWhite,
         kBlack},
        {"a label's text", [](Stage& s) { s.label->setText(""); }, {430, 400}, {}, {}, true},
        {"a label's colour", [](Stage& s) { s.label->setColor(glm::vec4(0, 0, 0, 1)); }, {430, 400}, {}, {}, true},
    };
    // The table lasts until the program ends, so callers may keep references to its rows.
    return changes;
}

}  // namespace canvaschange
