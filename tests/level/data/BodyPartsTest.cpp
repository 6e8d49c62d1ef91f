// A character model of swappable body parts: one combined mesh from a pick of each part, and the
// lighting look-up curves baked into the texture the character shaders read.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/tables/CharacterModelAsset.h"

namespace {

using Brivo::CharacterModelAsset;

// One right-angled triangle with its corner at x and sides of length 1, in a single colour. The
// position and colour tell in the combined mesh which part a vertex came from.
std::shared_ptr<engine::Mesh> Triangle(float x, engine::Color32 colour) {
    engine::MeshData d;
    d.vertices = {{x, 0, 0}, {x, 1, 0}, {x + 1, 0, 0}};
    d.uv[0] = {{0, 0}, {0, 1}, {1, 0}};
    d.colors = {colour, colour, colour};
    d.submeshes = {{0, 1, 2}};
    return std::make_shared<engine::Mesh>(std::move(d));
}

class BodyParts : public ::testing::Test {
protected:
    void TearDown() override {
        // SetLightingLookupValues publishes its texture as a shader global, which would otherwise
        // stay set for the next test.
        engine::Shader::ResetGlobals();
        engine::SceneManager::ResetAll();
    }
    CharacterModelAsset model;
};

TEST_F(BodyParts, TheCombinedMeshJoinsOnePickOfEveryPartInOrder) {
    const engine::Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // Three parts, the middle one empty. The others hold one mesh each, so the pick has only one
    // possible outcome.
    model.BodyPartCollections = {{{Triangle(0, red)}}, {}, {{Triangle(5, blue)}}};
    auto* renderer = engine::SceneObject::Create("Body")->AddComponent<engine::SkinnedMeshRenderer>();

    model.instantiateMesh(renderer);
    const engine::Mesh* mesh = renderer->sharedMesh.get();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name(), "Combined mesh");
    ASSERT_EQ(mesh->vertexCount(), 6) << "a part without meshes adds nothing";
    // Vertex 3 is the first one of the blue triangle, placed at x = 5.
    EXPECT_EQ(mesh->vertices()[3], glm::vec3(5, 0, 0));
    // The blue triangle's own indices 0, 1, 2 are shifted by the 3 vertices before it and become
    // 3, 4, 5.
    EXPECT_EQ(mesh->triangles(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5})) << "the second part's indices follow its vertices";
    EXPECT_EQ(mesh->colors32()[0], red);
    EXPECT_EQ(mesh->colors32()[5], blue);
    EXPECT_EQ(mesh->uv(1)[4], glm::vec2(0, 1));
    EXPECT_EQ(mesh->bounds().min(), glm::vec3(0, 0, 0));
    // The blue triangle reaches from 5 to 5 + 1 = 6 along x.
    EXPECT_EQ(mesh->bounds().max(), glm::vec3(6, 1, 0));
    EXPECT_EQ(renderer->localBounds().max(), glm::vec3(6, 1, 0));
}

TEST_F(BodyParts, TheLightingCurvesBecomeTextureRowsOfWholeAndFraction) {
    // The fourth curve has the value 9, which would be plain to see in its row if it were baked.
    model.LightingLookupCurves = {{"Flat", engine::AnimationCurve::Linear(0, 1.5f, 1, 1.5f)},
                                  {"Ramp", engine::AnimationCurve::Linear(0, 0, 1, 2)},
                                  {"Unused", engine::AnimationCurve::Linear(0, 0, 1, 2)},
                                  {"Fourth", engine::AnimationCurve::Linear(0, 9, 1, 9)}};
    model.SetLightingLookupValues();
    const auto tex = model.LightingTex;
    ASSERT_TRUE(tex);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_LightingTex"), tex);
    EXPECT_EQ(tex->width(), 256);
    EXPECT_EQ(tex->height(), 8);
    EXPECT_EQ(tex->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(tex->wrapMode(), engine::TextureWrapMode::Clamp);
    // Red holds the whole part and green the fraction times 255, cut off: 1.5 gives 1 and 0.5 *
    // 255 = 127.5, stored as 127.
    EXPECT_EQ(tex->GetPixel32(0, 0), (engine::Color32{1, 127, 0, 255}));
    // The ramp runs from 0 to 2 over 256 columns, so column 200 is at about 1.57, with the whole
    // part 1.
    EXPECT_EQ(tex->GetPixel32(200, 1).r, 1) << "the ramp passes 1 after its middle";
    EXPECT_EQ(tex->GetPixel32(0, 1), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(tex->GetPixel32(10, 3), (engine::Color32{0, 0, 0, 0})) << "only three curves are baked";
    // 3 curves of 256 samples each make 768 values.
    EXPECT_EQ(model.LightingLookupValues.size(), 768u);

    // Unchanged curves leave the texture alone; a changed one rewrites it.
    tex->SetPixel(0, 0, engine::Color(0, 0, 0, 0));
    model.SetLightingLookupValues();
    EXPECT_EQ(tex->GetPixel32(0, 0), (engine::Color32{0, 0, 0, 0}));
    model.LightingLookupCurves[0].Curve = engine::AnimationCurve::Linear(0, 2.25f, 1, 2.25f);
    model.SetLightingLookupValues();
    // 2.25 splits into 2 and 0.25 * 255 = 63.75, stored as 63; the mark is gone, so the row was
    // written again.
    EXPECT_EQ(tex->GetPixel32(0, 0), (engine::Color32{2, 63, 0, 255}));
}

}  // namespace
