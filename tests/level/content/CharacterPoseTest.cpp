// The shipped characters move as the runner's state graph tells them: every part a run clip poses
// is on every model, running swings the legs and arms in turn, a slide lays the body back low, a
// jump tucks the legs and a death leaves the figure lying.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/RegisterGameTypes.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A model gets the clip check only when its name is listed here. Model() builds the asset key from
// it, so "Yolvar" becomes Prefabs/Characters/Models/Yolvar.prefab.
const char* const kCharacters[] = {"Yolvar", "Roduredo", "DiroVude", "ZuzirOreRo", "RudiVe"};

// Angles read back in 0..360; poses read easier about 0.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

class CharacterPose : public apptest::AssetTest {
protected:
    // Types, the animation module and the content root are set up before a test body runs, so
    // asset loads belong in the test bodies and not earlier in the fixture.
    void SetUp() override {
        AssetTest::SetUp();
        Brivo::RegisterGameTypes();
        engine::AnimationModule::Install();
        UseGameContent();
    }

    // A failed load is recorded with its error but does not stop the test, and the result is then
    // null, so callers assert on it before use. The fixture holds one template at a time: a second
    // call replaces the one in templ.
    engine::SceneObject* Model(const std::string& character) {
        std::string error;
        templ = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/Characters/Models/" + character + ".prefab", &error);
        EXPECT_TRUE(templ) << error;
        return templ ? templ->Instantiate() : nullptr;
    }

    // Steps the animator in frames of 1/60 s for `seconds`, calling `each` after every frame.
    template <class Fn>
    static void Play(engine::Animator& a, float seconds, Fn each) {
        // The cast drops a part frame: 1.25 s gives 75 steps, 0.99 s gives 59 and not 59.4. The
        // callback runs after the update, so it sees the new pose and not the one the animator had
        // before Play.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            a.Update(1.0f / 60.0f);
            each();
        }
    }

    std::shared_ptr<engine::TemplateAsset> templ;
};

TEST_F(CharacterPose, EveryModelHasThePartsTheRunClipsPose) {
    const fs::path clips = fs::path(BRIVO_SOURCE_DIR) / "content/Animation/Brennic/Clips";
    for (const char* character : kCharacters) {
        SCOPED_TRACE(character);
        engine::SceneObject* model = Model(character);
        ASSERT_TRUE(model);
        // Counts the curves checked for this model. With an empty clip folder the loops below
        // would pass without checking anything, and the test after them would not show it.
        int posed = 0;
        // Each entry of the folder is loaded as a clip and must load, so the folder has to hold
        // clips alone.
        for (const auto& entry : fs::directory_iterator(clips)) {
            const std::string key = "Animation/Brennic/Clips/" + entry.path().filename().string();
            std::string error;
            auto clip = engine::AssetStore::Load<engine::AnimationClip>(key, &error);
            ASSERT_TRUE(clip) << key << ": " << error;
            EXPECT_FALSE(clip->curves.empty()) << key << " leaves the figure as the last clip left it";
            for (const auto& curve : clip->curves) {
                EXPECT_FALSE(curve.path.empty()) << key << " would move the model's root, which the runner places";
                // The curve's path is looked up from the model's root, part by part, as in
                // "Body/LegLeft". Renaming or moving a part in a model therefore breaks the clips
                // that pose it, and this is where it shows.
                EXPECT_NE(model->transform()->Find(curve.path), nullptr) << key << " poses " << curve.path;
                ++posed;
            }
        }
        EXPECT_GT(posed, 0);
    }
}

// One animator goes through all four moves, so the order matters: each trigger is set in the state
// the previous step left behind.
TEST_F(CharacterPose, RunSlideJumpAndDeathMoveTheLimbs) {
    engine::SceneObject* model = Model("Yolvar");
    ASSERT_TRUE(model);
    auto* a = model->GetComponent<engine::Animator>();
    ASSERT_TRUE(a && a->runtimeAnimatorController());
    engine::Transform* root = model->transform();
    engine::Transform* body = root->Find("Body");
    engine::Transform* legLeft = root->Find("Body/LegLeft");
    engine::Transform* legRight = root->Find("Body/LegRight");
    engine::Transform* armLeft = root->Find("Body/ArmLeft");
    ASSERT_TRUE(body && legLeft && legRight && armLeft);

    a->SetTrigger("Run");
    // One frame lets the trigger take effect. The state is asserted before the strides are
    // measured, so no frame of an earlier pose counts towards them.
    a->Update(1.0f / 60.0f);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // All four start at zero, so a limb that never moves leaves them there and fails the limits
    // below.
    float legMin = 0, legMax = 0, apartMax = 0, armAgainstLeg = 0;
    Play(*a, 1.25f, [&] {
        // Without Signed a leg swung to -30 degrees would read 330, raising the maximum and never
        // the minimum.
        const float left = Signed(legLeft->localEulerAngles().x), right = Signed(legRight->localEulerAngles().x);
        legMin = std::min(legMin, left);
        legMax = std::max(legMax, left);
        // Legs swinging together would still reach both limits but stay 0 apart; -35 and 30
        // degrees give 65.
        apartMax = std::max(apartMax, std::abs(left - right));
        // The product is negative when arm and leg lean opposite ways: 30 times -20 gives -600.
        // One such frame is enough for the check.
        armAgainstLeg = std::min(armAgainstLeg, left * Signed(armLeft->localEulerAngles().x));
    });
    EXPECT_LT(legMin, -30.0f) << "the left leg reaches forward";
    EXPECT_GT(legMax, 30.0f) << "and back";
    EXPECT_GT(apartMax, 60.0f) << "the legs stride in turn";
    EXPECT_LT(armAgainstLeg, 0.0f) << "an arm swings against its leg";
    EXPECT_EQ(root->localPosition(), glm::vec3(0.0f)) << "the clips leave the model's root where the runner put it";

    // Taken from the last run frame, before the slide is triggered, because the slide lowers the
    // body it is compared with.
    const float standing = body->localPosition().y;
    a->SetTrigger("Slide");
    // Twelve frames: the slide must be both entered and well down by then.
    Play(*a, 0.2f, [] {});
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Slide"));
    EXPECT_LT(body->localPosition().y, standing - 0.2f) << "a slide goes low";
    EXPECT_LT(Signed(body->localEulerAngles().x), -45.0f) << "lying back";

    a->SetTrigger("Jump");
    Play(*a, 0.2f, [] {});
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_LT(Signed(legLeft->localEulerAngles().x), -40.0f) << "a jump tucks the legs";

    a->SetTrigger("Death");
    // Sixty frames for the fall. Only the final pose is checked here, and the height is an
    // absolute limit, not one relative to the standing height.
    Play(*a, 1.0f, [] {});
    EXPECT_LT(Signed(body->localEulerAngles().x), -75.0f) << "dead, the figure lies on its back";
    EXPECT_LT(body->localPosition().y, 0.4f);
}

}  // namespace
