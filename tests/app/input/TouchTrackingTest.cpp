/*
 * Exercises the handler's record of touches: which finger gets one of the two slots, how a slot is
 * emptied, and when input is ignored. Some tests queue engine events and run frames, which takes
 * the full path; others call HandleTouch or checkInput_editor directly to choose the times or to
 * act as the mouse. Both ways fill the same drag list, so the tests read the slots after either. A
 * full list, a raised inputUsedForFrame or a change of game state keeps a touch from the gestures.
 */
#include <cmath>

#include "InputTestKit.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/render/Camera.h"

namespace inputtest {
namespace {

using Tracking = InputFixture;
using Varnel::Input::ObjectDragListBase;
using Varnel::Input::TouchInfo;

const glm::vec2 kStart{540, 900};

TEST_F(Tracking, AVanishedTouchLeavesNothingForTheNextTouchInItsSlot) {
    // Fed straight into the handler: the engine never reports this finger, as after a pause.
    int endedSeen = 0;
    input->HandleTouch(TouchPhase::Began, kStart, 3, 1.0f);
    TouchInfo& slot = Slot(0);
    ASSERT_EQ(slot.touchId, 3);
    // 13 px are about 0.21 cm at 62.99 dots per centimetre, enough for a swipe. That swipe starts
    // the cooldown which the slot must later lose.
    input->HandleTouch(TouchPhase::Moved, kStart + glm::vec2(13, 0), 3, 1.02f);
    ASSERT_EQ(character->swipes.size(), 1u);
    ASSERT_GT(slot.TimeCooldown, 1.0f);
    const Varnel::Input::DClickHandler gesture = slot.clickHandler;
    // Counts the Ended calls and passes each phase on, so the gesture layer still gets to finish
    // the touch. The old handler is captured by value because this assignment overwrites it in the
    // slot.
    slot.clickHandler = [&endedSeen, gesture](TouchInfo& info, TouchPhase phase) {
        endedSeen += phase == TouchPhase::Ended;
        gesture(info, phase);
    };
    // Raised by hand so that the check on CustomFlags below has something to find cleared.
    slot.SetFlag(TouchInfo::Flag_InputHolding);

    Frame();  // no finger on the screen
    EXPECT_EQ(endedSeen, 1) << "the vanished touch is ended";
    EXPECT_EQ(input->dragList->NumTouchesTracked(), 0);
    EXPECT_EQ(slot.touchId, ObjectDragListBase::badFingerId);
    EXPECT_EQ(slot.CustomFlags, 0);
    EXPECT_EQ(slot.TimeCooldown, 0.0f);
    EXPECT_EQ(slot.AccumulatedMovement, glm::vec2(0.0f));
    EXPECT_FALSE(slot.clickHandler);
    EXPECT_FALSE(slot.target.Get());

    // The next touch takes the same slot and swipes at once, untouched by the old cooldown.
    Drag(0, kStart, {-13, 0}, 1);
    // The reference taken at the start is still good: slots are reused in place.
    ASSERT_EQ(slot.touchId, 0);
    ASSERT_EQ(character->swipes.size(), 2u);
    EXPECT_EQ(character->swipes[1], SWIPETYPE::Left);
}

TEST_F(Tracking, UntrackedTouchesAreDroppedForTheirWholeLife) {
    struct Case {
        const char* name;
        bool thirdFinger;
    };
    const Case cases[] = {{"a third finger while two are tracked", true},
                          {"a finger down on a frame whose input is used", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character->swipes.clear();
        if (c.thirdFinger) {
            Touch(0, TouchPhase::Began, {100, 100});
            Touch(1, TouchPhase::Began, {900, 100});
        } else {
            // Stands for input already used when the finger goes down. The counter falls back
            // during the following frames, while the finger is still moving.
            input->inputUsedForFrame = 1;
        }
        Touch(2, TouchPhase::Began, kStart);
        Frame();
        EXPECT_EQ(input->dragList->FindWithId(2), nullptr);
        for (int i = 1; i <= 3; ++i) {
            // Steps of 40 px are more than a swipe needs. In the second case there are free slots
            // by now, so the empty list shows that a move never makes up for a press that was not
            // tracked.
            Touch(2, TouchPhase::Moved, kStart + glm::vec2(40.0f * static_cast<float>(i), 0));
            Frame();
        }
        Lift(2, kStart + glm::vec2(200, 0));
        EXPECT_TRUE(character->swipes.empty());
        EXPECT_EQ(input->dragList->FindWithId(2), nullptr);
        if (c.thirdFinger) {
            Touch(0, TouchPhase::Ended, {100, 100});
            Touch(1, TouchPhase::Ended, {900, 100});
            Frame();
        }
        Frame();
        EXPECT_EQ(input->dragList->NumTouchesTracked(), 0);
    }
}

TEST_F(Tracking, AMoveToTheSamePlaceIsStationary) {
    input->HandleTouch(TouchPhase::Began, kStart, 4, 1.0f);
    input->HandleTouch(TouchPhase::Moved, kStart, 4, 1.1f);
    EXPECT_EQ(Slot(0).currentPhase, TouchPhase::Stationary);
    // Half a pixel is enough to count as movement; just an unchanged position turns Moved into
    // Stationary.
    input->HandleTouch(TouchPhase::Moved, kStart + glm::vec2(0.5f, 0), 4, 1.2f);
    EXPECT_EQ(Slot(0).currentPhase, TouchPhase::Moved);
}

TEST_F(Tracking, AChangeOfGameStateSwallowsTheRestOfATouch) {
    Touch(0, TouchPhase::Began, kStart);
    Frame();
    // The state is back at Game before the next frame, so comparing states from frame to frame
    // would miss the change. The touch must be dropped all the same.
    root->SetGameState(GAMESTATE::LoadingScreen);
    root->SetGameState(GAMESTATE::Game);
    for (int i = 1; i <= 5; ++i) {
        Touch(0, TouchPhase::Moved, kStart + glm::vec2(20.0f * static_cast<float>(i), 0));
        Frame();
    }
    Lift(0, kStart + glm::vec2(100, 0));
    EXPECT_TRUE(character->swipes.empty());

    Frame();
    Drag(1, kStart, {13, 0}, 1);
    EXPECT_EQ(character->swipes.size(), 1u) << "the next touch is handled in the new state";
}

TEST_F(Tracking, TheScreenDensityFallsBackWhenTheScreenReportsTooLittle) {
    struct Case {
        float dpi;
        float dotsPerCentimetre;
    };
    // The density is dpi / 2.54, and a result of 10 or less is replaced by 150. 25.4 dpi is 10
    // dots per centimetre and still falls back, while 26 dpi gives 10.236 and is used.
    const Case cases[] = {{0, 150}, {25, 150}, {25.4f, 150}, {26, 10.236f}, {160, 62.992f}, {401, 157.874f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        engine::Screen::SetSize(720, 1280, c.dpi);
        // Start is what measures the screen, so it is run again after each change of size.
        input->Start();
        EXPECT_NEAR(input->ScreenDotsPerCentimeter, c.dotsPerCentimetre, 1e-3f);
        EXPECT_EQ(input->screenWidthFull, 720);
        EXPECT_EQ(input->screenHeight, 1280);
    }
}

TEST_F(Tracking, ARaisedCounterFallsOncePerFrameButStaysDuringALoadingScreen) {
    input->inputUsedForFrame = 2;
    Frame();
    EXPECT_EQ(input->inputUsedForFrame, 1);
    // Three frames for a counter of 1: it stops at 0 and does not go negative, which the equality
    // would catch.
    Frame(3);
    EXPECT_EQ(input->inputUsedForFrame, 0);

    // Half-second frames, so that 605 s fit in a test.
    engine::Loop::SetFixedFrameTime(0.5);
    root->SetGameState(GAMESTATE::LoadingScreen);
    input->inputUsedForFrame = 1;
    // Nine frames make 4.5 s, just short of the first report; the tenth reaches 5 s. The 1200
    // frames after that add 600 s, and the next report falls within the 10 frames that follow,
    // between 605 s and 610 s. The log counts add up over the test.
    Frame(9);
    EXPECT_EQ(log.Count(" gameState LoadingScreen"), 0);
    Frame();
    EXPECT_EQ(log.Count("False gameState LoadingScreen"), 1) << "after 5 s";
    EXPECT_EQ(input->inputUsedForFrame, 1);
    Frame(1200);
    EXPECT_EQ(log.Count(" gameState LoadingScreen"), 1) << "quiet for 605 s";
    Frame(10);
    EXPECT_EQ(log.Count(" gameState LoadingScreen"), 2);

    // Outside the loading screen a single frame lowers the counter again and clears the time it
    // was stuck, so a later loading screen starts its wait from zero.
    root->SetGameState(GAMESTATE::MainMenu);
    Frame();
    EXPECT_EQ(input->inputUsedForFrame, 0);
    EXPECT_EQ(input->inputUsedForFrameStuck, 0);
}

TEST_F(Tracking, FreeSlotsAreNeverRemovedTwice) {
    ObjectDragListBase slots(2);
    ASSERT_NE(slots.SetNewTouch(nullptr, 7, glm::vec3(1, 2, 0), glm::vec3(0.0f), 3.0f), nullptr);
    // A free slot holds badFingerId itself, so a plain search for that id would match one.
    // Removing it must be refused, or the count would drop while finger 7 is still held.
    EXPECT_FALSE(slots.RemoveTouch(ObjectDragListBase::badFingerId));
    EXPECT_EQ(slots.NumTouchesTracked(), 1);
    EXPECT_TRUE(slots.RemoveTouch(7));
    EXPECT_FALSE(slots.RemoveTouch(7));
    EXPECT_EQ(slots.NumTouchesTracked(), 0);
    EXPECT_TRUE(slots.hasRoom());
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

TEST_F(Tracking, TheMouseActsAsOneTouch) {
    // There is no active camera yet, so this call logs that; the camera is set before the mouse is
    // used.
    input->checkInput_editor();
    EXPECT_EQ(log.Count("Main.ActiveCamera null"), 1);

    Varnel::MainBase::ActiveCamera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::Input::QueueEvent(engine::InputEvent::MouseButton(true, 0, kStart));
    Frame();
    // The frame takes in the queued mouse event, and this call then turns the button's state into
    // a touch under fingerIdMouse. From there press, move and release follow the path of a finger:
    // slot, swipe, free slot.
    input->checkInput_editor();
    ASSERT_NE(input->dragList->FindWithId(ObjectDragListBase::fingerIdMouse), nullptr);
    engine::Input::QueueEvent(engine::InputEvent::MouseMoveTo(kStart + glm::vec2(-13, 0)));
    Frame();
    input->checkInput_editor();
    ASSERT_EQ(character->swipes.size(), 1u);
    EXPECT_EQ(character->swipes[0], SWIPETYPE::Left);
    engine::Input::QueueEvent(engine::InputEvent::MouseButton(false, 0, kStart + glm::vec2(-13, 0)));
    Frame();
    input->checkInput_editor();
    EXPECT_EQ(input->dragList->NumTouchesTracked(), 0);
}

}  // namespace
}  // namespace inputtest
