/*
 * Checks where material values come from and who shares them: property ids, independent copies,
 * the look-up from material to shader to globals, keywords, render queues, a renderer's private
 * material, and loading from content files. TestShader supplies a shader with known defaults for
 * the tests that build materials in code, while the last test writes shader and material files and
 * loads them. Global values are shared by all materials until RenderModule::ResetForTests clears
 * them; property ids stay.
 */
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Material;
using engine::Shader;
using rendertest::RenderTest;
using rendertest::TempContent;

// Two passes, queue 2000 and defaults for _Gloss and _Color. Each call builds a separate shader,
// so no test sees another's defaults.
std::shared_ptr<Shader> TestShader() {
    auto shader = std::make_shared<Shader>("Test/Lit", 2, 2000);
    shader->defaults().SetFloat(Shader::PropertyToID("_Gloss"), 0.25f);
    shader->defaults().SetVector(Shader::PropertyToID("_Color"), {1, 1, 1, 1});
    return shader;
}

TEST_F(RenderTest, PropertyIdsAreOnePerNameAndNameTheirProperty) {
    const int a = Shader::PropertyToID("_CustomTime");
    EXPECT_EQ(Shader::PropertyToID("_CustomTime"), a);
    // Names are case-sensitive, so a different first letter gives another id.
    EXPECT_NE(Shader::PropertyToID("_customTime"), a);
    EXPECT_EQ(Shader::PropertyName(a), "_CustomTime");
    // An id that was never handed out gives an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(999999), "");
}

TEST_F(RenderTest, ACopiedMaterialChangesIndependentlyOfItsOriginal) {
    Material original(TestShader());
    original.setName("Body");
    original.SetFloat("_Gloss", 0.5f);
    original.EnableKeyword("ANIMATED_OBJECT");
    original.setRenderQueue(2450);

    Material copy(original);
    EXPECT_EQ(copy.name(), "Body");
    EXPECT_FLOAT_EQ(copy.GetFloat("_Gloss"), 0.5f);
    EXPECT_TRUE(copy.IsKeywordEnabled("ANIMATED_OBJECT"));
    EXPECT_EQ(copy.renderQueue(), 2450);

    // Changes each kind of state the copy took over: a value, a colour the original never set, the
    // keywords and the queue. Anything the two still shared would show up in the original below.
    copy.SetFloat("_Gloss", 0.9f);
    copy.SetColor("_Color", {1, 0, 0, 1});
    copy.DisableKeyword("ANIMATED_OBJECT");
    copy.EnableKeyword("FOG");
    copy.setRenderQueue(3000);
    EXPECT_FLOAT_EQ(original.GetFloat("_Gloss"), 0.5f);
    // White is the shader's default; the red set on the copy must not reach the original.
    EXPECT_EQ(original.GetColor("_Color"), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(original.shaderKeywords(), std::vector<std::string>{"ANIMATED_OBJECT"});
    EXPECT_EQ(original.renderQueue(), 2450);
}

TEST_F(RenderTest, AValueComesFromTheMaterialThenTheShaderThenTheGlobals) {
    Material m(TestShader());
    const int gloss = Shader::PropertyToID("_Gloss");
    const int time = Shader::PropertyToID("_CustomTime");
    Shader::SetGlobalFloat(time, 12.5f);
    // A decoy: the global 7 must stay hidden behind the shader's default of 0.25, and later behind
    // the material's own 0.75.
    Shader::SetGlobalFloat(gloss, 7.0f);
    EXPECT_FLOAT_EQ(m.GetFloat(time), 12.5f);  // only the global has it
    EXPECT_FLOAT_EQ(m.GetFloat(gloss), 0.25f);  // the shader's default wins over the global
    m.SetFloat(gloss, 0.75f);
    EXPECT_FLOAT_EQ(m.GetFloat(gloss), 0.75f);
    // A value found at none of the three levels reads as zero and is no error.
    EXPECT_FLOAT_EQ(m.GetFloat("_Unknown"), 0.0f);
    EXPECT_TRUE(m.HasProperty(gloss));
    // HasProperty does not look at the globals, although GetFloat on the same id does return the
    // global's value.
    EXPECT_FALSE(m.HasProperty(time));

    Shader::SetGlobalColor("_LightAmbient", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(Shader::GetGlobalVector("_LightAmbient"), glm::vec4(0.1f, 0.2f, 0.3f, 1));
    // A global matrix that was never set reads as the identity, not as zeros.
    EXPECT_EQ(Shader::GetGlobalMatrix("_ViewMatrixNoTranslate"), glm::mat4(1.0f));
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    Shader::SetGlobalTexture("_Noise", tex);
    EXPECT_EQ(m.GetTexture("_Noise"), tex);

    engine::RenderModule::ResetForTests();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(time), 0.0f);
    // Code may keep an id across a reset, since the name still maps to the same number even though
    // its value is gone.
    EXPECT_EQ(Shader::PropertyToID("_CustomTime"), time) << "ids survive a reset";
}

TEST_F(RenderTest, GlobalKeywordsAreSetAndClearedByName) {
    EXPECT_FALSE(Shader::IsKeywordEnabled("EDITOR_EDIT_MODE"));
    Shader::EnableKeyword("EDITOR_EDIT_MODE");
    // Enabling twice counts once: the single DisableKeyword below is enough to switch the keyword
    // off.
    Shader::EnableKeyword("EDITOR_EDIT_MODE");
    Shader::EnableKeyword("CURVED_WORLD");
    EXPECT_TRUE(Shader::IsKeywordEnabled("EDITOR_EDIT_MODE"));
    // The list is sorted by name, not by the order of enabling: CURVED_WORLD was enabled last and
    // comes first.
    EXPECT_EQ(Shader::enabledGlobalKeywords(), (std::vector<std::string>{"CURVED_WORLD", "EDITOR_EDIT_MODE"}));
    Shader::DisableKeyword("EDITOR_EDIT_MODE");
    EXPECT_FALSE(Shader::IsKeywordEnabled("EDITOR_EDIT_MODE"));
    EXPECT_EQ(Shader::enabledGlobalKeywords(), std::vector<std::string>{"CURVED_WORLD"});
}

TEST_F(RenderTest, ANewShaderTakesTheQueueBackUnlessTheMaterialKeepsItsOwn) {
    Material m(TestShader());
    EXPECT_EQ(m.renderQueue(), 2000);
    m.setRenderQueue(2100);
    m.setShader(std::make_shared<Shader>("Test/Transparent", 1, 3000));
    // Assigning a shader drops the 2100 set on the material and takes the new shader's queue,
    // 3000.
    EXPECT_EQ(m.renderQueue(), 3000);
}

TEST_F(RenderTest, ARendererMakesItsPrivateMaterialOnceAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>(TestShader());
    shared->setName("Road");
    auto* a = engine::SceneObject::Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::SceneObject::Create("B")->AddComponent<engine::MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);

    // The first call copies the shared material and keeps the copy on this renderer; later calls
    // return that same copy. Otherwise the values set through one call would be lost to the next,
    // and the name would gain a second suffix.
    auto mine = a->material();
    EXPECT_NE(mine, shared);
    EXPECT_EQ(mine->name(), "Road (Instance)");
    EXPECT_EQ(a->material(), mine) << "asked again: the same copy, not a copy of the copy";
    mine->SetFloat("_Gloss", 1.0f);
    // The shared material still reads the shader's default, so the write went to the copy alone.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Gloss"), 0.25f);
    EXPECT_EQ(b->sharedMaterial(), shared);
}

TEST_F(RenderTest, ShadersAndMaterialsLoadFromContentAndBrokenOnesNameTheProblem) {
    // Materials refer to a shader either by content path, as Body and Portal do, or by name, as
    // Sprite does. The files from Unknown to BadValue, and BadMain at the end, each carry one
    // mistake for the error checks below.
    TempContent content({
        {"Shaders/Character.shader",
         R"({"name": "Brivo/Character", "passes": 2, "renderQueue": 2450,
             "properties": {"_LightDirection": [0, -1, 0, 0], "_Cutoff": 0.5, "_MainTex": null}})"},
        {"Materials/Body.mat",
         R"({"shader": "Shaders/Character.shader", "values": {"_Cutoff": 0.75}, "keywords": ["ANIMATED_OBJECT"]})"},
        {"Materials/Sprite.mat", R"({"shader": "Sprites/Default", "renderQueue": 3100})"},
        {"Materials/Unknown.mat", R"({"shader": "No/Such"})"},
        {"Materials/Typo.mat", R"({"shader": "Sprites/Default", "keyword": ["A"]})"},
        {"Shaders/BadValue.shader", R"({"name": "Bad", "properties": {"_X": [1, 2]}})"},
        {"Shaders/Portal.shader", R"({"name": "Unlit/Portal", "mainTexture": "_PortalThemeTex", "properties": {"_PortalThemeTex": null}})"},
        {"Materials/Portal.mat", R"({"shader": "Shaders/Portal.shader"})"},
        {"Shaders/BadMain.shader", R"({"name": "BadMain", "mainTexture": 3})"},
    });
    auto body = engine::AssetStore::Load<Material>("Materials/Body.mat");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->name(), "Body");
    EXPECT_EQ(body->passCount(), 2);
    // Body's file sets no queue, so the shader's 2450 applies; Sprite below sets 3100 itself and
    // that wins.
    EXPECT_EQ(body->renderQueue(), 2450);
    EXPECT_FLOAT_EQ(body->GetFloat("_Cutoff"), 0.75f);
    EXPECT_EQ(body->GetVector("_LightDirection"), glm::vec4(0, -1, 0, 0));
    EXPECT_TRUE(body->IsKeywordEnabled("ANIMATED_OBJECT"));
    // Loading the material also loaded its shader and registered it under the name inside the
    // file, not under its path.
    EXPECT_EQ(Shader::Find("Brivo/Character"), body->shader()) << "a loaded shader is found by its name";

    auto sprite = engine::AssetStore::Load<Material>("Materials/Sprite.mat");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->shader(), Shader::Find("Sprites/Default"));
    EXPECT_EQ(sprite->renderQueue(), 3100);

    std::string error;
    // Only a fragment of each message is checked: the part that tells an author which shader,
    // member or property is wrong.
    EXPECT_FALSE(engine::AssetStore::Load<Material>("Materials/Unknown.mat", &error));
    EXPECT_NE(error.find("unknown shader \"No/Such\""), std::string::npos) << error;
    EXPECT_FALSE(engine::AssetStore::Load<Material>("Materials/Typo.mat", &error));
    EXPECT_NE(error.find("unknown member \"keyword\""), std::string::npos) << error;
    EXPECT_FALSE(engine::AssetStore::Load<Shader>("Shaders/BadValue.shader", &error));
    EXPECT_NE(error.find("\"_X\""), std::string::npos) << error;
    // A shader that fails to load must not be registered, or a later look-up by name would find a
    // broken one.
    EXPECT_EQ(Shader::Find("Bad"), nullptr);

    // A shader that draws another property as its picture: the material's main texture is that one.
    auto portal = engine::AssetStore::Load<Material>("Materials/Portal.mat");
    ASSERT_TRUE(portal);
    auto picture = std::make_shared<engine::Texture2D>(2, 2);
    portal->SetTexture("_PortalThemeTex", picture);
    // The shader names _PortalThemeTex as its main texture, so mainTexture() returns what was set
    // there while _MainTex stays empty.
    EXPECT_EQ(portal->mainTexture(), picture);
    EXPECT_FALSE(portal->GetTexture("_MainTex"));
    EXPECT_FALSE(body->mainTexture()) << "the others draw _MainTex";
    EXPECT_FALSE(engine::AssetStore::Load<Shader>("Shaders/BadMain.shader", &error));
    EXPECT_NE(error.find("\"mainTexture\" must be a property name"), std::string::npos) << error;
}

}  // namespace
