// The simple clip player: clips by name, a default, play, stop, sample, and curves that move the
// object's own transform on the frame clock.
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Transform.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

// Plays clips on one object through the clip player and reads the result from the object's
// transform. SetUp writes a one-shot path and a looping scale clip and adds both to the player;
// the tests then move time by whole frames or by Advance. The expected positions come from the
// curves' keys and tangents, so the clip text and the numbers in the tests have to change
// together.
class AnimationPlayer : public animtest::AnimationTest {
protected:
    void SetUp() override {
        // Must come first: it resets the scene and points the store at the temporary folder that
        // the writes and loads below depend on.
        AnimationTest::SetUp();
        // A path from (0, 0) to (1, 0) over 0.5 s, rising and falling in y; a growing star.
        Write("Clips/Fly.anim", R"({"length": 0.5, "curves": [
            {"property": "localPosition.x", "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 0.5, "value": 1, "inTangent": 2}]}},
            {"property": "localPosition.y", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 0.5}, {"time": 0.5, "value": 0}]}}]})");
        // The tangents equal the slope, (2 - 1) / 0.25 = 4, so the scale grows in a straight line
        // and values between the keys are easy to work out.
        Write("Clips/Star.anim", R"({"length": 0.25, "loop": true, "curves": [
            {"property": "localScale.x", "curve": {"keys": [{"time": 0, "value": 1, "outTangent": 4}, {"time": 0.25, "value": 2, "inTangent": 4}]}}]})");
        object = engine::SceneObject::Create("Dummy");
        player = object->AddComponent<engine::Animation>();
        fly = Load<engine::AnimationClip>("Clips/Fly.anim");
        star = Load<engine::AnimationClip>("Clips/Star.anim");
        player->AddClip(fly, fly->name());
        // Added under a name that is not the clip's own, so the lookups below go by the name in
        // the list.
        player->AddClip(star, "SettlePanel_StarLight");
    }
    glm::vec3 Position() const { return object->transform()->localPosition(); }

    engine::SceneObject* object = nullptr;
    engine::Animation* player = nullptr;
    std::shared_ptr<engine::AnimationClip> fly, star;
};

TEST_F(AnimationPlayer, PlaysTheDefaultClipOnTheFrameClockAndHoldsItsEnd) {
    EXPECT_FALSE(player->Play()) << "no default clip yet";
    player->clip = player->GetClip("Fly");
    ASSERT_EQ(player->clip, fly);
    EXPECT_EQ(player->clip->length, 0.5f);
    ASSERT_TRUE(player->Play());
    // Writes the pose at the current time, still 0, without waiting for a frame.
    player->Sample();
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    Frames(15);  // 0.25 s
    EXPECT_NEAR(Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Position().y, 0.5f, 1e-5f);
    EXPECT_TRUE(player->isPlaying());
    // 35 frames in all, about 0.58 s, which takes the clip past its 0.5 s end.
    Frames(20);
    EXPECT_FALSE(player->isPlaying()) << "a clip that does not loop ends";
    EXPECT_NEAR(Position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-6f);
    EXPECT_EQ(Position().z, 0.0f) << "a value no curve drives is left alone";
}

TEST_F(AnimationPlayer, NamedClipsLoopUntilStopped) {
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_EQ(player->GetClip("Missing"), nullptr);
    ASSERT_TRUE(player->Play("SettlePanel_StarLight"));
    EXPECT_TRUE(player->IsPlaying("SettlePanel_StarLight"));
    EXPECT_FALSE(player->IsPlaying("Fly"));
    // 0.375 s is 0.25 + 0.125. Halfway through the second pass the scale is 1 + 0.125 * 4 = 1.5.
    player->Advance(0.375f);  // one pass and a half
    EXPECT_NEAR(object->transform()->localScale().x, 1.5f, 1e-5f);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // Stop leaves the last written scale in place; it does not return to the start of the clip.
    Frames(3);
    EXPECT_NEAR(object->transform()->localScale().x, 1.5f, 1e-5f) << "stopped: nothing moves";
    EXPECT_EQ(player->GetClipCount(), 2);
}

}  // namespace
