// Clips that pose a jointed figure: curves with a path drive the descendants it names, the
// animator writes its current state's clip each step, and a pick-up's clip player starts by itself.
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Transform.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using engine::SceneObject;

// Euler angles read back in 0..360; the swing is easier to read about 0.
float Pitch(const engine::Transform* t) {
    const float x = t->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

class AnimationPose : public animtest::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // Run swings the arm forward and back once a second and bobs the body; Duck lowers the
        // body over 0.5 s and holds it; Blank has no curves. A curve names a part the figure lacks.
        Write("Clips/Swing.anim", R"({"length": 1, "loop": true, "curves": [
            {"path": "Body/Arm", "property": "localEulerAngles.x", "curve": {"keys": [
                {"time": 0, "value": -40}, {"time": 0.5, "value": 40}, {"time": 1, "value": -40}]}},
            {"path": "Body", "property": "localPosition.y", "curve": {"keys": [{"time": 0, "value": 0.8}, {"time": 1, "value": 0.8}]}},
            {"path": "Body/Tail", "property": "localEulerAngles.x", "curve": {"keys": [{"time": 0, "value": 5}]}},
            {"path": "Body/Arm", "property": "localPosition.x", "curve": {"keys": [{"time": 0, "value": 0.3}, {"time": 1, "value": 0.3}]}}]})");
        Write("Clips/Duck.anim", R"({"length": 0.5, "curves": [
            {"path": "Body", "property": "localPosition.y", "curve": {"keys": [
                {"time": 0, "value": 0.8, "outTangent": -0.8}, {"time": 0.5, "value": 0.4, "inTangent": -0.8}]}}]})");
        Write("Clips/Blank.anim", R"({"length": 0.25})");
        Write("Figure.controller", R"({"parameters": [{"name": "Duck", "type": "Trigger"}, {"name": "Blank", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "Run",
              "states": [{"name": "Run", "clip": "Clips/Swing.anim"}, {"name": "Duck", "clip": "Clips/Duck.anim"},
                         {"name": "Blank", "clip": "Clips/Blank.anim"}],
              "transitions": [{"to": "Duck", "conditions": [{"parameter": "Duck"}]},
                              {"to": "Blank", "conditions": [{"parameter": "Blank"}]}]}]})");
        root = SceneObject::Create("Figure");
        root->transform()->setLocalPosition({0, 0, 7});
        body = SceneObject::Create("Body")->transform();
        body->SetParent(root->transform(), false);
        arm = SceneObject::Create("Arm")->transform();
        arm->SetParent(body, false);
    }

    engine::Animator* Animate() {
        auto* a = root->AddComponent<engine::Animator>();
        a->setRuntimeAnimatorController(Load<engine::RuntimeAnimatorController>("Figure.controller"));
        return a;
    }

    SceneObject* root = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* arm = nullptr;
};

TEST_F(AnimationPose, TheAnimatorPosesThePartsItsClipsName) {
    engine::Animator* a = Animate();
    Frames(15);  // a quarter through the swing
    EXPECT_NEAR(Pitch(arm), 0.0f, 0.5f);
    EXPECT_NEAR(arm->localPosition().x, 0.3f, 1e-5f) << "curves of one part may come apart in the file";
    EXPECT_NEAR(body->localPosition().y, 0.8f, 1e-5f);
    Frames(15);
    EXPECT_NEAR(Pitch(arm), 40.0f, 0.5f);
    Frames(60);  // a loop wraps: one whole swing later the arm is forward again
    EXPECT_NEAR(Pitch(arm), 40.0f, 0.5f);
    EXPECT_EQ(root->transform()->localPosition(), glm::vec3(0, 0, 7)) << "no curve names the animator's own object";

    a->SetTrigger("Duck");
    Frames(60);
    EXPECT_NEAR(body->localPosition().y, 0.4f, 1e-5f) << "a clip that does not loop holds its end";
    EXPECT_TRUE(In(*a, "Duck"));

    a->SetTrigger("Blank");
    Frames(10);
    EXPECT_NEAR(body->localPosition().y, 0.4f, 1e-5f) << "a clip without curves leaves the pose as it was";
}

TEST_F(AnimationPose, ThePlayerReadsPathsAndCanStartOnItsOwn) {
    auto spin = Load<engine::AnimationClip>("Clips/Swing.anim");
    ASSERT_EQ(spin->curves.size(), 4u);
    EXPECT_EQ(spin->curves.front().path, "Body") << "curves are kept together per path";

    auto* player = root->AddComponent<engine::Animation>();
    EXPECT_FALSE(player->isPlaying()) << "not asked to play by itself";
    root->SetActive(false);
    player->clip = spin;
    player->playAutomatically = true;
    root->SetActive(true);
    ASSERT_TRUE(player->isPlaying()) << "switched on, it plays its clip";
    Frames(30);
    EXPECT_NEAR(Pitch(arm), 40.0f, 0.5f);
}

TEST_F(AnimationPose, AClipWithABadPathIsRefusedNamingTheCurve) {
    Write("Clips/Bad.anim", R"({"length": 1, "curves": [
        {"property": "localPosition.x", "curve": {"keys": [{"time": 0, "value": 0}]}},
        {"path": 3, "property": "localPosition.x", "curve": {"keys": [{"time": 0, "value": 0}]}}]})");
    std::string error;
    EXPECT_EQ(engine::AssetStore::Load<engine::AnimationClip>("Clips/Bad.anim", &error), nullptr);
    EXPECT_NE(error.find("curve 1"), std::string::npos) << error;
}

}  // namespace
