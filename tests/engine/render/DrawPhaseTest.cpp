/*
 * Runs frames against a backend that records commands, then checks which cameras drew, what each
 * one drew and in which order, along with camera listeners, target textures, sprites, immediate
 * triangles and the GUI pass. Scene tests build objects with MakeCamera and MakeQuad, call
 * Frames(1) and read the record through Draws or CommandsOf. The immediate-mode test runs no
 * frame: it clears the record and issues its commands through WarmUp. Most expectations compare
 * whole sequences, so another object added to a scene can change them.
 */
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiDrawer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::RenderCommand;
using Kind = engine::RenderCommand::Kind;
using rendertest::RenderTest;

// A 1 x 1 square in the z = 0 plane, centred on the origin and made of two triangles that share
// the diagonal from corner 0 to corner 2. The bounds come after the vertices because they are
// computed from them.
std::shared_ptr<engine::Mesh> UnitQuad() {
    engine::MeshData d;
    d.vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    d.submeshes = {{0, 1, 2, 0, 2, 3}};
    d.bounds = d.ComputeBounds();
    return std::make_shared<engine::Mesh>(d);
}

// Creates an object with its own mesh and returns the renderer, so that a caller can go on to
// disable it or set its sorting order. The material may be null, which one test uses to show that
// such a renderer draws nothing.
engine::MeshRenderer* MakeQuad(const std::string& name, glm::vec3 position, std::shared_ptr<engine::Material> material,
                               int layer = 0) {
    auto* o = engine::SceneObject::Create(name);
    o->setLayer(layer);
    o->transform()->setPosition(position);
    o->AddComponent<engine::MeshFilter>()->setMesh(UnitQuad());
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->setSharedMaterial(std::move(material));
    return r;
}

// Every call makes a new material, so changing one quad's material does not touch another's; only
// the shader is shared.
std::shared_ptr<engine::Material> Opaque() {
    return std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
}

// "camera: object" for every draw of the frame, in order.
std::vector<std::string> Draws(const engine::NullRenderBackend& b) {
    std::vector<std::string> out;
    for (const RenderCommand& c : b.commands())
        if (c.kind == Kind::DrawRenderer) out.push_back(c.camera + ": " + c.object);
    return out;
}

TEST_F(RenderTest, TheDrawPhaseRendersEveryEnabledCameraByDepthWithWhatItsMaskAndFrustumSee) {
    // The cameras are created in the reverse of their depth order, so the expected order Main
    // (-1), Far (1), UI (5) can only come from sorting.
    engine::Camera* ui = MakeCamera("UI", {0, 0, -10});
    ui->depth = 5;
    // A mask has one bit per layer: this camera sees layer 5 alone, Main sees everything except
    // layer 5, and Far keeps the default mask and sees both quads.
    ui->cullingMask = 1u << 5;
    engine::Camera* far = MakeCamera("Far", {0, 0, -10});
    far->depth = 1;
    engine::Camera* main = MakeCamera("Main", {0, 0, -10});
    main->depth = -1;
    main->cullingMask = ~(1u << 5);
    engine::Camera* off = MakeCamera("Off", {0, 0, -10});
    off->setEnabled(false);

    MakeQuad("Ground", {0, 0, 0}, Opaque());
    MakeQuad("Hud", {0, 0, 0}, Opaque(), 5);
    // The cameras stand at z -10 and look along +z, so this quad lies 10 units behind them and is
    // culled.
    MakeQuad("Behind", {0, 0, -20}, Opaque());
    MakeQuad("Hidden", {0, 0, 0}, Opaque())->setEnabled(false);
    MakeQuad("NoMaterial", {0, 0, 0}, nullptr);

    Frames(1);
    std::vector<std::string> cameras;
    for (const RenderCommand& c : Backend().CommandsOf(Kind::BeginCamera)) cameras.push_back(c.camera);
    EXPECT_EQ(cameras, (std::vector<std::string>{"Main", "Far", "UI"}));
    EXPECT_EQ(Draws(Backend()), (std::vector<std::string>{"Main: Ground", "Far: Ground", "Far: Hud", "UI: Hud"}));
    // Each of the three cameras that began also ended; the disabled one did neither.
    EXPECT_EQ(Backend().CommandsOf(Kind::EndCamera).size(), 3u);
}

TEST_F(RenderTest, OpaqueDrawsGoFrontToBackThenTransparentOnesBySortingOrderAndBackToFront) {
    MakeCamera("Cam", {0, 0, -10});
    auto glass = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
    MakeQuad("FarWall", {0, 0, 20}, Opaque());
    MakeQuad("FarGlass", {0, 0, 20}, glass);
    MakeQuad("NearGlass", {0, 0, 1}, glass);
    MakeQuad("NearWall", {0, 0, 1}, Opaque());
    // TopGlass is as far from the camera as NearGlass, and its sorting order places it after that
    // one.
    MakeQuad("TopGlass", {0, 0, 1}, glass)->sortingOrder = 10;
    // material() gives this renderer a private copy, and the queue is set on that copy. At z 500
    // Sky is the farthest quad, and front-to-back order alone would draw it after FarWall; the
    // background queue moves it to the front.
    MakeQuad("Sky", {0, 0, 500}, std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color")))
        ->material()
        ->setRenderQueue(engine::RenderQueue::kBackground);

    Frames(1);
    // Distances from the camera are 11 and 30. The walls go 11 then 30, so that near ones can hide
    // far ones; the glass goes 30 then 11, so that near panes blend over what is behind them.
    EXPECT_EQ(Draws(Backend()), (std::vector<std::string>{"Cam: Sky", "Cam: NearWall", "Cam: FarWall", "Cam: FarGlass",
                                                          "Cam: NearGlass", "Cam: TopGlass"}));
}

// Renderers switched off and on again, their objects deactivated and destroyed in any order: each
// enabled one is listed once, in creation order, and none that is off or gone.
TEST_F(RenderTest, TheEnabledRenderersStayInCreationOrderWhateverSwitchesThem) {
    std::vector<engine::MeshRenderer*> quads;
    for (int i = 0; i < 8; ++i) quads.push_back(MakeQuad("Quad" + std::to_string(i), {0, 0, 1}, Opaque()));
    // Reads the renderer list directly, so no frame has to run between the switches.
    const auto names = [] {
        std::vector<std::string> out;
        for (engine::Renderer* r : engine::Renderer::enabledRenderers()) out.push_back(r->gameObject()->name());
        return out;
    };
    quads[5]->setEnabled(false);
    quads[1]->gameObject()->SetActive(false);
    quads[6]->setEnabled(false);
    quads[5]->setEnabled(true);  // back in its place, before the later ones
    quads[5]->setEnabled(true);  // once only
    // From here on quads[3] dangles, and after the second destruction quads[7] does as well;
    // neither may be used again.
    engine::SceneObject::DestroyImmediate(quads[3]->gameObject());
    quads[1]->gameObject()->SetActive(true);
    engine::SceneObject::DestroyImmediate(quads[7]->gameObject());
    // Quads 3 and 7 are destroyed and 6 is still off. Quads 1 and 5 were switched off and on again
    // and are back between their old neighbours.
    EXPECT_EQ(names(), (std::vector<std::string>{"Quad0", "Quad1", "Quad2", "Quad4", "Quad5"}));

    // Created before Quad6 comes back on: if enabling simply appended to the list, Quad6 would end
    // up after Later.
    MakeQuad("Later", {0, 0, 1}, Opaque());
    quads[6]->setEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Quad0", "Quad1", "Quad2", "Quad4", "Quad5", "Quad6", "Later"}));
}

TEST_F(RenderTest, CameraNoticesComeBeforeCullingAndAfterRenderingWithTheCameraCurrent) {
    engine::Camera* a = MakeCamera("A");
    engine::Camera* b = MakeCamera("B");
    b->depth = 1;
    std::vector<std::string> heard;
    // Builds a listener that records its label, the camera and how many cameras have begun so far.
    // The label is captured by value because the outer lambda's parameter is gone by the time the
    // listener runs; heard is captured by reference and has to outlive the frames.
    auto note = [&heard](const char* what) {
        return [&heard, what](engine::Camera& c) {
            EXPECT_EQ(engine::Camera::current(), &c);
            heard.push_back(std::string(what) + " " + c.gameObject()->name() + " draws so far " +
                            std::to_string(Backend().CommandsOf(Kind::BeginCamera).size()));
        };
    };
    a->onPreCull.Add(note("pre"));
    a->onPostRender.Add(note("post"));
    const auto all = engine::Camera::onPreCullAll().Add(note("pre-all"));
    // Throws once for each camera. The log must show it, and B must still render after A's
    // failure.
    engine::Camera::onPostRenderAll().Add([](engine::Camera&) { throw std::runtime_error("listener broke"); });
    Frames(1);
    // The counts prove the order: A's pre-cull listeners run before its BeginCamera is recorded
    // and therefore see 0, its post-render listener sees 1, and B's pre-cull still sees only A's.
    // B has no listeners of its own, so it appears once.
    EXPECT_EQ(heard, (std::vector<std::string>{"pre A draws so far 0", "pre-all A draws so far 0",
                                               "post A draws so far 1", "pre-all B draws so far 1"}));
    EXPECT_TRUE(Logged(engine::LogType::Exception, "listener broke"));
    EXPECT_EQ(Backend().CommandsOf(Kind::BeginCamera).size(), 2u) << "a throwing listener stops nothing";
    EXPECT_EQ(engine::Camera::current(), nullptr);

    engine::Camera::onPreCullAll().Remove(all);
    heard.clear();
    Frames(1);
    // With the shared pre-cull listener removed, only A's own two listeners are heard.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(RenderTest, ACameraWithATargetTextureDrawsIntoIt) {
    engine::Camera* cam = MakeCamera("Preview", {0, 0, -5});
    // The size differs from the 1000 x 500 screen, so the rect checked below can only come from
    // the texture.
    auto picture = engine::RenderTexture::GetTemporary(300, 400, 16);
    cam->targetTexture = picture;
    MakeQuad("Model", {0, 0, 0}, Opaque());
    Frames(1);
    const auto draws = Backend().CommandsOf(Kind::DrawRenderer);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].target, picture->name());
    EXPECT_EQ(Backend().CommandsOf(Kind::BeginCamera)[0].rect, (engine::Rect{0, 0, 300, 400}));
}

TEST_F(RenderTest, SpritesDrawWithTheDefaultSpriteMaterialAndTheirTint) {
    MakeCamera("Cam", {0, 0, -10});
    auto* r = engine::SceneObject::Create("Coin")->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(64, 32));
    r->color = {1, 0.5f, 0, 1};
    ASSERT_TRUE(r->sprite);
    // A 64 pixel wide texture gives 0.64 world units, which is 100 pixels per unit.
    EXPECT_NEAR(r->bounds().size().x, 0.64f, 1e-6f);
    Frames(1);
    const auto draws = Backend().CommandsOf(Kind::DrawRenderer);
    ASSERT_EQ(draws.size(), 1u);
    // No material was assigned to the renderer, so the shader name shows the fallback at work.
    EXPECT_EQ(draws[0].shader, "Sprites/Default");
    EXPECT_EQ(draws[0].color, engine::Color(1, 0.5f, 0, 1));
}

// Draws one triangle into a small texture with a material pass and puts the old target back.
bool WarmUp(const std::shared_ptr<engine::RenderTexture>& texture, const engine::Material& material) {
    auto previous = engine::RenderTexture::active();
    engine::RenderTexture::setActive(texture);
    texture->DiscardContents();
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    // SetPass fails when the shader or the pass cannot be used. The vertices are then skipped, but
    // the matrix and the render target below are put back on both paths.
    const bool ok = material.SetPass(0);
    if (ok) {
        engine::GL::Begin(engine::GL::kTriangles);
        engine::GL::Vertex3(0, 0, 0);
        engine::GL::Vertex3(0, 1, 0);
        engine::GL::Vertex3(1, 1, 0);
        engine::GL::End();
    }
    engine::GL::PopMatrix();
    engine::GL::Flush();
    // Comes last so that the caller's target is the final one set; the test expects this
    // SetRenderTarget at the end of the record.
    engine::RenderTexture::setActive(previous);
    return ok;
}

TEST_F(RenderTest, ATriangleDrawnWithAMaterialPassLandsInTheActiveTextureWithTheKeyword) {
    // Stands for the target a caller already had active, which WarmUp has to restore.
    auto screenBuffer = engine::RenderTexture::GetTemporary(16, 16);
    engine::Graphics::SetRenderTarget(screenBuffer);
    auto texture = engine::RenderTexture::GetTemporary(8, 8, 32, engine::RenderTextureFormat::ARGB32);
    ASSERT_TRUE(texture);
    auto shader = std::make_shared<engine::Shader>("Brivo/Track", 1);
    engine::Material material(shader);
    material.EnableKeyword("ANIMATED_OBJECT");
    // Drops what the setup recorded, so that the checks below see only WarmUp's commands.
    Backend().ClearCommands();

    ASSERT_TRUE(WarmUp(texture, material));
    const auto triangles = Backend().CommandsOf(Kind::DrawImmediate);
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0].target, texture->name());
    EXPECT_EQ(triangles[0].shader, "Brivo/Track");
    EXPECT_EQ(triangles[0].keywords, std::vector<std::string>{"ANIMATED_OBJECT"});
    EXPECT_EQ(triangles[0].pass, 0);
    EXPECT_EQ(triangles[0].vertices, (std::vector<glm::vec3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(engine::RenderTexture::active(), screenBuffer);
    EXPECT_EQ(Backend().commands().back().kind, Kind::SetRenderTarget);
    EXPECT_EQ(Backend().commands().back().target, screenBuffer->name());
    EXPECT_EQ(engine::GL::projection(), glm::mat4(1.0f)) << "the matrices were popped";

    // Pass indices start at 0, so 1 is already past the end for a shader with one pass.
    EXPECT_FALSE(material.SetPass(1)) << "the shader has one pass";
    EXPECT_FALSE(engine::Material(nullptr).SetPass(0));
    Backend().RejectShader("Brivo/Track");
    EXPECT_FALSE(WarmUp(texture, material));
    // Still the one triangle from the first WarmUp: the refused shader added none.
    EXPECT_EQ(Backend().CommandsOf(Kind::DrawImmediate).size(), 1u);
}

// A test component that draws an optional background and a label in the GUI pass. The background
// goes first so that the text lies on top of it. GUI depth is state shared by all drawers, so
// OnGUI saves it and puts it back.
class Overlay : public engine::Component, public engine::GuiDrawer {
public:
    int depth = 0;
    std::string text;
    std::shared_ptr<engine::Texture> background;
    void OnGUI() override {
        const int saved = engine::Gui::depth();
        engine::Gui::setDepth(depth);
        if (background) engine::Gui::DrawTexture({0, 0, 1000, 500}, background);
        engine::GuiStyle style;
        style.fontSize = 30;
        style.normal.textColor = {0, 1, 0, 1};
        engine::Gui::Label({20, 10, 1000, 30}, text, style);
        engine::Gui::setDepth(saved);
    }
};

TEST_F(RenderTest, TheGuiPassDrawsEnabledOverlaysAfterTheCamerasLowestDepthLast) {
    MakeCamera("Cam");
    auto* toast = engine::SceneObject::Create("Toast")->AddComponent<Overlay>();
    toast->depth = 30000;
    toast->text = "saved";
    toast->background = std::make_shared<engine::Texture2D>(4, 4);
    toast->background->setName("ToastBg");
    auto* fps = engine::SceneObject::Create("Fps")->AddComponent<Overlay>();
    fps->text = "FPS 60";
    auto* hidden = engine::SceneObject::Create("Hidden")->AddComponent<Overlay>();
    hidden->text = "never";
    hidden->setEnabled(false);

    Frames(1);
    std::vector<std::string> order;
    bool camerasFirst = false;
    for (const RenderCommand& c : Backend().commands()) {
        // Evaluated again at every EndCamera: it stays true only if no GUI command had been
        // recorded by the time the last camera ended. Without any camera it would remain false.
        if (c.kind == Kind::EndCamera) camerasFirst = order.empty();
        if (c.kind == Kind::GuiLabel) order.push_back(c.text + "@" + std::to_string(c.depth));
        if (c.kind == Kind::GuiTexture) order.push_back(c.object + "@" + std::to_string(c.depth));
    }
    EXPECT_TRUE(camerasFirst);
    // The higher depth is drawn first, so the overlay at depth 0 ends up on top of the one at
    // 30000. A texture shows up under the name given to it above.
    EXPECT_EQ(order, (std::vector<std::string>{"ToastBg@30000", "saved@30000", "FPS 60@0"}));
    const auto labels = Backend().CommandsOf(Kind::GuiLabel);
    EXPECT_EQ(labels.back().fontSize, 30);
    EXPECT_EQ(labels.back().color, engine::Color(0, 1, 0, 1));

    // The frame is over, so this call has no GUI pass to draw in and must log an error.
    engine::Gui::Label({0, 0, 10, 10}, "outside");
    EXPECT_TRUE(Logged(engine::LogType::Error, "outside the GUI pass"));
}

}  // namespace
