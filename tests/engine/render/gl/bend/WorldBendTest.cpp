// The bent world as the window's mesh shader draws it: the arithmetic on a table of points, then a
// frame on a virtual display where a row of boxes bends sideways and fades into the fog. A program
// of its own: a second display in one program would meet the first one's window system state.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/WorldBend.h"
#include "engine/window/Window.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Shader;
using engine::WorldBend;

// Each case pairs a bend and a point with the place Apply must give. Within a section the shift
// grows as strength * d² / 2, d being the depth into it, up to the middle; from there the
// curvature reverses, so the line leaves the section straight but displaced. A constant strength
// has no end and uses the distance from the view point as d.
TEST(WorldBendArithmetic, SectionsBendOutAndBackAndTheConstantsBendSteadilyAhead) {
    WorldBend flat;
    flat.bend = true;
    WorldBend section = flat;
    // Covers z 20 to 60. At z 30 the shift is 0.01 * 10² / 2 = 0.5, in the middle 0.01 * 20² / 2 =
    // 2; the reversed half adds another 2, and that 4 stays for everything beyond.
    section.horizontal[0] = {20, 40, 0.01f};
    WorldBend inside = section;
    // From z 50 only the last 10 of the section lie ahead, all in its reversed half, and the line
    // starts out straight at the viewer: -0.01 * 10² / 2 = -0.5 at z 60.
    inside.viewPoint = {0, 0, 50};
    WorldBend vertical = flat;
    vertical.vertical[1] = {20, 40, 100.0f};  // ten-thousandths: 0.01
    WorldBend steady = flat;
    // At 100 ahead this gives 0.002 * 100² / 2 = 10 sideways and, with the strength below, -0.001
    // * 100² / 2 = -5 in height.
    steady.constantH = 0.002f;
    steady.constantV = -0.001f;
    WorldBend editing = steady;
    editing.bend = false;
    struct Case {
        const char* what;
        const WorldBend* bend;
        glm::vec3 world, drawn;
    };
    const Case cases[] = {
        {"no values: straight", &flat, {1, 2, 80}, {1, 2, 80}},
        {"before the section", &section, {0, 0, 15}, {0, 0, 15}},
        {"a quarter in", &section, {0, 0, 30}, {0.5f, 0, 30}},
        {"half way: the turn reverses", &section, {0, 0, 40}, {2, 0, 40}},
        {"at the end", &section, {0, 0, 60}, {4, 0, 60}},
        {"beyond: straight again, shifted", &section, {0, 0, 100}, {4, 0, 100}},
        {"viewer inside: only what lies ahead", &inside, {0, 0, 60}, {-0.5f, 0, 60}},
        {"viewer inside: behind it nothing moves", &inside, {0, 0, 30}, {0, 0, 30}},
        {"vertical section, scaled", &vertical, {3, 1, 60}, {3, 5, 60}},
        {"constants: square of the distance", &steady, {0, 0, 100}, {10, -5, 100}},
        {"constants: nothing behind the view point", &steady, {0, 0, -20}, {0, 0, -20}},
        {"edit mode: nothing bends", &editing, {0, 0, 100}, {0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 drawn = c.bend->Apply(c.world);
        // All three axes are compared, so z has to come through unchanged: bending moves a point
        // in x and y only.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(drawn[i], c.drawn[i], 1e-4f) << "axis " << i;
    }

    WorldBend fog;
    // Past the offset the amount is 1 - exp(-density * (distance - offset)); at 80 the exponent is
    // 0.02 * 50 = 1. Nearer than the offset the result must be exactly 0, not a negative amount.
    fog.fogOffset = 30;
    fog.fogDensity = 0.02f;
    EXPECT_EQ(fog.FogAmount(20), 0.0f) << "clear up to the offset";
    EXPECT_NEAR(fog.FogAmount(80), 1.0f - std::exp(-1.0f), 1e-5f);
    fog.fogDensity = 1e-11f;
    EXPECT_LT(fog.FogAmount(1000), 1e-6f) << "the reset density shows no fog";
}

TEST(WorldBendArithmetic, ValuesComeFromTheShaderGlobalsAndTheEditKeyword) {
    Shader::ResetGlobals();
    Shader::SetGlobalFloat("_ConstantHCurveStrength", 0.5f);
    // The global names count sections from 1 and the array from 0, so these land in vertical[1].
    // Three different numbers make a mix-up of start, length and strength show.
    Shader::SetGlobalFloat("_VCurve2Start", 7);
    Shader::SetGlobalFloat("_VCurve2Length", 8);
    Shader::SetGlobalFloat("_VCurve2Strength", 9);
    Shader::SetGlobalVector("_ViewPoint", {1, 2, 3, 0});
    Shader::SetGlobalFloat("_FogOffset", 11);
    Shader::SetGlobalFloat("_FogDensity", 0.25f);
    Shader::SetGlobalColor("_FogColor", {0.5f, 0.25f, 1, 1});
    WorldBend w = WorldBend::FromGlobals();
    EXPECT_TRUE(w.bend);
    EXPECT_EQ(w.constantH, 0.5f);
    EXPECT_EQ(w.vertical[1].start, 7);
    EXPECT_EQ(w.vertical[1].length, 8);
    EXPECT_EQ(w.vertical[1].strength, 9);
    EXPECT_EQ(w.viewPoint, glm::vec3(1, 2, 3));
    EXPECT_EQ(w.fogOffset, 11);
    EXPECT_EQ(w.fogDensity, 0.25f);
    EXPECT_EQ(w.fogColor, glm::vec4(0.5f, 0.25f, 1, 1));
    Shader::EnableKeyword(WorldBend::kEditModeKeyword);
    EXPECT_FALSE(WorldBend::FromGlobals().bend);
    // The globals are static state shared by all tests of the program, so they are cleared again
    // for whichever runs next.
    Shader::ResetGlobals();
}

// Draws whole frames through the GL backend into a window on the virtual display and reads them
// back as pixels, so that a test can compare the shader's result with the arithmetic of
// WorldBend::Apply.
class WorldBendFrame : public brivo_test::WithVirtualDisplay<rendertest::RenderTest> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Shader::ResetGlobals();
        // A skip leaves SetUp here, but googletest still calls TearDown, which therefore has to
        // work with a window and a backend that were never made.
        if (!display->ready()) GTEST_SKIP() << display->error();
        display->Use();
        std::string error;
        window = engine::Window::Open(engine::WindowOptions{}, error);
        ASSERT_TRUE(window) << error;
        engine::Window* w = window.get();
        // The size callback keeps a bare pointer to the window, so the window has to outlive the
        // backend.
        backend = std::make_shared<engine::GLRenderBackend>([w] { return w->drawableSize(); }, nullptr);
        engine::RenderModule::SetBackend(backend);
        size = w->drawableSize();
        engine::Screen::SetSize(size.x, size.y, 0);
    }
    // The order matters: scene objects go while the backend is still set, then the module's
    // reference and the fixture's own are dropped, and the window is closed last because the
    // backend's callback points to it.
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::RenderModule::SetBackend(nullptr);
        backend.reset();
        Shader::ResetGlobals();
        RenderTest::TearDown();
        window.reset();
    }

    // Runs one frame and returns its picture. The screenshot has to be requested before RunFrame,
    // as that frame takes it; the saved file is then read and decoded. The name decides the file,
    // so a second call with the same name would replace the first picture.
    engine::DecodedImage Draw(const std::string& name) {
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
        const fs::path file = fs::path(BRIVO_ARTEFACTS_DIR) / (name + ".png");
        backend->RequestScreenshot(file.string());
        engine::Loop::RunFrame();
        EXPECT_TRUE(backend->screenshotTaken());
        EXPECT_EQ(backend->screenshotError(), "");
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        return engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    }
    // Pixels are stored row by row, so the index is y * width + x. There is no range check: p must
    // lie inside the image.
    engine::Color32 At(const engine::DecodedImage& image, glm::ivec2 p) const {
        return image.pixels[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(p.x)];
    }
    // Projects an already bent point: the camera matrices know nothing of the bend, so the caller
    // applies it first. Dividing by w gives -1 to 1 on each axis, which is mapped to 0 to size; a
    // point on the view axis lands at half the size. The point must be in front of the camera and
    // in view.
    glm::ivec2 ScreenOf(const engine::Camera& camera, glm::vec3 world) const {
        const glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(size));
    }
    static void Box(glm::vec3 position, glm::vec3 scale, glm::vec4 colour) {
        SceneObject* o = SceneObject::Create("Box");
        o->transform()->setPosition(position);
        o->transform()->setLocalScale(scale);
        o->AddComponent<engine::MeshFilter>()->sharedMesh = engine::AssetStore::Load<engine::Mesh>("builtin:Mesh/Box");
        auto* r = o->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(Shader::Find("Unlit/Color"));
        material->setColor(colour);
        r->setSharedMaterial(material);
    }

    // Declared before the backend, so even plain member destruction, which runs in reverse, lets
    // go of the backend first.
    std::unique_ptr<engine::Window> window;
    std::shared_ptr<engine::GLRenderBackend> backend;
    glm::ivec2 size{0};
};

// Compares each channel by itself, with the tolerance included: 235 passes for 255, 234 does not.
bool Near(engine::Color32 c, int r, int g, int b, int tolerance = 20) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

TEST_F(WorldBendFrame, BoxesAheadAreDrawnWhereTheBendPutsThemAndFadeIntoTheFog) {
    SceneObject* cameraObject = SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    camera->farClipPlane = 500;
    // Green markers at 30 m and 40 m ahead, a far one at 120 m.
    Box({0, 0, 30}, {1, 1, 1}, {0, 1, 0, 1});
    Box({0, 0, 40}, {1, 1, 1}, {0, 1, 0, 1});
    Box({0, 0, 120}, {10, 10, 1}, {0, 1, 0, 1});

    WorldBend bend;
    bend.bend = true;
    bend.constantH = 0.004f;  // 1.8 m aside at 30 m, 3.2 m at 40 m, 28.6 m at 120 m
    // The shader reads the globals while the probes use the local bend. Both need the same
    // strength and view point, or the probes would look at the wrong pixels.
    Shader::SetGlobalFloat("_ConstantHCurveStrength", bend.constantH);
    Shader::SetGlobalVector("_ViewPoint", {0, 0, 0, 0});
    // The markers at 30 and 40 lie before the offset and keep their pure green. At 119.5 the green
    // left is exp(-0.05 * 69.5), about 0.03, or 8 of 255; the red fog supplies the other 247.
    Shader::SetGlobalFloat("_FogOffset", 50);
    Shader::SetGlobalFloat("_FogDensity", 0.05f);
    Shader::SetGlobalColor("_FogColor", {1, 0, 0, 1});

    const engine::DecodedImage bent = Draw("world-bend-frame");
    struct Probe {
        const char* what;
        glm::vec3 world;
        int r, g, b;
    };
    // The probes aim half a unit before each box centre, at the face turned to the camera. At 39.5
    // the shift is 0.004 * 39.5² / 2, about 3.1, more than the box's width, so its unbent place
    // shows the black background.
    const Probe probes[] = {
        {"30 m marker, moved aside", bend.Apply({0, 0, 29.5f}), 0, 255, 0},
        {"40 m marker, moved further", bend.Apply({0, 0, 39.5f}), 0, 255, 0},
        {"where the 40 m marker stood straight", {0, 0, 39.5f}, 0, 0, 0},
        {"120 m: all but gone in the fog", bend.Apply({0, 0, 119.5f}), 247, 8, 0},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const engine::Color32 c = At(bent, ScreenOf(*camera, p.world));
        EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
    }

    // The curve strength stays set, so only the keyword can straighten the picture. Unbent, the
    // boxes line up on the view axis, and the centre pixel shows the nearest one.
    Shader::EnableKeyword(WorldBend::kEditModeKeyword);
    const engine::DecodedImage editing = Draw("world-bend-edit-mode");
    EXPECT_TRUE(Near(At(editing, ScreenOf(*camera, {0, 0, 39.5f})), 0, 255, 0)) << "edit mode draws it straight";
}

}  // namespace
