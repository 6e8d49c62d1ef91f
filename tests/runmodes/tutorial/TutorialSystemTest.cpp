/*
 * Drives the tutorial system inside the simulated runner and checks what a player would notice:
 * time scale, position, lane and stored progress. Prompts are started by a direct call, by a
 * trigger volume on the track, or by the glide and stunt lessons; gestures then come in through
 * the player facade and end the wait. Progress is read from the step table that the fixture shares
 * with the system, so a hit counted by the system shows up in the test at once. Frames have to run
 * between a call and some checks, because freezing, lesson progress and removal of the component
 * are looked at only after a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/GameConstant.h"
#include "engine/physics/BoxCollider.h"
#include "level/building/LevelTrigger.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "tests/runmodes/tutorial/TutorialRig.h"

namespace tutorialtest {
namespace {

// Holds each gesture the rig can make, leaving out None, so a test can try every wrong answer to a
// prompt.
const SWIPE kGestures[] = {SWIPE::Left, SWIPE::Right, SWIPE::Up, SWIPE::Down, SWIPE::Hold};

// --- a prompt waits for its gesture ---

struct PromptCase {
    const char* name;
    // Must be one of the trigger types in the rig's step table, as Count gives -1 for a trigger
    // without a step.
    GT trigger;
    SWIPE gesture;
};

class TutorialPrompt : public TutorialRig, public ::testing::WithParamInterface<PromptCase> {};

// Runs once per prompt trigger: start the wait, try the wrong gestures, then make the right one.
// The step's count has to stay 0 through the wrong gestures and reach 1 with the right one.
TEST_P(TutorialPrompt, FreezesTheRunUntilThePlayerMakesTheGestureItAsks) {
    const PromptCase& c = GetParam();
    tutorial->StartWaitingForInput(c.trigger, true);
    Frame();
    EXPECT_EQ(tutorial->waitForSwipe, c.gesture);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(animator->enabled()) << "the character stands still";
    const float z = Pos().z;

    // For the swipe up prompt this tries left, right, down and hold. Five frames follow each one,
    // so a wait that ended late would be caught too.
    for (SWIPE other : kGestures) {
        if (other == c.gesture) continue;
        SCOPED_TRACE(static_cast<int>(other));
        Gesture(other);
        Frames(5);
        EXPECT_EQ(tutorial->waitForSwipe, c.gesture) << "another gesture does not end the wait";
        EXPECT_EQ(Scale(), 0.0f);
    }
    // Exact equality is meant here: with a time scale of 0 the runner must not creep forward at
    // all, even over the 20 frames of wrong gestures.
    EXPECT_EQ(Pos().z, z);
    EXPECT_EQ(Count(c.trigger), 0);

    // No frame runs between the gesture and the checks below, so the wait, the freeze and the
    // count must all be settled inside the gesture call itself.
    Gesture(c.gesture);
    EXPECT_EQ(tutorial->waitForSwipe, SWIPE::None);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(Count(c.trigger), 1);
    // Both checks in this branch rest on lastSwipeType, which is expected to hold the asked
    // gesture for swipes only; the hold prompt is left out.
    if (c.gesture != SWIPE::Hold) {
        EXPECT_EQ(player->lastSwipeType, c.gesture) << "the swipe that ended the wait is the player's last";
        // The prompt's trigger met again as the run goes on sees the swipe made: counted, no freeze.
        tutorial->StartWaitingForInput(c.trigger, true);
        EXPECT_EQ(tutorial->waitForSwipe, SWIPE::None);
        EXPECT_EQ(Count(c.trigger), 2);
    }
    Frames(5);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_GT(Pos().z, z) << "the run goes on";
}

INSTANTIATE_TEST_SUITE_P(Triggers, TutorialPrompt,
                         ::testing::Values(PromptCase{"swipe_up", GT::WaitForSwipeUpTrigger, SWIPE::Up},
                                           PromptCase{"swipe_down", GT::WaitForSwipeDownTrigger, SWIPE::Down},
                                           PromptCase{"swipe_left", GT::WaitForSwipeLeftTrigger, SWIPE::Left},
                                           PromptCase{"swipe_right", GT::WaitForSwipeRightTrigger, SWIPE::Right},
                                           PromptCase{"hold", GT::WaitForHoldTrigger, SWIPE::Hold}),
                         [](const auto& param) { return std::string(param.param.name); });

// Covers the whole path from a trigger volume on the track to the lane change, where the other
// prompt tests call the tutorial system directly.
TEST_F(TutorialRig, PromptTriggerInTheTrackFreezesAndTheAskedSwipeIsCarriedOut) {
    engine::SceneObject* blockObject = engine::SceneObject::Create("TutorialBlock");
    auto* block = blockObject->AddComponent<Brivo::RoadBlock>();
    block->MyBlockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
    engine::SceneObject* o = engine::SceneObject::Create("Prompt");
    o->transform()->SetParent(blockObject->transform(), false);
    // The centre lies 6 ahead and the box is 1 deep, so its near face is about 5.5 in front of the
    // runner's position. The runner has to travel there by itself.
    o->transform()->setPosition({0, 1, Pos().z + 6});
    o->setLayer(Brivo::GameConstant::layer_Trigger);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({8, 2, 1});
    o->AddComponent<Brivo::LevelTrigger>()->GlobalType = GT::WaitForSwipeRightTrigger;

    ASSERT_TRUE(RunUntil([&] { return tutorial->waitForSwipe == SWIPE::Right; }, 100));
    // Lets the freeze settle before the position is stored; the 30 frames after it must then leave
    // that position exactly unchanged.
    Frames(3);
    EXPECT_EQ(Scale(), 0.0f);
    const glm::vec3 frozen = Pos();
    Frames(30);
    EXPECT_EQ(Pos(), frozen);

    Gesture(SWIPE::Right);
    EXPECT_EQ(Scale(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return runner->CurrentLane == LANE::Right && !runner->LaneChangeInProgress; }, 100));
    EXPECT_NEAR(Pos().x, runnertest::kLaneWidth, 1e-3f) << "the swipe that ended the wait also moved the character";
    EXPECT_EQ(Count(GT::WaitForSwipeRightTrigger), 1);
}

TEST_F(TutorialRig, GestureJustMadeSkipsTheWaitOnlyWhereSkippingIsAllowed) {
    struct Case {
        const char* name;
        SWIPE last;
        bool allowSkipping;
        // True if the call should start a wait. If false, the step is counted straight away and
        // time keeps running.
        bool waits;
    };
    const Case cases[] = {
        {"just swiped up, skipping allowed", SWIPE::Up, true, false},
        {"just swiped up, scripted prompt", SWIPE::Up, false, true},
        {"last gesture another one", SWIPE::Left, true, true},
        {"no gesture yet", SWIPE::None, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The system holds the same step table, so clearing the counts here gives each case a
        // fresh start.
        for (auto& s : steps->tutorialStates) s.triggerCount = 0;
        player->lastSwipeType = c.last;
        tutorial->StartWaitingForInput(GT::WaitForSwipeUpTrigger, c.allowSkipping);
        Frame();
        EXPECT_EQ(tutorial->IsWaiting(), c.waits);
        EXPECT_EQ(Scale(), c.waits ? 0.0f : 1.0f);
        // The two paths count at different moments: a skipped prompt is at 1 already, a waiting
        // one stays at 0 until the swipe below. Both end at exactly 1, so no path counts twice.
        EXPECT_EQ(Count(GT::WaitForSwipeUpTrigger), c.waits ? 0 : 1);
        if (c.waits) Gesture(SWIPE::Up);
        EXPECT_FALSE(tutorial->IsWaiting());
        EXPECT_EQ(Count(GT::WaitForSwipeUpTrigger), 1);
    }
}

// The first prompt keeps both its gesture and its trigger type. If the second replaced either, the
// swipe left would end the wait or the wrong step would be counted.
TEST_F(TutorialRig, SecondPromptWhileWaitingIsIgnored) {
    tutorial->StartWaitingForInput(GT::WaitForSwipeUpTrigger, true);
    tutorial->StartWaitingForInput(GT::WaitForSwipeLeftTrigger, true);
    Frame();
    EXPECT_EQ(tutorial->waitForSwipe, SWIPE::Up);
    EXPECT_EQ(tutorial->triggerType, GT::WaitForSwipeUpTrigger);
    Gesture(SWIPE::Left);
    Frame();
    EXPECT_TRUE(tutorial->IsWaiting());
    Gesture(SWIPE::Up);
    EXPECT_FALSE(tutorial->IsWaiting());
    EXPECT_EQ(Count(GT::WaitForSwipeUpTrigger), 1);
    EXPECT_EQ(Count(GT::WaitForSwipeLeftTrigger), 0);
}

TEST_F(TutorialRig, GestureWithoutInputControlDoesNotEndTheWaitButAForcedEndDoes) {
    tutorial->StartWaitingForInput(GT::WaitForSwipeUpTrigger, false);
    Frame();
    // Under MovementControl the swipe must not reach the waiting prompt. The forced InputReceived
    // call below gets past this and still counts the step.
    runner->ControlState = CS::MovementControl;
    Gesture(SWIPE::Up);
    Frame();
    EXPECT_TRUE(tutorial->IsWaiting());
    EXPECT_EQ(Scale(), 0.0f);
    tutorial->InputReceived(true);
    EXPECT_FALSE(tutorial->IsWaiting());
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Count(GT::WaitForSwipeUpTrigger), 1);
}

TEST_F(TutorialRig, TriggerWithoutAGestureIsReportedAndFreezesNothing) {
    // Drops messages logged during set-up, so the count of 1 below belongs to this call alone.
    log.Clear();
    tutorial->StartWaitingForInput(GT::Hole, true);
    Frame();
    EXPECT_EQ(log.Count("Unhandled tutorial trigger Hole"), 1) << log.All();
    EXPECT_FALSE(tutorial->IsWaiting());
    EXPECT_EQ(Scale(), 1.0f);
}

// --- stages and completion ---

TEST_F(TutorialRig, StageTriggersCompleteTheTutorialAtTheEndStep) {
    struct Step {
        GT trigger;
        // The expected total after this hit, not the number of hits the stage needs.
        std::int32_t count;
        bool done;
    };
    // The start stage is done at once but is no end; the end stage needs two hits.
    const Step script[] = {{GT::TutorialStartTriggerStage0, 1, false},
                           {GT::TutorialDoneTriggerStage0, 1, false},
                           {GT::TutorialDoneTriggerStage0, 2, true}};
    // Only the last row may complete the tutorial, since the component is gone after that and a
    // further row would call through a dead pointer.
    for (const Step& s : script) {
        SCOPED_TRACE(static_cast<int>(s.trigger));
        tutorial->TriggerTutorialDone(s.trigger);
        EXPECT_EQ(Count(s.trigger), s.count);
        Frame();
        EXPECT_EQ(HasFlag(Flag::TutorialDone), s.done);
        EXPECT_EQ(Removed(), s.done);
    }
}

// --- the glide lesson ---

TEST_F(TutorialRig, GlideLessonAsksForAJumpThenAHold) {
    struct Case {
        const char* name;
        bool tutorialDoneBefore;
    };
    // Both passes play the full lesson; they differ in whether the component outlives it.
    for (const Case& c : {Case{"tutorial still open: stays", false}, Case{"tutorial done: removed", true}}) {
        SCOPED_TRACE(c.name);
        if (!tutorial) {
            tutorial = root->gameObject()->AddComponent<TutorialSystem>();
            tutorial->tutorialAsset = steps;
        }
        // User data and level live on between passes, so both flags and the level's state are put
        // back before the lesson starts.
        data->userData->setIntFlag(Flag::TutorialDone, c.tutorialDoneBefore);
        data->userData->setIntFlag(Flag::GlideTutorialDone, false);
        level->InitializeState = 0;

        tutorial->StartGlideTutorial();
        Frames(20);
        EXPECT_EQ(runner->ControlState, CS::MovementControl) << "no input before the level is up";
        EXPECT_FALSE(tutorial->IsWaiting());
        level->SetInitializeDone(true);
        // At 10 ms a frame this is 450 ms after the level came up, just short of the half second.
        // The prompt must then appear within the next 20 frames, so by about 650 ms.
        Frames(45);
        EXPECT_FALSE(tutorial->IsWaiting()) << "half a second first";
        ASSERT_TRUE(RunUntil([&] { return tutorial->waitForSwipe == SWIPE::Up; }, 20));
        EXPECT_EQ(runner->ControlState, CS::FullControl);
        Frame();
        EXPECT_EQ(Scale(), 0.0f);

        Gesture(SWIPE::Up);
        EXPECT_EQ(Scale(), 1.0f);
        ASSERT_TRUE(RunUntil([&] { return runner->JumpInProgress; }, 10)) << "the swipe jumps";
        EXPECT_EQ(runner->ControlState, CS::MovementControl) << "no input while climbing";

        ASSERT_TRUE(RunUntil([&] { return tutorial->waitForSwipe == SWIPE::Hold; }, 200));
        EXPECT_LE(runner->JumpAngle, 0.0f) << "the hold is asked for once the jump stops climbing";
        Frame();
        EXPECT_EQ(Scale(), 0.0f);
        EXPECT_TRUE(runner->CanStartGlide);

        Gesture(SWIPE::Hold);
        EXPECT_EQ(Scale(), 1.0f);
        // Gives the lesson time to store its flag and the removal time to take effect.
        Frames(2);
        EXPECT_TRUE(HasFlag(Flag::GlideTutorialDone));
        EXPECT_EQ(Removed(), c.tutorialDoneBefore);
        if (!Removed()) {
            EXPECT_FALSE(tutorial->glideTutorialHandle.IsValid());
            EXPECT_FALSE(tutorial->IsWaiting());
        } else {
            // The pointer no longer leads to a live component; null makes a following pass add a
            // new one.
            tutorial = nullptr;
        }
        // The runner has to be back on the ground, or a following pass would take this jump for
        // the one its own swipe should start.
        ASSERT_TRUE(RunUntil([&] { return !runner->JumpInProgress && !runner->DropInProgress; }, 300));
        Frames(5);
    }
}

// --- the stunt lesson ---

struct CoinCase {
    const char* name;
    float x;
    // Distance along z from the runner at the moment the coin is made; negative puts it behind.
    float ahead;
    Brivo::Enums::LaneObjectType type;
    SWIPE prompt;
};

class StuntLesson : public TutorialRig, public ::testing::WithParamInterface<CoinCase> {
protected:
    // Makes an object of the given type and enters it in the runner's stuntCoins by hand, with its
    // own position as originalPos.
    Brivo::LaneObject* Coin(float x, float ahead, Brivo::Enums::LaneObjectType type) {
        engine::SceneObject* o = engine::SceneObject::Create("Coin");
        const glm::vec3 p(x, 1, Pos().z + ahead);
        o->transform()->setPosition(p);
        auto* coin = o->AddComponent<Brivo::LaneObject>();
        coin->ObjectType = type;
        Brivo::GeneralRunner::StuntCollectable entry;
        entry.laneObj = coin;
        entry.originalPos = p;
        runner->stuntCoins.push_back(entry);
        return coin;
    }
    // Sets the stunt state directly, then runs a frame so that a waiting lesson can notice it.
    void StartStunt() {
        runner->StuntState = ::Enums::StuntState::PerformingStunt;
        Frame();
    }
};

TEST_P(StuntLesson, PromptsTheLaneChangeToTheNearestCoinAhead) {
    const CoinCase& c = GetParam();
    // Starts off centre, so that the snap from 0.4 to 0 can be seen.
    Place({0.4f, 0, Pos().z});
    tutorial->StartStuntTutorial();
    EXPECT_EQ(runner->ControlState, CS::MovementControl) << "held in its lane until the stunt";
    EXPECT_NEAR(Pos().x, 0, 1e-5f) << "snapped to the closest lane";
    EXPECT_EQ(runner->CurrentLane, LANE::Middle);
    Frames(10);
    EXPECT_EQ(runner->ControlState, CS::MovementControl);

    StartStunt();
    EXPECT_EQ(runner->ControlState, CS::FullControl);
    Coin(c.x, c.ahead, c.type);
    Frames(8);
    EXPECT_EQ(tutorial->waitForSwipe, c.prompt);
    // Cases without a prompt have no wait to end, so they stop here.
    if (c.prompt == SWIPE::None) return;
    EXPECT_EQ(Scale(), 0.0f);
    Gesture(c.prompt);
    EXPECT_FALSE(tutorial->IsWaiting());
    EXPECT_EQ(Scale(), 1.0f);
}

// The last three cases each change one thing about left_lane: distance 9, distance -1, or the
// object type. That shows each condition alone is enough to hold back the prompt.
INSTANTIATE_TEST_SUITE_P(Coins, StuntLesson,
                         ::testing::Values(
                             CoinCase{"same_lane", 0, 3, Brivo::Enums::LaneObjectType::Collectable_Coin, SWIPE::None},
                             CoinCase{"left_lane", -runnertest::kLaneWidth, 3, Brivo::Enums::LaneObjectType::Collectable_Coin, SWIPE::Left},
                             CoinCase{"right_lane", runnertest::kLaneWidth, 3, Brivo::Enums::LaneObjectType::Collectable_Coin, SWIPE::Right},
                             CoinCase{"too_far_ahead", -runnertest::kLaneWidth, 9, Brivo::Enums::LaneObjectType::Collectable_Coin, SWIPE::None},
                             CoinCase{"behind", -runnertest::kLaneWidth, -1, Brivo::Enums::LaneObjectType::Collectable_Coin, SWIPE::None},
                             CoinCase{"not_a_coin", -runnertest::kLaneWidth, 3, Brivo::Enums::LaneObjectType::Collectable_Magnet, SWIPE::None}),
                         [](const auto& param) { return std::string(param.param.name); });

// The lesson has to see the stunt running before it ends, hence the ten frames and the check that
// nothing is stored yet. Unlike in the glide test, TutorialDone is not set here before the
// removal.
TEST_F(StuntLesson, EndOfTheStuntStoresTheLessonAndRemovesTheTutorial) {
    tutorial->StartStuntTutorial();
    StartStunt();
    Frames(10);
    EXPECT_FALSE(HasFlag(Flag::StuntTutorialDone));
    runner->StuntState = ::Enums::StuntState::None;
    Frames(8);
    EXPECT_TRUE(HasFlag(Flag::StuntTutorialDone));
    EXPECT_TRUE(Removed());
}

TEST_F(StuntLesson, CancellingKillsTheLessonButLeavesAPromptsWait) {
    tutorial->StartStuntTutorial();
    tutorial->StartWaitingForInput(GT::WaitForSwipeDownTrigger, true);
    Frame();
    tutorial->CancelAllTutorials();
    EXPECT_FALSE(tutorial->stuntTutorialHandle.IsValid());
    EXPECT_EQ(tutorial->waitForSwipe, SWIPE::Down);
    // Plays a stunt from start to end after the cancel; a lesson that was still alive would have
    // the chance to store its flag.
    StartStunt();
    runner->StuntState = ::Enums::StuntState::None;
    Frames(8);
    EXPECT_FALSE(HasFlag(Flag::StuntTutorialDone)) << "a cancelled lesson stores nothing";
    // The lesson held the runner without input; the prompt ends once the player steers again.
    runner->ControlState = CS::FullControl;
    Gesture(SWIPE::Down);
    EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
}  // namespace tutorialtest
