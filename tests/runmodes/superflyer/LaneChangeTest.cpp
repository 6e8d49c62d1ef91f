// Swipes during the flight: lane changes over the tuning's duration, swipes into the edge and
// outside the flight proper ignored, and a swipe back turning a change round from where it is.
// The flyer's lane-change routine runs on the fixed 1/60 s clock; the test applies the lateral
// movement it writes, as the mover would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "runmodes/SuperFlyer.h"
#include "tests/runner/FacadeRig.h"

namespace {

using Brivo::SuperFlyer;
using CS = Brivo::BaseMovementObject::CONTROLSTATE;
using LANE = ::Enums::LANE;
using STAT = Brivo::Enums::RUNTIMESTAT;

class FlyerLanes : public facadetest::FacadeRig {
protected:
    void SetUp() override {
        FacadeRig::SetUp();
        tuning->LaneWidth = 2.5f;
        settings.LaneChangeDuration = 0.5f;
        flyer->InitSettings(settings);
        flyer->ControlState = CS::FullControl;
        flyer->CheckStartStatus();
        width = Brivo::LevelManager::LaneWidth();
    }
    float X() const { return flyer->transform()->position().x; }
    // One frame: the routine writes the lateral movement, the character takes it.
    void Step() {
        Frame();
        glm::vec3 p = flyer->transform()->position();
        p.x += flyer->Movement.x;
        flyer->Movement.x = 0;
        flyer->transform()->setPosition(p);
    }
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Step();
    }
    void PlaceIn(LANE lane) {
        flyer->CurrentLane = flyer->PreviousLane = flyer->RequestedLane = lane;
        flyer->transform()->setPosition({Brivo::LevelManager::GetLaneXPos(lane, 1), 0, 0});
    }

    SuperFlyer::SuperHeroSettings settings;
    float width = 0;
};

TEST_F(FlyerLanes, SwipesMoveOneLaneInTheTuningsTimeAndStopAtTheEdge) {
    struct Case {
        const char* name;
        LANE from;
        bool right;
        LANE to;
        bool counted;
    };
    const Case cases[] = {
        {"middle to right", LANE::Middle, true, LANE::Right, true},
        {"left to middle", LANE::Left, true, LANE::Middle, true},
        {"right stays right", LANE::Right, true, LANE::Right, false},
        {"middle to left", LANE::Middle, false, LANE::Left, true},
        {"right to middle", LANE::Right, false, LANE::Middle, true},
        {"left stays left", LANE::Left, false, LANE::Left, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceIn(c.from);
        Step();
        const STAT stat = c.right ? STAT::CountSwipeRight : STAT::CountSwipeLeft;
        const int before = stats->GetValue(stat);
        if (c.right)
            flyer->MoveRight(100);
        else
            flyer->MoveLeft(100);
        EXPECT_EQ(stats->GetValue(stat) - before, c.counted ? 1 : 0);
        const float target = Brivo::LevelManager::GetLaneXPos(c.to, 1);
        StepSeconds(settings.LaneChangeDuration - 2.0f / 60);
        if (c.from != c.to) {
            EXPECT_GT(std::abs(X() - target), 1e-3f) << "still under way just before the end";
        }
        StepSeconds(5.0f / 60);
        EXPECT_NEAR(X(), target, 1e-4f);
        EXPECT_EQ(flyer->CurrentLane, c.to);
        EXPECT_FALSE(flyer->LaneChangeInProgress);
    }
}

TEST_F(FlyerLanes, ASwipeBackTurnsTheChangeRoundFromWhereItIs) {
    PlaceIn(LANE::Middle);
    Step();
    flyer->MoveRight(100);
    StepSeconds(0.25f);  // half way with the linear curve
    const float halfWay = X();
    EXPECT_NEAR(halfWay, 0.5f * width, 0.05f * width);
    flyer->MoveLeft(100);
    EXPECT_EQ(flyer->RequestedLane, LANE::Middle);
    Step();
    EXPECT_EQ(flyer->CurrentLane, LANE::Middle);
    // It restarts a tenth of the way back from where it was and takes that fraction of the duration.
    const float fraction = halfWay / width;
    EXPECT_LT(X(), halfWay);
    StepSeconds((fraction - 0.1f) * settings.LaneChangeDuration);
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    EXPECT_EQ(flyer->CurrentLane, LANE::Middle);
}

TEST_F(FlyerLanes, OutsideTheFlightProperSwipesAreIgnoredAndHoldsAreTakenAsHandled) {
    PlaceIn(LANE::Middle);
    flyer->ControlState = CS::AnimationControl;
    const int right = stats->GetValue(STAT::CountSwipeRight);
    flyer->MoveRight(100);
    flyer->MoveLeft(100);
    StepSeconds(settings.LaneChangeDuration * 2);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(stats->GetValue(STAT::CountSwipeRight), right);
    EXPECT_FALSE(flyer->LaneChangeRequestPending);
    EXPECT_TRUE(flyer->Hold());
}

}  // namespace
