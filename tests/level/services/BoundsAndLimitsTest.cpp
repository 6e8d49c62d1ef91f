// Bringing back a player who fell out of the track, and the power-up spawn limits that keep a
// group's pick-ups apart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ServicesRig.h"
#include "tests/runmodes/pathslice/LookAheadGrid.h"
#include "playerdata/tables/POWERUPSPAWNGROUP.h"

namespace servicestest {
namespace {

// As a negative value this marks two states: a recovery that is asked for but has not run yet, and
// a spawn limit or last spawn that does not exist.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Fixture for bringing back a lost player. The tests feed CheckPlayerOutOfBounds the metres run by
// hand, count the recoveries by their log line, and let the queued work run only when they call
// RunQueue. That keeps the state between asking for a recovery and carrying it out open to
// inspection.
class OutOfBounds : public ServicesRig {
protected:
    // The block starts at z -10, so a player at z 0 stands over it rather than on its edge. The
    // junction makes the check watch this block, and y is the ground height the player is compared
    // with.
    RoadBlock* JunctionBlock(float y) {
        RoadBlock* b = Block(-10, 20);
        b->transform()->setPosition({0, y, -10});
        b->MyBlockPromise->MyJunction = std::make_shared<Brivo::BlockPromise::Junction>();
        return b;
    }
    // Queued work moves on only when the queue is updated. The tests expect a recovery to be
    // complete after these five updates.
    void RunQueue() {
        for (int i = 0; i < 5; ++i) level->MyJobQueue->Update(1.0f);
    }
    // Counts the recoveries that were asked for, not those that have finished, because the line is
    // already logged before the queue runs.
    int Recoveries() const { return log.Count("Player out of bounds"); }
};

TEST_F(OutOfBounds, APlayerFarBelowTheJunctionBlockIsBroughtBackOnceAfter20Metres) {
    JunctionBlock(0);
    player->transform()->setPosition({0, -15, 0});
    // Four calls of 5 m add up to exactly 20, which the strict comparison still lets pass. The
    // fifth call makes it 25 and asks for the recovery.
    for (int i = 0; i < 4; ++i) level->CheckPlayerOutOfBounds(5);
    EXPECT_FLOAT_EQ(level->PlayerOutsideOfBoundsDistance, 20) << "20 m is not yet more than 20";
    level->CheckPlayerOutOfBounds(5);
    EXPECT_EQ(level->PlayerOutsideOfBoundsDistance, -kInf);
    EXPECT_EQ(Recoveries(), 1);
    EXPECT_TRUE(log.Has("Warping to ground"));

    // Adding 5 to minus infinity leaves minus infinity, so however far the player runs on, the sum
    // cannot pass 20 again until the recovery sets it back to 0.
    for (int i = 0; i < 10; ++i) level->CheckPlayerOutOfBounds(5);
    EXPECT_EQ(Recoveries(), 1) << "no second recovery before the first has run";
    EXPECT_EQ(level->PlayerOutsideOfBoundsDistance, -kInf);

    pathslicetest::BuildLookAheadGrid(*level, -10);
    RunQueue();
    EXPECT_FLOAT_EQ(level->PlayerOutsideOfBoundsDistance, 0);
    EXPECT_FLOAT_EQ(player->transform()->position().y, level->CurrentGroundY()) << "warped back to the ground";
}

TEST_F(OutOfBounds, TheRecoveryRebuildsTheTrackOfTheBlocksSiteBeforeTheWarp) {
    using Brivo::Enums::Site;
    RoadBlock* under = JunctionBlock(0);
    under->MyBlockTemplate->Site = Site::MiniScene_SweetTown;
    RoadBlock* ahead = Block(50);
    ahead->MyBlockTemplate->Site = Site::MiniScene_MiniTown;
    // The block may be destroyed while the queue runs, which would leave the raw pointer dangling.
    // The Ref gives null in that case, so the code further down goes through it.
    engine::Ref<RoadBlock> aheadRef = ahead;
    player->transform()->setPosition({0, -15, 0});
    // One long step is enough: 25 m passes the 20 in a single call.
    level->CheckPlayerOutOfBounds(25);
    ASSERT_EQ(Recoveries(), 1);

    pathslicetest::BuildLookAheadGrid(*level, -10);
    RunQueue();
    ASSERT_EQ(level->ActiveBlocks.size(), 1u) << "the block of another site is taken away";
    EXPECT_EQ(level->ActiveBlocks.front()->roadBlock.Get(), under);
    // Off the road at once, switched off whole, and torn down on the frames after.
    if (aheadRef.Get()) {
        EXPECT_FALSE(aheadRef.Get()->gameObject()->activeInHierarchy());
        while (level->Teardown.Count() > 0) level->Teardown.Step();
    }
    // Two end states are accepted: the object is already gone and the Ref is empty, or it is still
    // there but marked for destruction.
    EXPECT_TRUE(!aheadRef.Get() || aheadRef.Get()->gameObject()->isDestroying());
    EXPECT_FLOAT_EQ(level->PlayerOutsideOfBoundsDistance, 0);
    EXPECT_FLOAT_EQ(player->transform()->position().y, level->CurrentGroundY()) << "warped back to the ground";
}

TEST_F(OutOfBounds, OnlyAJunctionBlockThatIsNoTransitionIsWatched) {
    struct Case {
        const char* name;
        bool junction, transition;
        float playerY;
        bool counts;
    };
    // The player counts as in bounds from the height of the block up to 10 m above it, with both 0
    // and 10 included. The last two rows show that height alone decides nothing: a plain block or
    // a transition is not watched even with the player 15 m below.
    const Case cases[] = {
        {"below a junction block", true, false, -15, true},
        {"just below it", true, false, -0.2f, true},
        {"on it", true, false, 0, false},
        {"10 m above it", true, false, 10, false},
        {"more than 10 m above it", true, false, 10.5f, true},
        {"below a plain block", false, false, -15, false},
        {"below a transition block", true, true, -15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one level. A block left over from the row before could be the one found
        // under the player, and a distance left over would turn the expected 7 into 14.
        ClearTrack();
        level->PlayerOutsideOfBoundsDistance = 0;
        RoadBlock* b = JunctionBlock(0);
        if (!c.junction) b->MyBlockPromise->MyJunction.reset();
        b->MyBlockTemplate->TransitionBlock = c.transition;
        player->transform()->setPosition({0, c.playerY, 0});
        // 7 m stays well under the 20 that start a recovery, so the sum can still be read
        // afterwards instead of having turned into minus infinity.
        level->CheckPlayerOutOfBounds(7);
        EXPECT_FLOAT_EQ(level->PlayerOutsideOfBoundsDistance, c.counts ? 7 : 0);
    }
}

TEST_F(OutOfBounds, BackWithinBoundsTheDistanceStartsAgainAndADeadPlayerIsLeftAlone) {
    JunctionBlock(0);
    player->transform()->setPosition({0, -15, 0});
    // 15 m is short of a recovery. The single call made back on the block then has to drop the
    // whole sum, not just stop adding to it.
    level->CheckPlayerOutOfBounds(15);
    player->transform()->setPosition({0, 0, 0});
    level->CheckPlayerOutOfBounds(1);
    EXPECT_FLOAT_EQ(level->PlayerOutsideOfBoundsDistance, 0);

    player->transform()->setPosition({0, -15, 0});
    player->MyState = MainCharacterController::CharacterState::Dead;
    // 50 m would bring a living player back at once, so a distance still at 0 shows that the dead
    // state is tested before anything is added.
    level->CheckPlayerOutOfBounds(50);
    EXPECT_FLOAT_EQ(level->PlayerOutsideOfBoundsDistance, 0);
    EXPECT_EQ(Recoveries(), 0);
}

TEST_F(OutOfBounds, WithNoBlockQueuedAtAllTheRecoveryStartsAtOnce) {
    // Two calls of 1 m come nowhere near 20, yet the first one asks for the recovery. The second
    // finds the distance at minus infinity and logs nothing more.
    level->CheckPlayerOutOfBounds(1);
    level->CheckPlayerOutOfBounds(1);
    EXPECT_EQ(log.Count("No active blocks"), 1);
    EXPECT_EQ(level->PlayerOutsideOfBoundsDistance, -kInf);
    RunQueue();
    EXPECT_FLOAT_EQ(level->PlayerOutsideOfBoundsDistance, 0);
}

// Adds nothing to the rig; the type of its own gives these tests their own suite name.
class GroundMismatch : public ServicesRig {};

TEST_F(GroundMismatch, LeavingALaneEntranceForABlockOffTheGroundWarpsBackAndStopsTheMoves) {
    using Brivo::Enums::BlockType;
    struct Case {
        const char* name;
        BlockType from;
        float nextY;
        bool refused;
    };
    // A warp back needs both conditions: the block being left is a lane entrance, and the next one
    // is off the ground height. A difference of 0.005 still counts as level, and the last row
    // shows 3 m being accepted after a plain block.
    const Case cases[] = {
        {"from a low lane entrance to a block 3 m up", BlockType::LowLaneEntrance, 3, true},
        {"from a high lane entrance to a block 3 m down", BlockType::HighLaneEntrance, -3, true},
        {"from a lane entrance to a block on the ground", BlockType::LowLaneEntrance, 0.005f, false},
        {"from a plain block to a block 3 m up", BlockType::Default, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTrack();
        // The block of the row before has been cleared away, so the level must not go on treating
        // it as the current one.
        level->currentRoadBlock = nullptr;
        RoadBlock* from = Block(0);
        from->MyBlockTemplate->BlockType = c.from;
        player->transform()->setPosition({1, 0, 30});
        // This first check makes the entrance the current block. Without it the second check would
        // see no change away from an entrance.
        level->CheckCurrentBlockChanged();
        ASSERT_EQ(level->currentRoadBlock.Get(), from);
        RoadBlock* next = Block(60);
        next->transform()->setPosition({0, c.nextY, 60});
        // x 1, y 4 and z 61 all differ from the start of the entrance, so the result shows what
        // the warp touches: x is kept, while y and z go back to 0.
        player->transform()->setPosition({1, 4, 61});
        // The recorded calls are wiped first, so the one release counted below belongs to this
        // row.
        runner->Clear();
        runner->LaneChangeRequestPending = runner->JumpRequestPending = true;

        level->CheckCurrentBlockChanged();
        EXPECT_EQ(level->currentRoadBlock.Get(), c.refused ? from : next);
        EXPECT_EQ(log.Has("CurrentGroundY does not match block position"), c.refused);
        const glm::vec3 at = player->transform()->position();
        if (c.refused) {
            EXPECT_EQ(at, glm::vec3(1, 0, 0)) << "back at the start of the entrance, in its lane";
            EXPECT_FALSE(runner->JumpRequestPending || runner->LaneChangeRequestPending) << "a move under way would carry it off";
            EXPECT_EQ(runner->Count("release"), 1);
        } else {
            EXPECT_EQ(at, glm::vec3(1, 4, 61));
            EXPECT_TRUE(runner->JumpRequestPending && runner->LaneChangeRequestPending);
        }
        // Has searches everything logged so far. Without this, the message from the two refused
        // rows would still be found in the rows that expect none.
        log.Clear();
    }
}

class SpawnLimits : public ServicesRig {
protected:
    // Group None is number 0 and has no settings, so the table is one shorter than the number of
    // groups and the settings of group g stand at g - 1.
    void SetUp() override {
        ServicesRig::SetUp();
        level->InitRandomGenerators();
        tuning->DefaultSpawnGroupSettings.assign(static_cast<std::size_t>(Brivo::POWERUPSPAWNGROUP::COUNT) - 1, {});
    }
    // The limits do have a slot for None, so the group indexes them directly, without the shift by
    // one that the settings need. The reference lets a test both set and read a slot.
    Brivo::LevelManager::PowerupSpawnLimit& Limit(Brivo::POWERUPSPAWNGROUP g) {
        return level->PowerupSpawnLimits[static_cast<std::size_t>(g)];
    }
};

TEST_F(SpawnLimits, TheNextLimitKeepsTheGroupsSpacingMeasuredFromItsLastSpawn) {
    using G = Brivo::POWERUPSPAWNGROUP;
    struct Case {
        const char* name;
        float distance, variance;
        float lastSpawn, spawnAt;
        float limit, last;  // after the spawn
    };
    // With a spacing of 100 and a spawn at 300, a last spawn at 250 is only half the spacing away,
    // so the next gap doubles and the limit is 500. A last spawn at 0 is three times the spacing
    // away, but the gap shrinks no further than 100 / 1.5, giving about 366.7. A first spawn has
    // no gap to measure and takes the plain 100.
    const Case cases[] = {
        {"the group's first spawn", 100, 0, -kInf, 300, 400, 300},
        {"on its spacing", 100, 0, 200, 300, 400, 300},
        {"half the spacing since the last: twice as far", 100, 0, 250, 300, 500, 300},
        {"long after the last: two thirds of it", 100, 0, 0, 300, 300 + 100 / 1.5f, 300},
        {"a variance above the spacing counts as none", 100, 1e6f, 200, 300, 400, 300},
        {"a spacing of 1 m or less moves nothing", 1, 0, 200, 300, 50, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& settings = tuning->DefaultSpawnGroupSettings[static_cast<std::size_t>(G::Default) - 1];
        settings.PowerupSpawnDistance = c.distance;
        settings.PowerupSpawnDistanceVariance = c.variance;
        // The 50 is a starting limit that no moved limit in the table equals, so the last row can
        // show that neither the limit nor the last spawn was touched.
        Limit(G::Default) = {50, c.lastSpawn};
        level->MovePowerupSpawnLimit(G::Default, c.spawnAt, 0);
        EXPECT_NEAR(Limit(G::Default).LimitWorldPosZ, c.limit, 1e-3f);
        EXPECT_FLOAT_EQ(Limit(G::Default).LastSpawnWorldPosZ, c.last);
    }
    // None has no entry in the settings, and its shifted index would fall before the table. The
    // call has to log the group and leave it at that.
    level->MovePowerupSpawnLimit(G::None, 10, 0);
    EXPECT_TRUE(log.Has("MovePowerupSpawnLimit group oob 0"));
}

TEST_F(SpawnLimits, AResetLiftsEveryGroupsLimitAndCountsFromThePlayer) {
    // Both fields start at values that differ from the expected ones, so a group the reset skipped
    // would show.
    for (auto& limit : level->PowerupSpawnLimits) limit = {900, 800};
    player->transform()->setPosition({0, 0, 321});
    level->ResetPowerUpLimits();
    for (const auto& limit : level->PowerupSpawnLimits) {
        EXPECT_EQ(limit.LimitWorldPosZ, -kInf) << "the next block may place power-ups at once";
        EXPECT_FLOAT_EQ(limit.LastSpawnWorldPosZ, 321);
    }
}

}  // namespace
}  // namespace servicestest
