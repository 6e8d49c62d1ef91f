// Cameras authored in content: the components' fields, the blend table and signal assets by key,
// and broken values failing with the file named.
#include <memory>

#include "engine/assets/TemplateAsset.h"
#include "engine/cameras/CameraBlendSettings.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/ImpulseListener.h"
#include "engine/cameras/ImpulseSignal.h"
#include "engine/cameras/ImpulseSource.h"
#include "engine/scene/TemplateFormat.h"
#include "tests/engine/cameras/CamerasTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using camtest::CamerasTest;
using engine::AssetStore;
using rendertest::TempContent;
using Files = std::map<std::string, std::string>;

// Puts prefab and asset text into temporary content, loads it through AssetStore, instantiates it
// with TemplateFormat, and checks either the live components or the error that came out. The first
// test reads this rig's fields, runs one frame so that the brain moves the output camera, then
// writes the tree back to JSON. The second sends small broken field objects down the same path.
// Names and order in this text matter, since the checks find objects by name and written JSON by
// index.
const char* const kRig = R"({"name": "Rig", "children": [
  {"name": "Dolly"},
  {"name": "Main Camera", "components": [
    {"type": "Camera"},
    {"type": "CameraBrain", "fields": {"defaultBlend": {"style": "Linear", "time": 0.25},
      "customBlends": "Cameras/Blends.asset", "ignoreTimeScale": true, "updateMethod": "Update"}},
    {"type": "ImpulseListener", "fields": {"gain": 0.5}}]},
  {"name": "Middle", "components": [
    {"type": "VirtualCamera", "fields": {"priority": 30, "follow": "Dolly", "lookAt": "Dolly",
      "followOffset": [0, 3, -6], "lens": {"fieldOfView": 50, "farClipPlane": 300}}},
    {"type": "CameraNoise", "fields": {"positionAmplitude": [0, 0.2, 0], "frequency": 3, "amplitudeGain": 0}}]},
  {"name": "CutsceneTwo", "active": false, "components": [
    {"type": "VirtualCamera", "fields": {"body": "Framing", "cameraDistance": 8, "screenY": 0.2}}]},
  {"name": "Player", "components": [
    {"type": "ImpulseSource", "fields": {"rawSignal": "Cameras/Signals/Full_Collision_Shake.asset",
      "sustainTime": 0.3, "decayTime": 0.6, "amplitudeGain": 1.5}}]}]})";

TEST_F(CamerasTest, ARigAuthoredInContentLoadsWithItsFieldsAndAssets) {
    // The rig names both .asset files by key, so they have to be in the content before it is
    // instantiated; customBlends and rawSignal are filled from them.
    TempContent content({
        {"Prefabs/Rig.prefab", kRig},
        {"Cameras/Blends.asset", R"({"$type": "CameraBlendSettings", "customBlends": [
            {"from": "*", "to": "CutsceneTwo", "style": "Cut"},
            {"from": "Middle", "to": "Left", "time": 0.4}]})"},
        {"Cameras/Signals/Full_Collision_Shake.asset",
         R"({"$type": "ImpulseSignal", "duration": 0.35, "frequency": 14, "positionAmplitude": [0.1, 0.3, 0]})"},
    });
    auto rigAsset = AssetStore::Load<engine::TemplateAsset>("Prefabs/Rig.prefab");
    ASSERT_TRUE(rigAsset);
    auto* rig = engine::TemplateFormat::Instantiate(rigAsset->node(), "Prefabs/Rig.prefab", nullptr, false);
    ASSERT_TRUE(rig);
    auto* brain = rig->transform()->Find("Main Camera")->gameObject()->GetComponent<engine::CameraBrain>();
    auto* middle = rig->transform()->Find("Middle")->gameObject()->GetComponent<engine::VirtualCamera>();
    auto* two = rig->transform()->Find("CutsceneTwo")->gameObject()->GetComponent<engine::VirtualCamera>();
    auto* source = rig->transform()->Find("Player")->gameObject()->GetComponent<engine::ImpulseSource>();
    ASSERT_TRUE(brain && middle && two && source);

    EXPECT_EQ(brain->defaultBlend, (engine::CameraBlendDefinition{engine::CameraBlendStyle::Linear, 0.25f}));
    ASSERT_TRUE(brain->customBlends);
    // The brain's own defaultBlend is Linear, so EaseInOut here shows that a row without a style
    // falls back to the blend definition's default and not to the brain's. No object in the rig is
    // called Left: the lookup works on the two names alone.
    EXPECT_EQ(brain->BlendFor("Middle", "Left"), (engine::CameraBlendDefinition{engine::CameraBlendStyle::EaseInOut, 0.4f}))
        << "an absent style keeps the default one";
    EXPECT_EQ(brain->BlendFor("Left", "CutsceneTwo").style, engine::CameraBlendStyle::Cut);
    EXPECT_TRUE(brain->ignoreTimeScale);
    EXPECT_EQ(brain->updateMethod, engine::CameraBrain::UpdateMethod::Update);
    EXPECT_EQ(middle->priority(), 30);
    EXPECT_EQ(middle->follow.Get(), rig->transform()->Find("Dolly"));
    EXPECT_FLOAT_EQ(middle->lens.fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(middle->lens.farClipPlane, 300.0f);
    EXPECT_FLOAT_EQ(middle->lens.nearClipPlane, 0.3f) << "absent lens members keep their defaults";
    EXPECT_EQ(two->body, engine::VirtualCamera::Body::Framing);
    EXPECT_FLOAT_EQ(two->screenY, 0.2f);
    ASSERT_TRUE(source->rawSignal);
    EXPECT_FLOAT_EQ(source->rawSignal->duration, 0.35f) << "the signal reports its duration";
    EXPECT_FLOAT_EQ(source->envelope.sustainTime, 0.3f);
    EXPECT_FLOAT_EQ(source->envelope.decayTime, 0.6f);
    EXPECT_FLOAT_EQ(source->amplitudeGain, 1.5f);

    // The brain drives the rig's camera from the live virtual camera, which looks at the dolly.
    Frames(1);
    EXPECT_EQ(LiveName(*brain), "Middle");
    EXPECT_FALSE(two->isLive()) << "its object is off";
    // Dolly has no authored position, so it sits at the origin and followOffset (0, 3, -6) is
    // itself the expected camera position. The rig's CameraNoise has amplitudeGain 0; a nonzero
    // gain would let its 0.2 vertical amplitude push y out of the 1e-5 tolerance.
    const glm::vec3 p = brain->outputCamera()->transform()->position();
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, -6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(brain->outputCamera()->farClipPlane, 300.0f);

    // Written back, the rig reads the same.
    const nlohmann::json written = engine::TemplateFormat::Write(*rig);
    // Indices follow the order in kRig: child 1 is Main Camera, whose component 1 is the brain
    // after the Camera; child 2 is Middle, whose component 0 is the VirtualCamera. Reordering the
    // rig means changing these.
    const auto& brainFields = written["children"][1]["components"][1]["fields"];
    EXPECT_EQ(brainFields["customBlends"], "Cameras/Blends.asset");
    EXPECT_EQ(brainFields["defaultBlend"]["style"], "Linear");
    EXPECT_EQ(written["children"][2]["components"][0]["fields"]["priority"], 30);
    EXPECT_EQ(written["children"][2]["components"][0]["fields"]["follow"], "Dolly");
}

TEST_F(CamerasTest, BrokenCameraContentFailsNamingTheFileAndTheValue) {
    // The fields text is a JSON object pasted as it stands into the prefab, so it must be valid
    // JSON by itself. The expected text is only a part of the error message.
    struct Case {
        const char* fields;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"defaultBlend": {"style": "Smooth"}})", "expected one of Cut, EaseInOut, EaseIn, EaseOut, Linear"},
        {R"({"defaultBlend": {"time": -1}})", "a blend's \"time\" cannot be negative"},
        {R"({"defaultBlend": {"style": "Cut", "speed": 2}})", "a blend: unknown member \"speed\""},
        {R"({"updateMethod": "FixedUpdate"})", "expected one of Update, LateUpdate"},
        {R"({"customBlends": "Cameras/Missing.asset"})", "Cameras/Missing.asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TempContent content(Files{{"Prefabs/Bad.prefab",
                              std::string(R"({"name": "Bad", "components": [{"type": "CameraBrain", "fields": )") + c.fields + "}]}"}});
        // The prefab is well-formed JSON, so loading succeeds; the bad value is found when
        // Instantiate reads it into the component.
        auto node = AssetStore::Load<engine::TemplateAsset>("Prefabs/Bad.prefab");
        ASSERT_TRUE(node);
        EXPECT_FALSE(engine::TemplateFormat::Instantiate(node->node(), "Prefabs/Bad.prefab", nullptr, false));
        // Only the last message is compared, so the error with the file and value must be the
        // final one logged.
        const auto errors = Messages(engine::LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("Prefabs/Bad.prefab"), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find(c.expected), std::string::npos) << errors.back();
        // Every case reuses this key. Without dropping it, the next Load could return the template
        // of the case before.
        AssetStore::Evict("Prefabs/Bad.prefab");
    }

    // These go to a VirtualCamera, and the last two rows test fields outside the lens. In the
    // second row both planes are positive, so only the order fails, 10 not being below 5. A
    // priority of 1.5 is refused instead of being rounded.
    const Case lenses[] = {
        {R"({"lens": {"fieldOfView": 0}})", "above 0 and below 180 degrees"},
        {R"({"lens": {"nearClipPlane": 10, "farClipPlane": 5}})", "0 < \"nearClipPlane\" < \"farClipPlane\""},
        {R"({"lens": {"zoom": 2}})", "a lens: unknown member \"zoom\""},
        {R"({"priority": 1.5})", "expected a whole number"},
        {R"({"body": "Orbit"})", "expected one of Offset, Framing"},
    };
    for (const Case& c : lenses) {
        SCOPED_TRACE(c.fields);
        TempContent content(Files{{"Prefabs/Bad.prefab",
                              std::string(R"({"name": "Bad", "components": [{"type": "VirtualCamera", "fields": )") + c.fields + "}]}"}});
        auto node = AssetStore::Load<engine::TemplateAsset>("Prefabs/Bad.prefab");
        ASSERT_TRUE(node);
        EXPECT_FALSE(engine::TemplateFormat::Instantiate(node->node(), "Prefabs/Bad.prefab", nullptr, false));
        const auto errors = Messages(engine::LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(c.expected), std::string::npos) << errors.back();
        AssetStore::Evict("Prefabs/Bad.prefab");
    }
    // No frame has run in this test, so the failed trees must have left the enabled list by the
    // time Instantiate returned.
    EXPECT_TRUE(engine::VirtualCamera::Enabled().empty()) << "nothing of a broken tree is left behind";

    // A bad row in an asset fails in Load itself, so the message is taken from the error argument
    // instead of the log.
    TempContent content(Files{{"Cameras/Blends.asset", R"({"$type": "CameraBlendSettings", "customBlends": [{"to": "Left"}]})"}});
    std::string error;
    EXPECT_FALSE(AssetStore::Load<engine::CameraBlendSettings>("Cameras/Blends.asset", &error));
    EXPECT_NE(error.find("Cameras/Blends.asset"), std::string::npos) << error;
    EXPECT_NE(error.find("a custom blend needs \"from\""), std::string::npos) << error;
}

}  // namespace
