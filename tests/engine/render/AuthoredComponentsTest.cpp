/*
 * Writes prefabs, meshes, materials and pictures as temporary content, loads them through the
 * asset store and checks what the authored fields turn into. The first test follows one rig all
 * the way: JSON text to template, template to live components, components back to JSON, and
 * finally one frame to a draw command. The second feeds a Camera fields that do not fit and
 * expects Instantiate to return null, log the reason and leave no camera behind.
 */
#include <string>

#include "engine/assets/TemplateAsset.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TemplateFormat.h"
#include "tests/engine/render/PngWriter.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using rendertest::PngWriter;
using rendertest::RenderTest;
using rendertest::TempContent;

// The asset paths in here must match the keys of the first test's content map, and its JSON checks
// index by position: components[0] is the Camera, children[1] is Icon. Block's z of 10 cancels the
// root's -10, which puts it at world z 0, ten units in front of the camera. Icon has no transform
// of its own, so it stays where the camera is.
const char* kRig = R"({"name": "Rig", "components": [
    {"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1], "cullingMask": 33,
                                  "orthographic": true, "orthographicSize": 3, "rect": [0, 0, 0.5, 1], "depth": 2}},
    {"type": "Light", "fields": {"type": "Directional", "intensity": 0.8}}],
  "transform": {"position": [0, 0, -10]},
  "children": [
    {"name": "Block", "components": [{"type": "MeshFilter", "fields": {"mesh": "Meshes/Tri.mesh"}},
                                     {"type": "MeshRenderer", "fields": {"materials": ["Materials/Road.mat"], "sortingOrder": 3}}],
     "transform": {"position": [0, 0, 10]}},
    {"name": "Icon", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Textures/Icon.png", "color": [1, 1, 1, 0.5]}}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"duration": 2, "loop": false, "bursts": [[0, 4]]}}]}]})";

TEST_F(RenderTest, ContentAuthorsCamerasLightsRenderersAndParticleSystems) {
    TempContent content({
        {"Prefabs/Rig.prefab", kRig},
        {"Meshes/Tri.mesh", R"({"vertices": [[0,0,0],[0,1,0],[1,1,0]], "submeshes": [[0,1,2]]})"},
        {"Materials/Road.mat", R"({"shader": "Unlit/Color", "values": {"_Color": [0.5, 0.5, 0.5, 1]}})"},
        {"Textures/Icon.png", PngWriter::Encode(2, 2, std::vector<engine::Color32>(4, {255, 255, 255, 255}))},
    });
    auto rig = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/Rig.prefab");
    ASSERT_TRUE(rig);
    engine::SceneObject* o = rig->Instantiate();
    ASSERT_TRUE(o);

    auto* cam = o->GetComponent<engine::Camera>();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->cullingMask, 33u);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->rect, (engine::Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(o->GetComponent<engine::Light>()->type, engine::LightType::Directional);
    EXPECT_EQ(engine::Light::mainDirectional(), o->GetComponent<engine::Light>());

    auto* block = o->transform()->Find("Block")->gameObject();
    EXPECT_EQ(block->GetComponent<engine::MeshFilter>()->sharedMesh->vertexCount(), 3);
    auto* renderer = block->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials.size(), 1u);
    // The material file holds no name; "Road" comes from its file name without folder and
    // extension.
    EXPECT_EQ(renderer->sharedMaterial()->name(), "Road");
    EXPECT_EQ(renderer->sortingOrder, 3);
    auto* icon = o->transform()->Find("Icon")->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(icon->sprite);
    // The sprite is authored as a bare picture path, so its rect covers the whole 2 x 2 image.
    EXPECT_EQ(icon->sprite->rect(), (engine::Rect{0, 0, 2, 2}));
    auto* sparks = o->transform()->Find("Sparks")->gameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(sparks->duration, 2.0f);
    EXPECT_TRUE(sparks->isPlaying()) << "authored systems play on awake";

    // Writing reverses the load: the enum becomes its name again and the sprite its content path,
    // not the picture's data.
    const nlohmann::json written = engine::TemplateFormat::Write(*o);
    const auto& fields = written["components"][0]["fields"];
    EXPECT_EQ(fields["clearFlags"], "SolidColor");
    EXPECT_EQ(fields["cullingMask"], 33);
    EXPECT_EQ(written["children"][1]["components"][0]["fields"]["sprite"], "Textures/Icon.png");

    Frames(1);
    const auto draws = Backend().CommandsOf(engine::RenderCommand::Kind::DrawRenderer);
    ASSERT_EQ(draws.size(), 1u) << "the icon sits at the camera, before its near plane";
    EXPECT_EQ(draws[0].object, "Block");
}

TEST_F(RenderTest, AuthoredValuesOfTheWrongKindFailTheTemplateWithTheReason) {
    struct Case {
        const char* fields;
        const char* reason;
    };
    // Each case pairs a fields object with a fragment of the error it must cause: a name outside
    // the enum, a number below the unsigned range, and three numbers where a rect takes four.
    const Case cases[] = {
        {R"({"clearFlags": "Solid"})", "expected one of Skybox, SolidColor, Depth, Nothing"},
        {R"({"cullingMask": -1})", "expected a whole number 0..4294967295"},
        {R"({"rect": [0, 0, 1]})", "expected an array of 4 numbers"},
    };
    std::map<std::string, std::string> files;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        files["Prefabs/Cam" + std::to_string(i) + ".prefab"] =
            std::string(R"({"name": "Cam", "components": [{"type": "Camera", "fields": )") + cases[i].fields + "}]}";
    TempContent content(files);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.fields);
        auto asset = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/Cam" + std::to_string(i) + ".prefab");
        // Loading succeeds even with bad fields; they are only rejected when the template is
        // instantiated.
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->Instantiate(), nullptr);
        // The three reasons differ, so a message left by an earlier case cannot satisfy a later
        // one.
        EXPECT_TRUE(Logged(engine::LogType::Error, c.reason));
        EXPECT_EQ(engine::Camera::allCamerasCount(), 0);
    }
}

}  // namespace
