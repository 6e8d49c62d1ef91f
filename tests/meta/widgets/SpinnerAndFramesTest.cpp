// The spinner and the frame animation on a fixed clock of 1/30 s frames.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "meta/widgets/ComAniImageLoop.h"
#include "meta/widgets/RotaLocalZ.h"

namespace {

using engine::Loop;
using engine::SceneObject;

// Drives two widgets by running the engine loop a set number of frames and reading back the
// rotation or the sprite key. With the frame time fixed, a frame count stands for an exact time:
// 15 frames are half a second. FrameAnimationTest builds on the same clock and adds a helper that
// makes an image with numbered sprites. Loop and time settings are shared by the process, so
// set-up resets the loop, and tear-down clears the scenes and flushes destroyed objects.
class WidgetClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::ResetForTests();
        Loop::SetFixedFrameTime(1.0 / 30.0);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Loop::RunFrame();
    }
};

TEST_F(WidgetClockTest, TheSpinnerTurnsHalfATurnASecondOnlyWhileOnAndOnScaledTime) {
    SceneObject* o = SceneObject::Create("Ring");
    auto* spin = o->AddComponent<Brivo::RotaLocalZ>();
    Frames(10);
    // glm's constructor takes w first, so this is the identity: the spinner stays still until
    // Open.
    EXPECT_EQ(o->transform()->localRotation(), glm::quat(1, 0, 0, 0));

    spin->Open();
    Frames(15);  // half a second at -180 degrees a second
    EXPECT_NEAR(glm::angle(o->transform()->localRotation()), glm::radians(90.0f), 1e-3f);
    // The angle comes out positive whichever way the ring turns, so the sign of the axis is what
    // proves the direction.
    EXPECT_NEAR(glm::axis(o->transform()->localRotation()).z, -1.0f, 1e-4f);

    // Scaled time stands still at 0, so the rotation must stay exactly equal. The scale is global
    // and is set back to 1 before the test goes on.
    engine::Time::setTimeScale(0.0f);
    const glm::quat held = o->transform()->localRotation();
    Frames(10);
    EXPECT_EQ(o->transform()->localRotation(), held);
    engine::Time::setTimeScale(1.0f);

    spin->CloseWithResetZero();
    Frames(5);
    EXPECT_FALSE(spin->IsOn);
    EXPECT_EQ(o->transform()->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(WidgetClockTest, TheSpinnerTurnsAboutItsOwnAxisUnderATiltedParent) {
    SceneObject* parent = SceneObject::Create("Tilted");
    parent->transform()->setLocalEulerAngles({0, 60, 0});
    SceneObject* o = SceneObject::Create("Ring");
    o->transform()->SetParent(parent->transform(), false);
    o->transform()->setLocalEulerAngles({30, 0, 0});
    const glm::vec3 axisBefore = o->transform()->forward();
    auto* spin = o->AddComponent<Brivo::RotaLocalZ>();
    spin->Open();
    // 7 frames at 6 degrees each turn the ring by 42 degrees. With both objects tilted, a turn
    // about the parent's or the world's Z would swing the forward vector away.
    Frames(7);
    // Turning about its own forward keeps its forward where it was.
    const glm::vec3 axisAfter = o->transform()->forward();
    EXPECT_NEAR(glm::distance(axisBefore, axisAfter), 0.0f, 1e-4f);
}

class FrameAnimationTest : public WidgetClockTest {
protected:
    Brivo::ComAniImageLoop* Make(bool autoPlay, int frames) {
        SceneObject* o = SceneObject::Create("Anim");
        image = o->AddComponent<engine::Image>();
        auto* anim = o->AddComponent<Brivo::ComAniImageLoop>();
        anim->aotuPlay = autoPlay;
        // Keys run f0, f1, f2 and so on, so the shown key tells which picture is up.
        for (int i = 0; i < frames; ++i) anim->sprites.push_back(engine::SpriteInfo::FromKey("f" + std::to_string(i)));
        return anim;
    }
    // Needs Make first, as image is null until then.
    std::string Shown() const { return image->sprite().key; }
    engine::Image* image = nullptr;
};

TEST_F(FrameAnimationTest, FourFramesAtThirtyFpsChangeEveryFrameAndEndAPassAfterTheFourth) {
    auto* anim = Make(true, 4);
    ASSERT_EQ(anim->image.Get(), image);  // its own image when none is set
    int passes = 0;
    anim->onOnceCompleteCallBack = [&passes] { ++passes; };
    std::vector<std::string> seen;
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f0", "f1", "f2", "f3", "f0", "f1", "f2", "f3", "f0"}));
    EXPECT_EQ(passes, 2);  // it loops, calling back at every pass
}

TEST_F(FrameAnimationTest, WithoutAutoPlayNothingChangesUntilPlayOnceWhichStopsAfterOnePass) {
    auto* anim = Make(false, 3);
    Frames(10);
    EXPECT_EQ(Shown(), "");
    int passes = 0;
    anim->playOnce([&passes] { ++passes; });
    // Three frames are enough for the pass; the other seven show that it does not start again.
    Frames(10);
    EXPECT_EQ(Shown(), "f2");  // the last frame stays shown
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(anim->playing);
}

TEST_F(FrameAnimationTest, PlayOnceWhileLoopingRestartsFromTheFirstFrame) {
    auto* anim = Make(true, 4);
    Frames(2);
    EXPECT_EQ(Shown(), "f1");
    int passes = 0;
    anim->playOnce([&passes] { ++passes; });
    Frames(1);
    EXPECT_EQ(Shown(), "f0");
    // With the frame above this makes 8 since playOnce, two passes of four pictures. So a pass
    // counts on the frame that shows its last picture, and playOnce does not end the loop of an
    // animation that plays by itself.
    Frames(3 + 4);
    EXPECT_EQ(passes, 2);
}

TEST_F(FrameAnimationTest, ALongFrameAdvancesOnePictureAtATime) {
    auto* anim = Make(true, 4);
    // Raised above the 0.1 s frame set next, so that the cap can't shorten it.
    engine::Time::setMaximumDeltaTime(1.0f);
    Loop::SetFixedFrameTime(0.1);  // three intervals in one frame
    Frames(1);
    EXPECT_EQ(Shown(), "f0");
    // One millisecond is far below the 1/30 s interval, so the next two changes can only come from
    // time left over from the long frame.
    Loop::SetFixedFrameTime(0.001);
    Frames(1);
    EXPECT_EQ(Shown(), "f1");  // still behind: changes again at once
    Frames(1);
    EXPECT_EQ(Shown(), "f2");
    (void)anim;
}

TEST_F(FrameAnimationTest, NoFramesOrNoRateShowNothingAndDoNotAdvance) {
    auto* empty = Make(true, 0);
    Frames(5);
    EXPECT_EQ(empty->showIdx, 0);
    EXPECT_EQ(Shown(), "");
    empty->sprites.push_back(engine::SpriteInfo::FromKey("late"));
    Frames(1);
    EXPECT_EQ(Shown(), "late");  // the run-down timer shows a late frame at once

    SceneObject* o = SceneObject::Create("Still");
    auto* img = o->AddComponent<engine::Image>();
    auto* still = o->AddComponent<Brivo::ComAniImageLoop>();
    // Playing has been asked for and a sprite is there, so the zero rate alone keeps the image
    // blank.
    still->fps = 0;
    still->playOnce({});
    still->sprites.push_back(engine::SpriteInfo::FromKey("x"));
    Frames(5);
    EXPECT_EQ(img->sprite().key, "");
    EXPECT_EQ(still->showIdx, 0);
}

}  // namespace
