/*
 * Feeds touches into the input code frame by frame and checks which swipes, holds and tap ends
 * reach a recording character. Travel in pixels becomes centimetres through the screen's dots per
 * centimetre, gathers per touch, leaks away over time and turns into a swipe at a threshold. A
 * swipe then silences its touch for a cooldown and restarts the hold delay. Most tests go through
 * Touch, Drag, Lift and Frame; one calls IsSwipe directly, and the last plays a text script
 * through the engine's input source.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "InputTestKit.h"
#include "engine/input/InputScript.h"

namespace inputtest {
namespace {

using Gestures = InputFixture;

// In pixels with y pointing up, so a positive y step is an upward swipe.
const glm::vec2 kStart{540, 900};

// The direction comes from the longer axis and its sign. For {-12, -13} the vertical 13 beats the
// horizontal 12 and is negative, which gives Down; a tie such as {13, 13} goes to the horizontal
// axis.
TEST_F(Gestures, OneFrameOfTravelSwipesFromTheCentimetreThreshold) {
    struct Case {
        const char* name;
        glm::vec2 step;
        SWIPETYPE expected;  // None: no swipe at all
    };
    // 0.2 cm at 62.99 dots per centimetre is 12.6 pixels.
    const Case cases[] = {
        {"13 px right is 0.206 cm", {13, 0}, SWIPETYPE::Right},
        {"12 px right is 0.19 cm, below the threshold", {12, 0}, SWIPETYPE::None},
        {"13 px left", {-13, 0}, SWIPETYPE::Left},
        {"13 px up jumps", {0, 13}, SWIPETYPE::Up},
        {"13 px down slides", {0, -13}, SWIPETYPE::Down},
        {"12 px up stays below", {0, 12}, SWIPETYPE::None},
        {"an equal diagonal is horizontal", {13, 13}, SWIPETYPE::Right},
        {"the longer axis decides", {-12, -13}, SWIPETYPE::Down},
    };
    // A new finger number per case starts a new touch, so travel and cooldown of the case before
    // do not carry over.
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character->swipes.clear();
        Drag(finger, kStart, c.step, 1);
        if (c.expected == SWIPETYPE::None) {
            EXPECT_TRUE(character->swipes.empty());
        } else {
            // Must stop the test on failure, because the next line indexes the list.
            ASSERT_EQ(character->swipes.size(), 1u);
            EXPECT_EQ(character->swipes[0], c.expected);
        }
        // Lifting where it is adds no travel; the release of a non-swipe does nothing.
        Lift(finger, kStart + c.step);
        Frame();
        ++finger;
    }
}

// At 3 px per frame the touch gains about 2.86 cm/s and loses 2.5 cm/s. The 0.36 cm/s left over
// passes the 0.2 cm threshold well within the 60 frames.
TEST_F(Gestures, SlowDriftLeaksAwayAndNeverSwipes) {
    // 1 px per frame at 60 frames per second is 0.95 cm/s, below the 2.5 cm/s leak.
    Drag(0, kStart, {1, 0}, 180);
    Lift(0, kStart + glm::vec2(180, 0));
    EXPECT_TRUE(character->swipes.empty()) << "three seconds of drift, 2.9 cm in all";

    // 3 px per frame (2.9 cm/s) outruns the leak and adds up.
    Drag(1, kStart, {3, 0}, 60);
    EXPECT_FALSE(character->swipes.empty());
}

TEST_F(Gestures, AFastTurnBackDropsTheTravelMadeTheOtherWay) {
    struct Case {
        const char* name;
        float pixelsRight;  // in one frame, after 0.15 cm of travel to the left
        bool turnBackIsFast;
    };
    // 120 cm/s over one frame is 2 cm, 126 pixels.
    const Case cases[] = {
        {"130 px in a frame is faster than 120 cm/s", 130, true},
        {"120 px in a frame is slower", 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand with the touch at the origin, so currentPos below is also the movement of
        // this one frame.
        Varnel::Input::TouchInfo info(nullptr, 5, 0.0f, glm::vec3(0.0f));
        info.timeLast = 1.0f;
        info.timeCurrent = 1.0f + static_cast<float>(kFrame);
        info.currentPos = glm::vec3(c.pixelsRight, 0, 0);
        info.AccumulatedMovement = {-0.15f, 0.0f};
        EXPECT_TRUE(actions->IsSwipe(info));
        const float moved = c.pixelsRight / input->ScreenDotsPerCentimeter;
        // The expected sum contains no leak: one frame of it, 2.5 / 60 = 0.042 cm, would break the
        // tolerance.
        EXPECT_NEAR(info.AccumulatedMovement.x, c.turnBackIsFast ? moved : moved - 0.15f, 1e-4f);
    }
}

// Forty frames last 0.67 s, longer than the longest cooldown of 0.5 s, so a second swipe must
// arrive while the finger still moves.
TEST_F(Gestures, EachSwipeSilencesTheTouchForItsCooldown) {
    struct Case {
        const char* name;
        glm::vec2 step;
        float cooldown;
    };
    const Case cases[] = {
        {"right", {13, 0}, 0.35f},
        {"left", {-13, 0}, 0.35f},
        {"up", {0, 13}, 0.5f},
        {"down", {0, -13}, 0.4f},
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character->calls.clear();
        // Keeps moving fast the whole time: only the cooldown stands between swipes.
        Drag(finger, kStart, c.step, 40);
        Lift(finger, kStart + c.step * 40.0f);
        Frame();
        ASSERT_GE(character->calls.size(), 2u);
        // The recorded call times give the gap. It may exceed the cooldown by up to one frame,
        // since touches are looked at once per frame; the 1e-4 absorbs float rounding.
        const float gap = character->calls[1].time - character->calls[0].time;
        EXPECT_GE(gap, c.cooldown - 1e-4f) << "no swipe inside the cooldown";
        EXPECT_LT(gap, c.cooldown + static_cast<float>(kFrame) + 1e-4f) << "the first frame after it swipes again";
        ++finger;
    }
}

TEST_F(Gestures, AReleaseDuringTheCooldownDoesNothing) {
    Drag(0, kStart, {13, 0}, 1);
    ASSERT_EQ(character->swipes.size(), 1u);
    // The finger goes from 13 to 60 px, and those 47 px are 0.75 cm, well over the threshold. The
    // cooldown alone keeps the release from swiping.
    Lift(0, kStart + glm::vec2(60, 0));  // a swipe's worth of travel, inside the 0.35 s
    EXPECT_EQ(character->swipes.size(), 1u);
}

TEST_F(Gestures, ASwipeAtTheReleaseCounts) {
    Touch(0, TouchPhase::Began, kStart);
    Frame();
    // No Moved phase comes before this, so the 20 px, 0.32 cm, are first seen at the release
    // itself.
    Lift(0, kStart + glm::vec2(0, 20));
    ASSERT_EQ(character->swipes.size(), 1u);
    EXPECT_EQ(character->swipes[0], SWIPETYPE::Up);
}

TEST_F(Gestures, ATapDoesNothingInARun) {
    struct Case {
        const char* name;
        bool glide;
    };
    const Case cases[] = {{"without the glide switches", false}, {"with them, released before the hold delay", true}};
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        actions->ProcessHolds = actions->ProcessHoldAfterSwipe = c.glide;
        character->calls.clear();
        Touch(finger, TouchPhase::Began, kStart);
        Frame();
        Frame(2);  // held still for two frames
        // Three frames after the touch was placed, about 0.05 s, which is half of the 0.1 s hold
        // delay.
        Lift(finger, kStart);
        Frame();
        EXPECT_TRUE(character->calls.empty());
        ++finger;
    }
}

// Turns on holds, also after a swipe, and lets a swipe interrupt a hold.
class Glide : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        actions->ProcessHolds = actions->ProcessHoldAfterSwipe = true;
        Brivo::InputActions::Settings().SwipeCanInterruptHold = true;
    }
    void TearDown() override {
        // The settings are shared beyond this fixture, so they go back to their defaults or later
        // tests would run with the changed switch.
        Brivo::InputActions::Settings() = Brivo::GeneralConfigsAsset::SwipeSettings{};
        InputFixture::TearDown();
    }
};

TEST_F(Glide, AFingerHeldStillBecomesOneHoldAfterTheDelayAndLiftingEndsIt) {
    // The touch is first seen in the next frame, so its start lies one frame after the present
    // time.
    const float down = engine::Time::realtimeSinceStartup() + static_cast<float>(kFrame);
    Touch(0, TouchPhase::Began, kStart);
    Frame();
    Frame(5);  // 5 frames: 0.083 s
    EXPECT_EQ(character->holdsAccepted, 0) << "not before 0.1 s";
    Frame(3);
    ASSERT_EQ(character->holdsAccepted, 1);
    EXPECT_GE(character->calls[0].time - down, 0.1f - 1e-4f);
    Frame(30);
    EXPECT_EQ(character->holdsAccepted, 1) << "asked every frame, accepted once";
    EXPECT_TRUE(character->IsHolding);
    Lift(0, kStart);
    EXPECT_EQ(character->Count("tapEnd"), 1);
    EXPECT_FALSE(character->IsHolding);
}

// Drag leaves the finger down, so the same touch goes on to hold and then to slide. The 8 and 20
// frames make 0.47 s, past the 0.35 s cooldown, and the 13 px down are 0.206 cm, just enough to
// swipe.
TEST_F(Glide, ASwipeRestartsTheHoldDelayAndADownSwipeEndsTheHold) {
    Drag(0, kStart, {13, 0}, 1);
    ASSERT_EQ(character->swipes.size(), 1u);
    Frame(8);  // 0.13 s still after the swipe: the delay counts from the swipe, also in the cooldown
    EXPECT_EQ(character->holdsAccepted, 1);
    ASSERT_TRUE(character->IsHolding);
    Frame(20);  // out of the right swipe's cooldown
    Touch(0, TouchPhase::Moved, kStart + glm::vec2(13, -13));
    Frame();
    ASSERT_EQ(character->swipes.size(), 2u);
    EXPECT_EQ(character->swipes[1], SWIPETYPE::Down);
    EXPECT_FALSE(character->IsHolding) << "the slide ends the glide";
}

TEST_F(Gestures, WithoutACharacterTouchesAreIgnoredAndReportedOncePerTenSeconds) {
    // The recording character still exists but is no longer reachable through the level manager,
    // so an empty call list at the end shows that no touch got to it.
    Brivo::LevelManager::Instance()->MainCharacterController = nullptr;
    engine::Loop::SetFixedFrameTime(0.5);
    Frame(22);  // past the first 10 s of the clock
    for (int i = 0; i < 15; ++i) {  // 15 s of touches, one begun every second
        Touch(i, TouchPhase::Began, kStart);
        Frame();
        Lift(i, kStart + glm::vec2(100, 0));
    }
    // The touches span 15 s, room for one report at the start and one 10 s later. The first is for
    // a Began touch and the second falls on another phase, hence the count of 1 below.
    EXPECT_EQ(log.Count("Main character null. Cannot handle touch "), 2);
    EXPECT_EQ(log.Count("Main character null. Cannot handle touch Began"), 1);
    EXPECT_TRUE(character->calls.empty());
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

// Touch 0 swipes right on frame 4 after 20 px, 0.32 cm, and its later moves fall into the
// cooldown. Touch 2 travels 25 px up, 0.4 cm, seen at its cancel, which gives the Up.
TEST_F(Gestures, AScriptedRunOfSwipesCancelsAndTaps) {
    // Frame 1 has run; the script starts on frame 3. Positions in pixels, origin bottom-left.
    const char* script = R"(
        frame 3 touch 0 began 540 900
        frame 4 touch 0 moved 560 900     # right
        frame 5 touch 0 moved 600 900     # inside the cooldown
        frame 6 touch 0 ended 640 900
        frame 8 touch 1 tap 540 900       # a tap does nothing
        frame 12 touch 2 began 540 900
        frame 13 touch 2 canceled 540 925 # a cancelled touch off the UI ends like a lifted one
    )";
    std::string error;
    auto parsed = engine::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    engine::Input::SetSource(std::make_shared<engine::InputScript>(std::move(*parsed)));
    // Runs past frame 13, the last one in the script.
    Frame(15);
    EXPECT_EQ(character->swipes, (std::vector<SWIPETYPE>{SWIPETYPE::Right, SWIPETYPE::Up}));
    // Ended, tapped and cancelled touches must all leave the tracking list.
    EXPECT_EQ(input->dragList->NumTouchesTracked(), 0);
    // The source is set on the engine, not on the fixture, so it is taken out again before the
    // next test.
    engine::Input::SetSource(nullptr);
}

}  // namespace
}  // namespace inputtest
