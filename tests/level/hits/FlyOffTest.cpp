// A destroyed obstacle's fly-off: out of its block with its colliders off while it tumbles, then
// parked behind the player and back in its block, however the flight ends.
#include <gtest/gtest.h>

#include "HitRig.h"
#include "engine/platform/Seeding.h"
#include "tests/playerdata/LogCapture.h"

namespace hittest {
namespace {

// Sends one wall into its fly-off in a seeded level and checks it during and after the flight. The
// rig's SetUp has to run first, since it makes the level and the block that owns the wall; then
// the generators are seeded, the player goes to z 30 and the wall stands 10 ahead. Two helpers
// hold what must be true in flight and once it has ended. The tests let time pass with Frames, 60
// to the second, so a flight of two seconds is over after 121 frames.
class FlyOff : public HitRig {
protected:
    void SetUp() override {
        HitRig::SetUp();
        engine::SeedAllGenerators(11);
        PlacePlayer({0, 0, 30});
        obstacle = Wall("Wall", 0, 40);
    }
    void TearDown() override {
        engine::UnseedGenerators();
        HitRig::TearDown();
    }

    // Out of its block, colliders off, listed.
    void ExpectFlying() const {
        // The level's list and the obstacle's own flag both record the flight, so both are
        // checked. While it flies, the block is held in originalRoadBlock, from where the end can
        // put it back.
        EXPECT_TRUE(Flying(obstacle));
        EXPECT_TRUE(obstacle->IsFlyingOff());
        EXPECT_EQ(obstacle->myRoadBlock.Get(), nullptr);
        EXPECT_EQ(obstacle->originalRoadBlock.Get(), block);
        EXPECT_FALSE(obstacle->MyCollider->enabled());
    }
    // Parked 100 behind the player, back in its block with its colliders on.
    void ExpectEnded() const {
        EXPECT_FALSE(Flying(obstacle));
        EXPECT_FALSE(obstacle->IsFlyingOff());
        EXPECT_EQ(obstacle->myRoadBlock.Get(), block);
        EXPECT_EQ(obstacle->originalRoadBlock.Get(), nullptr);
        EXPECT_TRUE(obstacle->MyCollider->enabled());
        // With the player at z 30 the obstacle is expected at -70, wherever the flight had carried
        // it.
        EXPECT_FLOAT_EQ(obstacle->transform()->position().z, player->transform()->position().z - 100);
    }

    LaneObject* obstacle = nullptr;
};

TEST_F(FlyOff, TheObstacleTumblesUpAndAwayForTwoSecondsThenParksBehindThePlayer) {
    const glm::vec3 start = obstacle->transform()->position();
    const glm::quat startRotation = obstacle->transform()->rotation();
    obstacle->FlyOff(false, true);
    ExpectFlying();
    // One second, half of the flight: still listed, and high enough to tell a throw from a slide.
    Frames(60);
    ExpectFlying();
    const glm::vec3 mid = obstacle->transform()->position();
    EXPECT_GT(mid.y, start.y + 10) << "thrown up";
    EXPECT_GT(mid.z, start.z) << "and forward";
    EXPECT_NE(obstacle->transform()->rotation(), startRotation) << "tumbling";

    // 60 + 61 = 121 frames, one past the two seconds, so rounding in the summed frame times does
    // not decide the result.
    Frames(61);
    ExpectEnded();
}

TEST_F(FlyOff, TheSameSeedThrowsTheObstacleTheSameWay) {
    glm::vec3 after[2];
    for (glm::vec3& position : after) {
        // The same seed is set again before each throw, since the first throw has drawn from the
        // generators.
        engine::SeedAllGenerators(5);
        // The centre of the wall as the rig placed it: front face at 40 plus half its depth of 1.
        obstacle->transform()->setPosition({0, 0, 40.5f});
        obstacle->FlyOff(false, true);
        Frames(30);
        position = obstacle->transform()->position();
        // Ends the flight by hand after 30 frames; otherwise the second FlyOff would meet an
        // obstacle still flying and throw nothing.
        obstacle->FlyOffEnd();
    }
    EXPECT_EQ(after[0], after[1]);
}

TEST_F(FlyOff, ASecondCallWhileFlyingNeitherRestartsNorExtendsIt) {
    testing_support::LogCapture capture;
    obstacle->FlyOff(false, true);
    Frames(60);
    obstacle->FlyOff(false, true);
    EXPECT_FALSE(capture.Has("already flying off"));
    obstacle->FlyOff(true, false);
    EXPECT_TRUE(capture.Has("already flying off")) << "reported when the caller did not expect it";
    // A restart at frame 60 would keep the obstacle flying until about frame 180, so its end at
    // 121 shows that neither later call touched the timer.
    Frames(61);
    ExpectEnded();
}

TEST_F(FlyOff, EveryWayOutOfTheFlightEndsItTheSameWay) {
    struct Case {
        const char* name;
        void (*end)(LaneObject*, RoadBlock*, Brivo::LevelManager*);
        // A return to the pool detaches the object from its block afterwards.
        bool backInBlock;
    };
    const Case cases[] = {
        {"deactivated", [](LaneObject* lo, RoadBlock*, Brivo::LevelManager*) { lo->gameObject()->SetActive(false); }, true},
        {"returned to its pool", [](LaneObject* lo, RoadBlock* b, Brivo::LevelManager*) { lo->AboutToReturnToPool(b); }, false},
        {"cleared by the level", [](LaneObject*, RoadBlock*, Brivo::LevelManager* l) { l->ClearFlyingLaneObjects(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the object inactive, and the next flight needs it active again.
        obstacle->gameObject()->SetActive(true);
        obstacle->FlyOff(false, true);
        Frames(10);
        c.end(obstacle, block, level);
        Frames(1);
        EXPECT_FALSE(Flying(obstacle));
        EXPECT_FALSE(obstacle->IsFlyingOff());
        EXPECT_TRUE(obstacle->MyCollider->enabled());
        EXPECT_FLOAT_EQ(obstacle->transform()->position().z, player->transform()->position().z - 100);
        if (c.backInBlock) {
            EXPECT_EQ(obstacle->myRoadBlock.Get(), block);
        }
        // The pool case has detached the wall; block and init flag go back to what Wall() set, so
        // the next case starts alike.
        obstacle->myRoadBlock = block;
        obstacle->IsFirstInit = false;
    }
}

TEST_F(FlyOff, AnObstacleThatCannotBeDestroyedIsNeverTakenForOne) {
    struct Case {
        const char* name;
        LaneObjectDestroyType type;
        LaneObjectType objectType;
        bool ramp;
        bool destroyable;
    };
    const Case cases[] = {
        {"Default", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_H1, false, true},
        {"FlyOff", LaneObjectDestroyType::FlyOff, LaneObjectType::Obstacle_H1, false, true},
        {"Disappear", LaneObjectDestroyType::Disappear, LaneObjectType::Obstacle_H1, false, false},
        {"Indestructible", LaneObjectDestroyType::Indestructible, LaneObjectType::Obstacle_H1, false, false},
        {"Fall", LaneObjectDestroyType::Fall, LaneObjectType::Obstacle_H1, false, false},
        {"a value out of range", static_cast<LaneObjectDestroyType>(-1), LaneObjectType::Obstacle_H1, false, false},
        {"with a ramp", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_H1, true, false},
        {"trigger volume", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_Trigger, false, false},
        {"super-hero pick-up", LaneObjectDestroyType::Default, LaneObjectType::Collectable_SuperHero, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        obstacle->destroyType = c.type;
        obstacle->ObjectType = c.objectType;
        // Having a ramp at all is what counts here, so the obstacle's own transform serves as one.
        obstacle->RampCollider = c.ramp ? obstacle->transform() : nullptr;
        EXPECT_EQ(obstacle->CanBeDestroyed(), c.destroyable);
    }
}

}  // namespace
}  // namespace hittest
