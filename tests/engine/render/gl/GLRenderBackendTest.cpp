// What the OpenGL back end puts on the screen, read back from its screenshot on a virtual display:
// a camera's clear, a lit mesh, unlit colour, particles, and the canvases over them with their clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCount.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/CanvasBatcher.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/assets/AssetStore.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Window.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/gl/CanvasChanges.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using brivo_test::VirtualDisplay;
using engine::SceneObject;

class GLRenderBackendTest : public brivo_test::WithVirtualDisplay<rendertest::RenderTest> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!display->ready()) GTEST_SKIP() << display->error();
        display->Use();
        std::string error;
        window = engine::Window::Open(engine::WindowOptions{}, error);
        ASSERT_TRUE(window) << error;
        engine::Window* w = window.get();
        backend = std::make_shared<engine::GLRenderBackend>([w] { return w->drawableSize(); }, nullptr);
        engine::RenderModule::SetBackend(backend);
        size = w->drawableSize();
        engine::Screen::SetSize(size.x, size.y, 0);
        engine::Canvas::SetScreenSize(glm::vec2(size));
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::RenderModule::SetBackend(nullptr);
        backend.reset();
        RenderTest::TearDown();
        window.reset();
    }

    // Draws one frame and reads it back from the PNG the back end wrote.
    engine::DecodedImage Draw(const std::string& name) {
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
        const fs::path file = fs::path(BRIVO_ARTEFACTS_DIR) / (name + ".png");
        backend->RequestScreenshot(file.string());
        engine::Loop::RunFrame();
        EXPECT_TRUE(backend->screenshotTaken());
        EXPECT_EQ(backend->screenshotError(), "");
        const std::string bytes = rendertest_ReadFile(file);
        return engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    }
    static std::string rendertest_ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static engine::Color32 At(const engine::DecodedImage& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
    }
    // Where a world point lands on the screen (y up).
    glm::ivec2 ScreenOf(const engine::Camera& camera, glm::vec3 world) const {
        const glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(size));
    }

    std::unique_ptr<engine::Window> window;
    std::shared_ptr<engine::GLRenderBackend> backend;
    glm::ivec2 size{0};
};

bool Near(engine::Color32 c, int r, int g, int b, int tolerance = 16) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

std::string Show(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

engine::MeshRenderer* Box(const std::string& name, glm::vec3 position, const char* shader, glm::vec4 colour) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->setPosition(position);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = engine::AssetStore::Load<engine::Mesh>("builtin:Mesh/Box");
    auto* r = o->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(shader));
    material->setColor(colour);
    r->setSharedMaterial(material);
    return r;
}

// A camera at `position` looking along +z that clears to `background`.
engine::Camera* SolidCamera(glm::vec3 position, glm::vec4 background) {
    SceneObject* o = SceneObject::Create("Camera");
    o->transform()->setPosition(position);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    return camera;
}

// A rectangle under `parent` on a canvas, anchored at the bottom left: `centre` and `extent` in pixels.
SceneObject* OnCanvas(SceneObject* parent, const char* name, glm::vec2 centre, glm::vec2 extent) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    auto* rt = engine::RectTransform::Of(o);
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setSizeDelta(extent);
    rt->setAnchoredPosition(centre);
    return o;
}

// A camera 6 m before the origin that films only `layer`, on black, into a 64 x 64 texture it
// draws before the screen's cameras.
std::shared_ptr<engine::RenderTexture> FilmCamera(int layer) {
    SceneObject* filmObject = SceneObject::Create("Film camera");
    filmObject->transform()->setPosition({0.0f, 0.0f, -6.0f});
    auto* film = filmObject->AddComponent<engine::Camera>();
    film->clearFlags = engine::CameraClearFlags::SolidColor;
    film->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    film->cullingMask = 1u << layer;
    film->depth = -1;
    film->targetTexture = engine::RenderTexture::GetTemporary(64, 64, 16, engine::RenderTextureFormat::ARGB32);
    return film->targetTexture;
}

TEST_F(GLRenderBackendTest, ACameraFrameWithMeshesParticlesAndCanvasesOnTop) {
    auto* camera = SolidCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Shines along +z, straight onto the boxes' faces that look at the camera.
    SceneObject::Create("Sun")->AddComponent<engine::Light>()->intensity = 0.5f;
    engine::RenderSettings::ambientLight = {0.25f, 0.25f, 0.25f, 1.0f};
    Box("Lit", {-1.2f, 1.5f, 0.0f}, "Standard", {1.0f, 0.0f, 0.0f, 1.0f});
    Box("Unlit", {1.2f, 1.5f, 0.0f}, "Unlit/Color", {1.0f, 0.0f, 0.0f, 1.0f});
    auto pixels = std::make_shared<engine::Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) pixels->SetPixel(x, y, {1.0f, 0.0f, 1.0f, 1.0f});
    pixels->Apply();
    SceneObject* badge = SceneObject::Create("Badge");
    badge->transform()->setPosition({0.0f, 0.0f, 0.0f});
    // Two pixels a unit: a sprite a metre wide.
    badge->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(pixels, engine::Rect{0, 0, 2, 2}, {0.5f, 0.5f}, 2.0f);
    SceneObject* sparks = SceneObject::Create("Sparks");
    sparks->transform()->setPosition({0.0f, -1.5f, 0.0f});
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->emissionRate = 0.0f;
    particles->Play();
    particles->Emit(20);
    // A system of its own colour and size, drawn in the same batch.
    SceneObject* embers = SceneObject::Create("Embers");
    embers->transform()->setPosition({1.0f, -1.5f, 0.0f});
    auto* coloured = embers->AddComponent<engine::ParticleSystem>();
    coloured->playOnAwake = false;
    coloured->emissionRate = 0.0f;
    coloured->startColor = {1.0f, 0.55f, 0.0f, 1.0f};
    coloured->startSize = 0.5f;
    coloured->Play();
    coloured->Emit(5);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    const auto box = OnCanvas;
    box(canvas, "Green", {60, 60}, {80, 80})->AddComponent<engine::Image>()->setColor({0, 1, 0, 1});
    SceneObject* clip = box(canvas, "Clip", {300, 60}, {40, 40});
    clip->AddComponent<engine::RectMask2D>();
    box(clip, "Yellow", {20, 20}, {300, 20})->AddComponent<engine::Image>()->setColor({1, 1, 0, 1});

    const engine::DecodedImage image = Draw("gl-backend-frame");
    ASSERT_EQ(image.width, size.x);
    ASSERT_EQ(image.height, size.y);
    struct Probe {
        const char* what;
        glm::ivec2 at;
        int r, g, b;
    };
    const Probe probes[] = {
        {"the camera's clear", {size.x / 2, size.y - 5}, 0, 0, 255},
        {"the lit box: ambient plus half the sun", ScreenOf(*camera, {-1.2f, 1.5f, -0.5f}), 191, 0, 0},
        {"the unlit box: its colour", ScreenOf(*camera, {1.2f, 1.5f, -0.5f}), 255, 0, 0},
        {"a sprite, its texture's colour", ScreenOf(*camera, {0.3f, 0.3f, 0.0f}), 255, 0, 255},
        {"fresh particles: white at their origin", ScreenOf(*camera, {0.0f, -1.4f, 0.0f}), 255, 255, 255},
        {"particles of a colour, as big as their system says", ScreenOf(*camera, {1.18f, -1.32f, 0.0f}), 255, 140, 0},
        {"an image over the scene", {60, 60}, 0, 255, 0},
        {"a masked image inside its mask", {300, 60}, 255, 255, 0},
        {"a masked image outside its mask", {400, 60}, 0, 0, 255},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const engine::Color32 c = At(image, p.at.x, p.at.y);
        EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << Show(c) << " at " << p.at.x << ", " << p.at.y;
    }
    EXPECT_EQ(backend->lastFrame().drawCalls, 6) << "two boxes, a sprite, the particles in one draw, the canvas in two batches";
}

// What is sent again as it changes is drawn in the frame that sent it and in the frames after it
// that change nothing, while the frames before are still in the driver's hands.
TEST_F(GLRenderBackendTest, EachFrameShowsWhatItSentAndWhatItKeptFromTheFrameBefore) {
    auto* camera = SolidCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    auto* sun = SceneObject::Create("Sun")->AddComponent<engine::Light>();
    engine::RenderSettings::ambientLight = {0.25f, 0.25f, 0.25f, 1.0f};
    Box("Lit", {-1.2f, 1.5f, 0.0f}, "Standard", {1.0f, 0.0f, 0.0f, 1.0f});
    // Two of one look that move every frame: drawn instanced.
    const auto pairMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    pairMaterial->setColor({1.0f, 1.0f, 0.0f, 1.0f});
    std::vector<SceneObject*> pair;
    for (const char* name : {"Left", "Right"}) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<engine::MeshFilter>()->sharedMesh = engine::AssetStore::Load<engine::Mesh>("builtin:Mesh/Box");
        o->AddComponent<engine::MeshRenderer>()->setSharedMaterial(pairMaterial);
        pair.push_back(o);
    }
    auto pixels = std::make_shared<engine::Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) pixels->SetPixel(x, y, {1.0f, 0.0f, 1.0f, 1.0f});
    pixels->Apply();
    SceneObject* badge = SceneObject::Create("Badge");
    badge->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(pixels, engine::Rect{0, 0, 2, 2}, {0.5f, 0.5f}, 2.0f);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* image = OnCanvas(canvas, "Panel", {60, 60}, {80, 80})->AddComponent<engine::Image>();

    struct Step {
        const char* what;
        glm::vec4 panel;
        float sun;  // the lit box shows ambient plus this much of its red
        float spriteX, pairY;
    };
    const Step steps[] = {
        {"the first frame", {0, 1, 0, 1}, 0.5f, -1.0f, -1.0f},
        {"everything changed", {1, 0, 0, 1}, 0.25f, 1.0f, -2.2f},
        {"the panel and the light as the frame before", {1, 0, 0, 1}, 0.25f, -1.0f, -1.0f},
        {"the panel and the light changed again", {1, 1, 0, 1}, 0.5f, 1.0f, -2.2f},
        {"nothing changed", {1, 1, 0, 1}, 0.5f, 1.0f, -2.2f},
    };
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        image->setColor(step.panel);
        sun->intensity = step.sun;
        badge->transform()->setPosition({step.spriteX, 0.0f, 0.0f});
        pair[0]->transform()->setPosition({-1.2f, step.pairY, 0.0f});
        pair[1]->transform()->setPosition({1.2f, step.pairY, 0.0f});
        const engine::DecodedImage shot = Draw("gl-backend-each-frame-" + std::to_string(frame++));
        const glm::ivec4 panel(glm::round(step.panel * 255.0f));
        const float red = (0.25f + step.sun) * 255.0f;
        const float otherPairY = step.pairY == -1.0f ? -2.2f : -1.0f;
        const struct {
            const char* what;
            glm::ivec2 at;
            int r, g, b;
        } probes[] = {
            {"the panel", {60, 60}, panel.x, panel.y, panel.z},
            {"the lit box", ScreenOf(*camera, {-1.2f, 1.5f, -0.5f}), static_cast<int>(red), 0, 0},
            {"the sprite", ScreenOf(*camera, {step.spriteX, 0.0f, 0.0f}), 255, 0, 255},
            {"where the sprite was", ScreenOf(*camera, {-step.spriteX, 0.0f, 0.0f}), 0, 0, 255},
            {"the left of the pair", ScreenOf(*camera, {-1.2f, step.pairY, -0.5f}), 255, 255, 0},
            {"the right of the pair", ScreenOf(*camera, {1.2f, step.pairY, -0.5f}), 255, 255, 0},
            {"where the pair was", ScreenOf(*camera, {1.2f, otherPairY, -0.5f}), 0, 0, 255},
        };
        for (const auto& p : probes) {
            const engine::Color32 c = At(shot, p.at.x, p.at.y);
            EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << p.what << ": " << Show(c) << " at " << p.at.x << ", " << p.at.y;
        }
    }
}

TEST_F(GLRenderBackendTest, CanvasImagesDrawSlicedFilledAndAsMasksOfTheirShape) {
    // A 4x4 sprite: a one-pixel red frame round a green centre.
    static const bool registered = engine::AssetStore::RegisterBuiltin("Test/FramedTile", []() -> std::shared_ptr<engine::Asset> {
        auto pixels = std::make_shared<engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool frame = x == 0 || y == 0 || x == 3 || y == 3;
                pixels->SetPixel(x, y, frame ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1});
            }
        pixels->setFilterMode(engine::FilterMode::Point);
        pixels->Apply();
        return engine::Sprite::Create(pixels, engine::Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 25.0f, {1, 1, 1, 1});
    });
    ASSERT_TRUE(registered);
    SolidCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto image = [&](const char* name, glm::vec2 centre, glm::vec2 extent) {
        auto* i = OnCanvas(canvas, name, centre, extent)->AddComponent<engine::Image>();
        // Read as content reads it, through the resolver the back end installed.
        i->setSprite(engine::SpriteInfo::FromKey("builtin:Test/FramedTile"));
        return i;
    };
    // A mask shaped by its own half dial, hiding its graphic: its child shows in that half alone.
    auto* shape = image("Shape", {300, 300}, {80, 80});
    shape->setSprite({});
    shape->setType(engine::Image::Type::Filled);
    shape->setFillAmount(0.5f);
    shape->gameObject()->AddComponent<engine::Mask>()->setShowMaskGraphic(false);
    {
        SceneObject* o = SceneObject::Create("Masked");
        o->transform()->SetParent(shape->transform(), false);
        auto* rt = engine::RectTransform::Of(o);
        rt->setSizeDelta({120, 120});  // past the mask on every side
        o->AddComponent<engine::Image>()->setColor({1, 1, 0, 1});
    }
    // 25 sprite pixels a unit on a canvas of 100: each border pixel is 4 screen pixels wide.
    image("Sliced", {100, 100}, {120, 80})->setType(engine::Image::Type::Sliced);
    auto* dial = image("Dial", {300, 100}, {80, 80});
    dial->setType(engine::Image::Type::Filled);
    dial->setFillMethod(engine::Image::FillMethod::Radial360);
    dial->setFillAmount(0.5f);

    const engine::DecodedImage frame = Draw("gl-canvas-images");
    struct Probe {
        const char* what;
        glm::ivec2 at;
        int r, g, b;
    };
    const Probe probes[] = {
        {"the sliced frame keeps its border width on the left", {41, 100}, 255, 0, 0},
        {"the sliced frame's corner", {41, 61}, 255, 0, 0},
        {"past the border the centre stretches, not the frame", {50, 100}, 0, 255, 0},
        {"below the top border", {100, 130}, 0, 255, 0},
        {"the middle of the sliced image", {100, 100}, 0, 255, 0},
        {"the sliced frame at the top", {100, 139}, 255, 0, 0},
        {"the dial's filled half", {280, 100}, 0, 255, 0},
        {"the dial's empty half", {320, 100}, 0, 0, 255},
        {"a shaped mask's child inside the shape", {280, 300}, 255, 255, 0},
        {"a shaped mask's child outside the shape, inside the mask's rect", {320, 300}, 0, 0, 255},
        {"a shaped mask's child outside the mask's rect", {300, 350}, 0, 0, 255},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const engine::Color32 c = At(frame, p.at.x, p.at.y);
        EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << Show(c) << " at " << p.at.x << ", " << p.at.y;
    }
}

TEST_F(GLRenderBackendTest, ARawImageShowsWhatACameraDrewIntoItsTarget) {
    // The screen camera sees nothing but its blue clear; a second camera films two boxes (red above,
    // green below) on a layer of their own into a texture, which a canvas picture shows upright.
    constexpr int kFilmed = 8;
    SceneObject* screenObject = SceneObject::Create("Screen camera");
    auto* screen = screenObject->AddComponent<engine::Camera>();
    screen->clearFlags = engine::CameraClearFlags::SolidColor;
    screen->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    screen->cullingMask = ~(1u << kFilmed);
    screen->depth = 0;
    const std::shared_ptr<engine::RenderTexture> target = FilmCamera(kFilmed);
    ASSERT_TRUE(target);
    Box("Red", {0.0f, 1.2f, 0.0f}, "Unlit/Color", {1.0f, 0.0f, 0.0f, 1.0f})->gameObject()->setLayer(kFilmed);
    Box("Green", {0.0f, -1.2f, 0.0f}, "Unlit/Color", {0.0f, 1.0f, 0.0f, 1.0f})->gameObject()->setLayer(kFilmed);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* raw = OnCanvas(canvas, "Picture", {300, 300}, {200, 200})->AddComponent<engine::RawImage>();
    raw->setTexture(target);
    EXPECT_EQ(raw->textureSize(), glm::vec2(64, 64));

    // The first frame makes the target; the picture is there by the second at the latest.
    engine::Loop::RunFrame();
    const engine::DecodedImage frame = Draw("gl-raw-image-camera-target");
    struct Probe {
        const char* what;
        glm::ivec2 at;
        int r, g, b;
    };
    const Probe probes[] = {
        {"the filmed box above", {300, 300 + 45}, 255, 0, 0},
        {"the filmed box below", {300, 300 - 45}, 0, 255, 0},
        {"the film camera's clear inside the picture", {300 + 90, 300}, 0, 0, 0},
        {"the screen camera's clear outside it", {300 + 120, 300}, 0, 0, 255},
        {"nothing of the filmed layer on the screen itself", {size.x / 2 + 250, size.y / 2}, 0, 0, 255},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const engine::Color32 c = At(frame, p.at.x, p.at.y);
        EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << Show(c) << " at " << p.at.x << ", " << p.at.y;
    }
    raw->setTexture(std::string());
    EXPECT_FALSE(raw->textureObject()) << "a key in its place lets the texture go";
    engine::RenderTexture::ReleaseTemporary(target);
}

// A panel that covers the screen with opaque pixels: the screen's camera draws nothing under it,
// while a camera that films into a texture shown over the panel still does. Once the panel lets
// the world through, the screen's camera draws again.
TEST_F(GLRenderBackendTest, NoCameraDrawsIntoTheScreenUnderAnOpaquePanelOverAllOfIt) {
    constexpr int kFilmed = 8;
    SceneObject* screenObject = SceneObject::Create("Screen camera");
    screenObject->transform()->setPosition({0.0f, 0.0f, -6.0f});
    auto* screen = screenObject->AddComponent<engine::Camera>();
    screen->clearFlags = engine::CameraClearFlags::SolidColor;
    screen->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    screen->cullingMask = ~(1u << kFilmed);
    Box("Behind", {0.0f, 0.0f, 0.0f}, "Unlit/Color", {1.0f, 1.0f, 0.0f, 1.0f});
    const std::shared_ptr<engine::RenderTexture> target = FilmCamera(kFilmed);
    ASSERT_TRUE(target);
    Box("Filmed", {0.0f, 0.0f, 0.0f}, "Unlit/Color", {0.0f, 1.0f, 0.0f, 1.0f})->gameObject()->setLayer(kFilmed);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    const auto place = [&](const char* name, glm::vec2 centre, glm::vec2 extent) { return OnCanvas(canvas, name, centre, extent); };
    auto* panel = place("Panel", glm::vec2(size) * 0.5f, glm::vec2(size))->AddComponent<engine::Image>();
    panel->setColor({1, 0, 0, 1});
    place("Picture", {100, 100}, {100, 100})->AddComponent<engine::RawImage>()->setTexture(target);

    engine::Loop::RunFrame();  // makes the film camera's target
    const engine::DecodedImage covered = Draw("gl-opaque-panel");
    EXPECT_EQ(backend->lastFrame().drawCalls, 3) << "the filmed box and the canvas's two batches, nothing of the screen's camera";
    EXPECT_TRUE(Near(At(covered, size.x / 2, size.y / 2), 255, 0, 0)) << Show(At(covered, size.x / 2, size.y / 2));
    EXPECT_TRUE(Near(At(covered, 100, 100), 0, 255, 0)) << "the filmed box in its picture: " << Show(At(covered, 100, 100));

    panel->setColor({1, 0, 0, 0.5f});
    const engine::DecodedImage through = Draw("gl-see-through-panel");
    EXPECT_EQ(backend->lastFrame().drawCalls, 4) << "the screen's camera draws its box again";
    EXPECT_TRUE(Near(At(through, size.x / 2, size.y / 2), 255, 128, 0, 24)) << "the box through the panel: "
                                                                            << Show(At(through, size.x / 2, size.y / 2));
    EXPECT_TRUE(Near(At(through, 5, size.y - 5), 128, 0, 128, 24)) << "the clear through the panel: " << Show(At(through, 5, size.y - 5));
    engine::RenderTexture::ReleaseTemporary(target);
}

}  // namespace

namespace {

// Frames drawn again and again: a mesh that dies takes its buffers along, more boxes of the same
// look cost no call more, and canvases that did not change are not sent again yet still show,
// changed ones show changed.
// A material of an opaque shader moved to a later queue (the runner drawn over a portal) only draws
// later: its near faces still hide its far ones, whichever of them comes first in the mesh.
TEST_F(GLRenderBackendTest, AnOpaqueMaterialInALaterQueueStillHidesItsOwnFarSide) {
    auto* camera = SolidCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Two squares on the camera's axis: the near one first, the far one (wider) after it.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices({{-1.0f, -1.0f, -0.5f}, {1.0f, -1.0f, -0.5f}, {1.0f, 1.0f, -0.5f}, {-1.0f, 1.0f, -0.5f},
                       {-2.0f, -2.0f, 0.5f}, {2.0f, -2.0f, 0.5f}, {2.0f, 2.0f, 0.5f}, {-2.0f, 2.0f, 0.5f}});
    mesh->setSubMeshCount(2);
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0));
    ASSERT_TRUE(mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1));
    mesh->RecalculateBounds();
    SceneObject* o = SceneObject::Create("Figure");
    o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto* r = o->AddComponent<engine::MeshRenderer>();
    for (const glm::vec4 colour : {glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)}) {
        auto m = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
        m->setColor(colour);
        m->setRenderQueue(engine::RenderQueue::kTransparent);
        r->sharedMaterials.push_back(m);
    }
    const engine::DecodedImage image = Draw("gl-later-queue-opaque");
    const engine::Color32 centre = At(image, size.x / 2, size.y / 2);
    EXPECT_TRUE(Near(centre, 255, 0, 0)) << "the far side shows through the near one: " << Show(centre);
    const glm::ivec2 rim = ScreenOf(*camera, {1.5f, 0.0f, 0.5f});
    EXPECT_TRUE(Near(At(image, rim.x, rim.y), 0, 255, 0)) << Show(At(image, rim.x, rim.y));
}

TEST_F(GLRenderBackendTest, RepeatedFramesSendOnlyWhatChangedAndDeadMeshesAreFreed) {
    SolidCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    SceneObject::Create("Sun")->AddComponent<engine::Light>()->intensity = 0.5f;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    SceneObject* panel = OnCanvas(canvas, "Panel", {60, 60}, {80, 80});
    auto* image = panel->AddComponent<engine::Image>();
    image->setColor({0, 1, 0, 1});

    const auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    material->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    const auto boxMesh = engine::AssetStore::Load<engine::Mesh>("builtin:Mesh/Box");
    std::vector<SceneObject*> boxes;
    auto addBox = [&](float x) {
        SceneObject* o = SceneObject::Create("Box");
        o->transform()->setPosition({x, 1.5f, 0.0f});
        o->AddComponent<engine::MeshFilter>()->sharedMesh = boxMesh;
        o->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
        boxes.push_back(o);
    };
    addBox(-1.0f);
    addBox(1.0f);
    engine::Loop::RunFrame();
    engine::Loop::RunFrame();
    const engine::GLRenderBackend::FrameStats twoBoxes = backend->lastFrame();
    EXPECT_EQ(twoBoxes.bytesUploaded, 0) << "nothing changed since the frame before";
    for (float x : {-2.0f, -0.5f, 0.5f, 2.0f}) addBox(x);
    engine::Loop::RunFrame();
    engine::Loop::RunFrame();
    EXPECT_EQ(backend->lastFrame().uniformCalls, twoBoxes.uniformCalls) << "four more boxes of the look, no uniform more";
    EXPECT_EQ(backend->lastFrame().drawCalls, twoBoxes.drawCalls) << "four more boxes of the look, no draw more";
    // Once they held still they are sent to their look's batch, then never again.
    for (int i = 0; i < 12; ++i) engine::Loop::RunFrame();
    EXPECT_EQ(backend->lastFrame().bytesUploaded, 0) << "still boxes sent again";
    EXPECT_EQ(backend->lastFrame().batchedRenderers, 6);

    const engine::DecodedImage same = Draw("gl-backend-repeated");
    EXPECT_TRUE(Near(At(same, 60, 60), 0, 255, 0)) << "a canvas not sent again still shows: " << Show(At(same, 60, 60));
    image->setColor({1, 1, 0, 1});
    const engine::DecodedImage changed = Draw("gl-backend-changed");
    EXPECT_TRUE(Near(At(changed, 60, 60), 255, 255, 0)) << "a changed canvas shows the change: " << Show(At(changed, 60, 60));
    EXPECT_GT(backend->lastFrame().bytesUploaded, 0);

    const std::size_t before = backend->liveMeshes();
    auto own = std::make_shared<engine::Mesh>(boxMesh->data());
    SceneObject* single = SceneObject::Create("Single");
    single->AddComponent<engine::MeshFilter>()->sharedMesh = own;
    single->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    engine::Loop::RunFrame();
    EXPECT_EQ(backend->liveMeshes(), before + 1);
    SceneObject::DestroyImmediate(single);
    own.reset();
    EXPECT_EQ(backend->liveMeshes(), before) << "the dead mesh's buffers are still held";
    // One let go of on another thread goes at the next frame.
    auto threaded = std::make_shared<engine::Mesh>(boxMesh->data());
    ASSERT_TRUE(threaded->Upload());
    EXPECT_EQ(backend->liveMeshes(), before + 1);
    std::thread([mesh = std::move(threaded)]() mutable { mesh.reset(); }).join();
    engine::Loop::RunFrame();
    EXPECT_EQ(backend->liveMeshes(), before);
}

// A texture's pixels leave the back end when the texture dies, on the main thread at once and on
// another thread at the next frame; the names freed and made again never mix up the live ones.
TEST_F(GLRenderBackendTest, ADeadTextureIsFreedAndTheLiveOnesStillDrawTheirOwnPixels) {
    auto* camera = SolidCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    const auto solid = [](engine::Color colour) {
        auto t = std::make_shared<engine::Texture2D>(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) t->SetPixel(x, y, colour);
        t->Apply();
        return t;
    };
    // A metre-wide square of the texture's colour.
    const auto badge = [](const char* name, glm::vec3 at, std::shared_ptr<engine::Texture2D> pixels) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        o->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(std::move(pixels), engine::Rect{0, 0, 2, 2}, {0.5f, 0.5f}, 2.0f);
        return o;
    };
    const glm::vec3 left{-1.0f, 0.0f, 0.0f}, right{1.0f, 0.0f, 0.0f};
    const std::size_t before = backend->liveTextures();
    SceneObject* red = badge("Red", left, solid({1.0f, 0.0f, 0.0f, 1.0f}));
    badge("Green", right, solid({0.0f, 1.0f, 0.0f, 1.0f}));
    const auto expect = [&](const char* name, std::size_t live, int lr, int lg, int lb) {
        SCOPED_TRACE(name);
        const engine::DecodedImage image = Draw(name);
        EXPECT_EQ(backend->liveTextures(), before + live);
        const glm::ivec2 l = ScreenOf(*camera, left), r = ScreenOf(*camera, right);
        EXPECT_TRUE(Near(At(image, l.x, l.y), lr, lg, lb)) << "left: " << Show(At(image, l.x, l.y));
        EXPECT_TRUE(Near(At(image, r.x, r.y), 0, 255, 0)) << "the live texture: " << Show(At(image, r.x, r.y));
    };
    expect("gl-backend-two-textures", 2, 255, 0, 0);

    // The sprite held the only reference to its texture.
    SceneObject::DestroyImmediate(red);
    EXPECT_EQ(backend->liveTextures(), before + 1) << "the dead texture's pixels are still held";
    expect("gl-backend-texture-dropped", 1, 0, 0, 255);

    // A new texture may be given the freed name.
    SceneObject* yellow = badge("Yellow", left, solid({1.0f, 1.0f, 0.0f, 1.0f}));
    expect("gl-backend-texture-made-again", 2, 255, 255, 0);

    auto threaded = yellow->GetComponent<engine::SpriteRenderer>()->sprite->texture();
    SceneObject::DestroyImmediate(yellow);
    std::thread([texture = std::move(threaded)]() mutable { texture.reset(); }).join();
    expect("gl-backend-texture-dropped-elsewhere", 1, 0, 0, 255);
}

// The blocks of a run come, are drawn a while and go: meshes of their own made as the combiner
// makes them, still ones drawn from their look's batch, turning ones of a shared mesh instanced,
// some of their meshes let go of on a worker. Once they are gone and the frames for which the back
// end keeps what it has not drawn have passed, it holds what it held before them, byte for byte;
// nothing is drawn where they stood, and what stayed still draws.
TEST_F(GLRenderBackendTest, BlocksMadeAndDroppedLeaveTheBackEndHoldingWhatItHeldBefore) {
    constexpr int kForgetFrames = 2 * 120 + 1;  // whatever the frame, the forgetting has come round
    auto* camera = SolidCamera({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    SceneObject::Create("Sun")->AddComponent<engine::Light>()->intensity = 0.5f;
    const glm::vec3 stays{0.0f, -2.0f, 0.0f};
    Box("Stays", stays, "Unlit/Color", {0.0f, 1.0f, 0.0f, 1.0f});
    const auto boxMesh = engine::AssetStore::Load<engine::Mesh>("builtin:Mesh/Box");
    const glm::vec3 still{-2.0f, 1.0f, 0.0f}, turning{2.0f, 1.0f, 0.0f};

    // A block of a look of its own, drawn until its meshes are held still in the look's batch.
    const auto block = [&](int index) {
        const auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
        material->setColor({1.0f, 0.1f * static_cast<float>(index), 0.0f, 1.0f});
        std::vector<std::shared_ptr<engine::Mesh>> meshes;
        std::vector<SceneObject*> objects, turners;
        for (int i = 0; i < 3; ++i) {
            auto mesh = std::make_shared<engine::Mesh>();
            mesh->SetData(boxMesh->data());
            EXPECT_TRUE(mesh->Upload());
            SceneObject* o = SceneObject::Create("Combined");
            o->transform()->setPosition(still + glm::vec3(0.0f, 1.2f * static_cast<float>(i) - 1.2f, 0.0f));
            o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
            o->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
            meshes.push_back(std::move(mesh));
            objects.push_back(o);
        }
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = SceneObject::Create("Turning");
            o->transform()->setPosition(turning + glm::vec3(0.0f, 1.2f * static_cast<float>(i) - 1.2f, 0.0f));
            o->AddComponent<engine::MeshFilter>()->sharedMesh = boxMesh;
            o->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
            objects.push_back(o);
            turners.push_back(o);
        }
        for (int f = 0; f < 12; ++f) {
            for (SceneObject* o : turners) o->transform()->setEulerAngles({0.0f, 5.0f * static_cast<float>(f), 0.0f});
            engine::Loop::RunFrame();
        }
        EXPECT_GT(backend->lastFrame().batchedRenderers, 0) << "the block's boxes were not drawn together";
        for (SceneObject* o : objects) SceneObject::Destroy(o);
        // The first goes with its renderer, the others on a worker.
        meshes.erase(meshes.begin());
        std::thread([dropped = std::move(meshes)]() mutable { dropped.clear(); }).join();
        for (int f = 0; f < kForgetFrames; ++f) engine::Loop::RunFrame();
    };
    // The first block makes what the back end keeps for good (the instance matrices' buffers).
    block(0);
    const engine::GLRenderBackend::Held before = backend->held();
    const std::size_t liveBefore = engine::LiveMeshCount();
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        block(i);
        const engine::GLRenderBackend::Held after = backend->held();
        EXPECT_EQ(engine::LiveMeshCount(), liveBefore);
        EXPECT_EQ(after.meshes, before.meshes) << "dead meshes' buffers are held";
        EXPECT_EQ(after.stillBatches, before.stillBatches) << "a batch no one draws from is held";
        EXPECT_EQ(after.residents, before.residents) << "renderers long gone are known";
        EXPECT_EQ(after.sentBuffers, before.sentBuffers);
        EXPECT_EQ(after.bufferBytes, before.bufferBytes);
    }
    const engine::DecodedImage image = Draw("gl-backend-blocks-dropped");
    const glm::ivec2 kept = ScreenOf(*camera, stays);
    EXPECT_TRUE(Near(At(image, kept.x, kept.y), 0, 255, 0)) << "what stayed: " << Show(At(image, kept.x, kept.y));
    for (const glm::vec3 gone : {still, turning}) {
        const glm::ivec2 p = ScreenOf(*camera, gone);
        EXPECT_TRUE(Near(At(image, p.x, p.y), 0, 0, 255)) << "drawn where a dropped block stood: " << Show(At(image, p.x, p.y));
    }
}

}  // namespace

namespace {

// Whether a label's box around `centre` holds lit pixels.
bool Inked(const engine::DecodedImage& image, glm::ivec2 centre) {
    for (int y = centre.y - 25; y <= centre.y + 25; ++y)
        for (int x = centre.x - 55; x <= centre.x + 55; ++x) {
            const engine::Color32 c = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                                   static_cast<std::size_t>(x)];
            if (c.r > 96 || c.g > 96 || c.b > 96) return true;
        }
    return false;
}

// Canvases that stay still are not walked again, yet each kind of change shows on the screen.
TEST_F(GLRenderBackendTest, EachCanvasChangeShowsAndTheCanvasIsStillAgainAfterIt) {
    canvaschange::RegisterTextures();
    std::unique_ptr<engine::TextShaper> shaper;
    if (const auto fonts = engine::TextShaper::DefaultFonts(); !fonts.empty()) {
        shaper = std::make_unique<engine::TextShaper>(fonts);
        engine::TextShaper::Install(shaper.get());
    }
    struct Uninstall {
        ~Uninstall() { engine::TextShaper::Install(nullptr); }
    } uninstall;
    int index = 0;
    for (const canvaschange::Change& c : canvaschange::Changes()) {
        SCOPED_TRACE(c.what);
        ++index;
        if (c.label && !shaper) continue;  // no font files: labels draw nothing
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Canvas::SetScreenSize(glm::vec2(size));
        canvaschange::Stage stage = canvaschange::Stage::Make(shaper != nullptr);
        const std::string name = "gl-canvas-change-" + std::to_string(index);
        engine::Loop::RunFrame();
        const engine::DecodedImage before = Draw(name + "-before");
        const std::uint64_t walked = engine::CanvasBatcher::canvasesWalked();
        engine::Loop::RunFrame();
        EXPECT_EQ(engine::CanvasBatcher::canvasesWalked(), walked) << "a still canvas is not walked again";

        c.change(stage);
        const engine::DecodedImage after = Draw(name);
        if (c.label) {
            EXPECT_TRUE(Inked(before, c.at));
            EXPECT_FALSE(Inked(after, c.at)) << "the label shows as it was";
        } else {
            const engine::Color32 was = At(before, c.at.x, c.at.y), now = At(after, c.at.x, c.at.y);
            EXPECT_TRUE(Near(was, c.before.r, c.before.g, c.before.b)) << Show(was);
            EXPECT_TRUE(Near(now, c.after.r, c.after.g, c.after.b)) << "the canvas shows as it was: " << Show(now);
        }
        const std::uint64_t settled = engine::CanvasBatcher::canvasesWalked();
        engine::Loop::RunFrame();
        EXPECT_EQ(engine::CanvasBatcher::canvasesWalked(), settled) << "after the change the canvas is still again";
    }
}

// Pixels of two pictures of one size that differ by more than rounding.
int DifferingPixels(const engine::DecodedImage& a, const engine::DecodedImage& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (!Near(a.pixels[i], b.pixels[i].r, b.pixels[i].g, b.pixels[i].b, 2)) ++differing;
    return differing;
}

// Renderers of one look drawn together must show what they show drawn one by one: the still ones
// from their look's world-space batch, the moving ones of one mesh instanced, the transparent ones in
// their order. A still one that moves is drawn where it went.
TEST_F(GLRenderBackendTest, RenderersOfOneLookDrawTogetherAndLookAsDrawnOneByOne) {
    struct Case {
        const char* name;
        int looks;         // boxes take them in turn
        bool moving;       // turned a little every frame
        bool transparent;  // overlapping, half see-through, back to front
        int batchedDraws;
    };
    const Case cases[] = {
        {"one-still-look", 1, false, false, 1},
        {"two-still-looks", 2, false, false, 2},
        {"one-moving-look", 1, true, false, 1},
        {"two-moving-looks", 2, true, false, 2},
        // Back to front as they were placed: one stretch.
        {"one-transparent-look", 1, false, true, 1},
        // Looks in turn back to front: no neighbours of one look to join.
        {"transparent-looks-in-turn", 2, false, true, 12},
    };
    constexpr int kColumns = 4, kRows = 3, kBoxes = kColumns * kRows;
    const glm::vec4 colours[] = {{1.0f, 0.2f, 0.1f, 1.0f}, {0.1f, 0.9f, 0.3f, 1.0f}};
    const auto boxMesh = engine::AssetStore::Load<engine::Mesh>("builtin:Mesh/Box");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* camera = SolidCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.4f, 1.0f});
        SceneObject* sun = SceneObject::Create("Sun");
        sun->AddComponent<engine::Light>()->intensity = 0.6f;
        sun->transform()->setEulerAngles({30.0f, 20.0f, 0.0f});
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (int i = 0; i < c.looks; ++i) {
            auto m = std::make_shared<engine::Material>(engine::Shader::Find(c.transparent ? "Sprites/Default" : "Standard"));
            m->setColor(c.transparent ? glm::vec4(glm::vec3(colours[i]), 0.5f) : colours[i]);
            materials.push_back(m);
        }
        std::vector<SceneObject*> boxes;
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject* o = SceneObject::Create("Box");
            // Transparent ones overlap their neighbours and stand back to front in their order.
            const float spacing = c.transparent ? 0.6f : 1.8f;
            o->transform()->setPosition({(static_cast<float>(i % kColumns) - 1.5f) * spacing,
                                         (static_cast<float>(i / kColumns) - 1.0f) * spacing,
                                         c.transparent ? 0.3f * static_cast<float>(kBoxes - i) : 0.0f});
            o->AddComponent<engine::MeshFilter>()->sharedMesh = boxMesh;
            o->AddComponent<engine::MeshRenderer>()->setSharedMaterial(materials[static_cast<std::size_t>(i % c.looks)]);
            boxes.push_back(o);
        }
        int turn = 0;
        // Lets the boxes turn to `angle`, then draws a frame.
        auto frame = [&](int angle, const std::string& name) {
            if (c.moving)
                for (SceneObject* b : boxes) b->transform()->setEulerAngles({static_cast<float>(angle), 35.0f, 0.0f});
            return Draw(name);
        };
        auto settle = [&] {
            for (int i = 0; i < 12; ++i) frame(++turn, "gl-batch-settling");
        };

        backend->SetBatching(false);
        const engine::DecodedImage alone = frame(0, std::string("gl-batch-") + c.name + "-one-by-one");
        EXPECT_EQ(backend->lastFrame().drawCalls, kBoxes);
        backend->SetBatching(true);
        settle();
        const engine::DecodedImage together = frame(0, std::string("gl-batch-") + c.name + "-together");
        EXPECT_EQ(backend->lastFrame().drawCalls, c.batchedDraws);
        ASSERT_EQ(together.pixels.size(), alone.pixels.size());
        EXPECT_EQ(DifferingPixels(alone, together), 0) << "pixels differ between the boxes drawn together and one by one";

        if (!c.moving && !c.transparent) {
            // One box moves up out of the grid: it is drawn there, not where it stood.
            const glm::vec3 from = boxes[5]->transform()->position(), to = from + glm::vec3(0.0f, 0.0f, 0.0f) + glm::vec3(0.9f, 4.0f, 0.0f);
            boxes[5]->transform()->setPosition(to);
            for (const bool settled : {false, true}) {
                SCOPED_TRACE(settled ? "once it held still again" : "the frame it moved");
                if (settled) settle();
                const engine::DecodedImage moved = Draw(std::string("gl-batch-") + c.name + (settled ? "-moved-settled" : "-moved"));
                const glm::ivec2 there = ScreenOf(*camera, to - glm::vec3(0.0f, 0.0f, 0.5f));
                const glm::ivec2 gone = ScreenOf(*camera, from - glm::vec3(0.0f, 0.0f, 0.5f));
                EXPECT_FALSE(Near(At(moved, there.x, there.y), 0, 0, 102, 8)) << "no box where it went: " << Show(At(moved, there.x, there.y));
                EXPECT_TRUE(Near(At(moved, gone.x, gone.y), 0, 0, 102, 8)) << "a box where it stood: " << Show(At(moved, gone.x, gone.y));
                EXPECT_LT(backend->lastFrame().drawCalls, kBoxes);
            }
        }
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
}

// Boxes that move again and again fill their look's batch with where they stood; when it is full
// it starts again with what is there now, and shows that.
TEST_F(GLRenderBackendTest, ALooksBatchFullOfWhatMovedStartsAgainWithWhatIsThere) {
    SolidCamera({0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 0.4f, 1.0f});
    SceneObject::Create("Sun")->AddComponent<engine::Light>()->intensity = 0.6f;
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    material->setColor({0.9f, 0.6f, 0.1f, 1.0f});
    const auto boxMesh = engine::AssetStore::Load<engine::Mesh>("builtin:Mesh/Box");
    // More vertices than a batch starts with.
    constexpr int kColumns = 16, kRows = 12;
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < kColumns * kRows; ++i) {
        SceneObject* o = SceneObject::Create("Box");
        o->transform()->setLocalScale(glm::vec3(0.3f));
        o->AddComponent<engine::MeshFilter>()->sharedMesh = boxMesh;
        o->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
        boxes.push_back(o);
    }
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("after " + std::to_string(step) + " moves");
        for (int i = 0; i < kColumns * kRows; ++i)
            boxes[static_cast<std::size_t>(i)]->transform()->setPosition(
                {(static_cast<float>(i % kColumns) - 7.5f) * 0.5f + 0.1f * static_cast<float>(step),
                 (static_cast<float>(i / kColumns) - 5.5f) * 0.5f, 0.0f});
        for (int i = 0; i < 10; ++i) engine::Loop::RunFrame();
        const engine::DecodedImage together = Draw("gl-batch-refilled-" + std::to_string(step));
        EXPECT_EQ(backend->lastFrame().drawCalls, 1);
        backend->SetBatching(false);
        const engine::DecodedImage alone = Draw("gl-batch-refilled-one-by-one");
        backend->SetBatching(true);
        EXPECT_EQ(DifferingPixels(alone, together), 0);
    }
}

}  // namespace

// A canvas in the world is drawn by the cameras that see its layer, where it stands, behind what
// stands before it; a move of it moves it on the screen. Each step changes the scene and looks.
TEST_F(GLRenderBackendTest, AWorldCanvasIsDrawnWhereItStandsAmongTheWorld) {
    constexpr int kOwnLayer = 9;
    auto* camera = SolidCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    SceneObject* canvasObject = SceneObject::Create("World canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::WorldSpace);
    // Two metres square, centred on its position, facing the camera.
    auto* rt = engine::RectTransform::Of(canvasObject);
    rt->setSizeDelta({2.0f, 2.0f});
    rt->setPivot({0.5f, 0.5f});
    canvasObject->transform()->setPosition({0.0f, 0.0f, 0.0f});
    SceneObject* fill = SceneObject::Create("Fill");
    fill->transform()->SetParent(canvasObject->transform(), false);
    auto* fillRect = engine::RectTransform::Of(fill);
    fillRect->setAnchorMin({0, 0});
    fillRect->setAnchorMax({1, 1});
    fillRect->setSizeDelta({0, 0});
    fill->AddComponent<engine::Image>()->setColor({1, 0, 1, 1});
    // A mask on the canvas's right half: the half-transparent image under it shows only there.
    SceneObject* pane = SceneObject::Create("Pane");
    pane->transform()->SetParent(canvasObject->transform(), false);
    auto* paneRect = engine::RectTransform::Of(pane);
    paneRect->setAnchorMin({0.5f, 0.0f});
    paneRect->setAnchorMax({1.0f, 1.0f});
    paneRect->setSizeDelta({0, 0});
    pane->AddComponent<engine::Image>()->setColor({1, 0, 1, 1});
    pane->AddComponent<engine::Mask>()->setShowMaskGraphic(false);
    SceneObject* tint = SceneObject::Create("Tint");
    tint->transform()->SetParent(pane->transform(), false);
    auto* tintRect = engine::RectTransform::Of(tint);
    tintRect->setAnchorMin({0.5f, 0.5f});
    tintRect->setAnchorMax({0.5f, 0.5f});
    tintRect->setSizeDelta({4.0f, 1.0f});  // reaches across the whole canvas and past it
    tint->AddComponent<engine::Image>()->setColor({0, 1, 0, 1});
    engine::MeshRenderer* wall = nullptr;

    struct Probe {
        const char* what;
        glm::vec3 world;
        int r, g, b;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<Probe> probes;
    };
    const Step steps[] = {
        {"in front of the camera",
         [] {},
         {{"the canvas's image at its place", {-0.5f, 0.6f, 0.0f}, 255, 0, 255},
          {"a corner of it", {-0.9f, -0.9f, 0.0f}, 255, 0, 255},
          {"beside it: the clear", {1.3f, 0.0f, 0.0f}, 0, 0, 255},
          {"the masked image inside its mask", {0.5f, 0.0f, 0.0f}, 0, 255, 0},
          {"the masked image outside its mask", {-0.5f, 0.0f, 0.0f}, 255, 0, 255},
          {"the mask's graphic, hidden", {0.5f, 0.6f, 0.0f}, 255, 0, 255}}},
        {"an opaque box between the camera and the canvas",
         [&] { wall = Box("Wall", {-0.5f, 0.5f, -2.0f}, "Unlit/Color", {1.0f, 0.0f, 0.0f, 1.0f}); },
         {{"the box hides it", {-0.5f, 0.5f, 0.0f}, 255, 0, 0},
          {"what the box leaves", {0.6f, -0.8f, 0.0f}, 255, 0, 255}}},
        {"the box behind the canvas",
         [&] { wall->transform()->setPosition({-0.5f, 0.5f, 2.0f}); },
         {{"the canvas before the box", {-0.5f, 0.5f, 0.0f}, 255, 0, 255}}},
        {"the canvas on a layer the camera does not film",
         [&] {
             canvasObject->setLayer(kOwnLayer);
             camera->cullingMask = ~(1u << kOwnLayer);
         },
         {{"no canvas: the box behind", {-0.5f, 0.5f, 0.0f}, 255, 0, 0},
          {"no canvas: the clear", {0.6f, -0.8f, 0.0f}, 0, 0, 255}}},
        {"the camera films it again and it moves right",
         [&] {
             camera->cullingMask = ~0u;
             canvasObject->transform()->setPosition({1.5f, 0.0f, 0.0f});
         },
         {{"where it stands now", {1.0f, 0.6f, 0.0f}, 255, 0, 255},
          {"where it stood", {-0.9f, -0.9f, 0.0f}, 0, 0, 255},
          {"its mask moved with it", {1.8f, 0.0f, 0.0f}, 0, 255, 0}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const engine::DecodedImage image = Draw("gl-world-canvas");
        for (const Probe& p : step.probes) {
            SCOPED_TRACE(p.what);
            const glm::ivec2 at = ScreenOf(*camera, p.world);
            const engine::Color32 c = At(image, at.x, at.y);
            EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << Show(c) << " at " << at.x << ", " << at.y;
        }
    }
}
