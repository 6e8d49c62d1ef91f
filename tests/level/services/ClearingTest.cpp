// Clearing the road ahead of the player: which objects go (only the knock-away kinds unless forced,
// only between the player and the cut-off), over which blocks, spread over frames, and the move to
// a safe lane or a safe spot when something hard is left or a hole lies ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesRig.h"
#include "tests/runmodes/pathslice/LookAheadGrid.h"

namespace servicestest {
namespace {

// Fixture for clearing the road. Track lays out one object for each rule about what may go, and
// the tests compare the objects still active with the expectations stored beside them. The
// asynchronous form needs Frames to do its work, while the immediate form is finished when it
// returns.
class Clearing : public ServicesRig {
protected:
    // Holds both expected results, one for each value of the force flag, so one layout serves both
    // passes.
    struct Placed {
        const char* name;
        LaneObject* object;
        bool clearedUnforced;
        bool clearedForced;
    };

    // The block under the player and two ahead; the cut-off at 70 takes in the second block only.
    std::vector<Placed> Track() {
        RoadBlock* under = Block(-10, 10);  // -10 .. 50
        RoadBlock* next = Block(50, 2);     // 50 .. 62
        // Its object is put at z 69, before the cut-off at 70, while the block itself starts at
        // 80. The object has to stay, which shows that the start of the block is tested as well as
        // the position of the object.
        RoadBlock* far = Block(80, 5);      // beyond the cut-off
        RoadBlock* side = Block(52, 2);     // a junction's side route, not being run
        // It covers the same stretch as the second block, so position cannot tell them apart. Only
        // this flag keeps its object on the road, even when forced.
        side->AlternativeRoute = true;
        const auto L = [](LANE lane) { return Brivo::LevelManager::GetLaneXPos(lane, 1); };
        // Unforced, only obstacles of the default and fly-off kinds go. Force adds the other
        // kinds, coins and triggers included, but does not widen the range: what lies behind the
        // player, past the cut-off or on the side route stays in both passes.
        return {
            {"ahead", Put(under, "ahead", {L(LANE::Left), 0, 10}, LaneObjectType::Obstacle_H1), true, true},
            {"fly-off kind", Put(under, "flyoff", {L(LANE::Right), 0, 12}, LaneObjectType::Obstacle_H2, LaneObjectDestroyType::FlyOff),
             true, true},
            {"behind the player", Put(under, "behind", {L(LANE::Left), 0, -6}, LaneObjectType::Obstacle_H1), false, false},
            {"indestructible", Put(under, "wall", {L(LANE::Right), 0, 20}, LaneObjectType::Obstacle_H3,
                                   LaneObjectDestroyType::Indestructible),
             false, true},
            {"disappearing", Put(under, "disappear", {L(LANE::Right), 0, 24}, LaneObjectType::Obstacle_H1,
                                 LaneObjectDestroyType::Disappear),
             false, true},
            {"coin", Put(under, "coin", {L(LANE::Left), 0, 14}, LaneObjectType::Collectable_Coin), false, true},
            {"trigger", Put(under, "trigger", {L(LANE::Left), 0, 30}, LaneObjectType::Obstacle_Trigger), false, true},
            {"next block", Put(next, "next", {L(LANE::Left), 0, 56}, LaneObjectType::Obstacle_H1), true, true},
            {"past the cut-off", Put(next, "past", {L(LANE::Left), 0, 75}, LaneObjectType::Obstacle_H1), false, false},
            {"block past the cut-off", Put(far, "far", {L(LANE::Left), 0, 69}, LaneObjectType::Obstacle_H1), false, false},
            {"side route", Put(side, "side", {L(LANE::Left), 0, 56}, LaneObjectType::Obstacle_H1), false, false},
        };
    }
};

TEST_F(Clearing, OnlyKnockAwayObjectsBetweenThePlayerAndTheCutOffGoUnlessForced) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        // Each pass needs a fresh track, since objects the first pass switched off would otherwise
        // count as cleared in the second.
        ClearTrack();
        const std::vector<Placed> placed = Track();
        level->DisableLaneObjectsInCurrentBlockAsync(70, false, force, false);
        // The objects go one after another, so the result can be read only once the whole list has
        // had its turn.
        Frames(60);
        for (const Placed& p : placed) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(!Active(p.object), force ? p.clearedForced : p.clearedUnforced);
        }
    }
}

TEST_F(Clearing, CollidersGoOffAtOnceAndTheObjectsOneAfterAnotherOverFrames) {
    RoadBlock* under = Block(-10, 10);
    std::vector<LaneObject*> objects;
    for (int i = 0; i < 4; ++i)
        objects.push_back(Put(under, "o" + std::to_string(i), {0, 0, 8.0f + 4 * i}, LaneObjectType::Obstacle_H1));
    level->DisableLaneObjectsInCurrentBlockAsync(40, false, false, false);
    // Two separate steps: the colliders are off when the call returns, while the objects stay
    // visible until their turn comes.
    for (LaneObject* lo : objects) {
        EXPECT_FALSE(lo->MyCollider->enabled()) << "no hit while the clearing runs";
        EXPECT_TRUE(Active(lo));
    }
    auto cleared = [&] {
        int n = 0;
        for (LaneObject* lo : objects) n += !Active(lo);
        return n;
    };
    Frames(2);
    EXPECT_EQ(cleared(), 1) << "the first one two frames on";
    Frames(2);
    EXPECT_EQ(cleared(), 2) << "then one per 0.02 s";
    // Two objects are left at one every two frames, so ten frames are more than enough.
    Frames(10);
    EXPECT_EQ(cleared(), 4);
}

TEST_F(Clearing, AnObjectDeactivatedMeanwhileIsSkippedAndNothingUnderThePlayerClearsNothing) {
    RoadBlock* under = Block(-10, 10);
    LaneObject* first = Put(under, "first", {0, 0, 8}, LaneObjectType::Obstacle_H1);
    LaneObject* second = Put(under, "second", {0, 0, 12}, LaneObjectType::Obstacle_H1);
    level->DisableLaneObjectsInCurrentBlockAsync(40, false, false, false);
    // The object is destroyed while it still waits for its turn. The clearing has to pass over it
    // and go on to the second one instead of stopping or touching it.
    engine::SceneObject::Destroy(first->gameObject());
    Frames(20);
    EXPECT_FALSE(Active(second));

    // The only block ends at z 50, so at 500 there is no block under the player to start from. The
    // immediate form then reports true, as nothing was left uncleared.
    player->transform()->setPosition({0, 0, 500});
    // Both calls force the clearing, so the kind of object cannot be the reason it stays.
    LaneObject* untouched = Put(under, "untouched", {0, 0, 20}, LaneObjectType::Obstacle_H1);
    EXPECT_TRUE(level->DisableLaneObjectsInCurrentBlock(600, false, true));
    level->DisableLaneObjectsInCurrentBlockAsync(600, false, true, true);
    Frames(10);
    EXPECT_TRUE(Active(untouched));
}

TEST_F(Clearing, TheImmediateFormClearsToTheCutOffAndTellsWhetherEverythingCouldBeCleared) {
    struct Case {
        const char* name;
        LaneObjectDestroyType kind;
        bool force, cleared, allClearable;
    };
    // The result tells whether all objects in range were of a kind that can be knocked away, not
    // whether they are gone. A forced clearing of an indestructible object removes it and still
    // returns false.
    const Case cases[] = {
        {"default", LaneObjectDestroyType::Default, false, true, true},
        {"fly-off", LaneObjectDestroyType::FlyOff, false, true, true},
        {"indestructible", LaneObjectDestroyType::Indestructible, false, false, false},
        {"indestructible, forced", LaneObjectDestroyType::Indestructible, true, true, false},
        {"falling, forced", LaneObjectDestroyType::Fall, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTrack();
        RoadBlock* under = Block(-10, 10);
        LaneObject* lo = Put(under, "o", {0, 0, 6}, LaneObjectType::Obstacle_H1, c.kind);
        // At z 30 it lies past the cut-off of 10. It has to stay even when forced, and it has no
        // say in the result.
        LaneObject* beyond = Put(under, "beyond", {0, 0, 30}, LaneObjectType::Obstacle_H1);
        EXPECT_EQ(level->DisableLaneObjectsInCurrentBlock(10, false, c.force), c.allClearable);
        EXPECT_EQ(!Active(lo), c.cleared);
        EXPECT_TRUE(Active(beyond));
    }
}

TEST_F(Clearing, AHardObstacleLeftAheadMovesTheCharacterToASafeLaneAHoleToASafeSpot) {
    struct Case {
        const char* name;
        bool wall, hole;
        const char* reasonOfDeath;
        bool movesAside;
    };
    // The crate in each row can be cleared and gives no reason to move, as the last row shows. In
    // the third row the road holds no hole at all; the recorded reason of death alone causes the
    // move.
    const Case cases[] = {
        {"an indestructible wall ahead", true, false, "Obstacle_H3", true},
        {"a hole ahead", false, true, "Obstacle_H1", true},
        // The continue spot takes the first of equally free lanes: the left one.
        {"died in a hole", false, false, "Hole", true},
        {"nothing left ahead", false, false, "Obstacle_H1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTrack();
        // The row before may have moved the character, so position and lane are put back to the
        // middle, where the wall and the hole are placed.
        player->transform()->setPosition({0, 0, 0});
        runner->CurrentLane = LANE::Middle;
        level->reasonOfDeath = c.reasonOfDeath;
        RoadBlock* under = Block(-10, 10);
        LaneObject* hard = c.wall ? Put(under, "wall", {0, 0, 4}, LaneObjectType::Obstacle_H3, LaneObjectDestroyType::Indestructible)
                                  : nullptr;
        if (c.hole) Hole(under, {0, 0, 5});
        Put(under, "crate", {0, 0, 9}, LaneObjectType::Obstacle_H1);
        // The grid is built after the wall, the hole and the crate are in place, so that it can
        // take them in.
        pathslicetest::BuildLookAheadGrid(*level, -10);
        // Set back last before the call, so that any other lane seen afterwards was asked for by
        // the clearing.
        runner->RequestedLane = LANE::Middle;
        // The last argument asks for the move aside. Tests that look only at which objects go can
        // leave it false.
        level->DisableLaneObjectsInCurrentBlockAsync(20, false, false, true);
        Frames(10);
        EXPECT_EQ(runner->RequestedLane != LANE::Middle, c.movesAside);
        if (hard) {
            EXPECT_TRUE(Active(hard)) << "the wall stays where it is";
        }
        EXPECT_FLOAT_EQ(player->transform()->position().y, level->CurrentGroundY());
    }
}

TEST_F(Clearing, NoSafeLaneMoveOnceTheRunIsEnding) {
    RoadBlock* under = Block(-10, 10);
    Put(under, "wall", {0, 0, 4}, LaneObjectType::Obstacle_H3, LaneObjectDestroyType::Indestructible);
    // The wall stands where it does in the table above, with the same cut-off. The flag has to be
    // set before the clearing starts.
    level->RunEnding = true;
    level->DisableLaneObjectsInCurrentBlockAsync(20, false, false, true);
    Frames(10);
    EXPECT_EQ(runner->CurrentLane, LANE::Middle);
}

}  // namespace
}  // namespace servicestest

namespace servicestest {
namespace {

TEST_F(Clearing, EndingTheFlyOffsEndsEveryRunningOneAndEmptiesTheList) {
    RoadBlock* under = Block(-10, 10);
    LaneObject* first = Put(under, "first", {0, 0, 8}, LaneObjectType::Obstacle_H1);
    LaneObject* second = Put(under, "second", {2.5f, 0, 12}, LaneObjectType::Obstacle_H1);
    Frame();
    first->FlyOff(false, true);
    second->FlyOff(false, true);
    Frame();
    // Both must really be flying here; with an empty list the checks below would prove little
    // about ending a flight.
    ASSERT_EQ(level->laneObjectsFlyingOff.size(), 2u);
    level->ClearFlyingLaneObjects();
    EXPECT_TRUE(level->laneObjectsFlyingOff.empty());
    for (const LaneObject* lo : {first, second}) {
        EXPECT_FALSE(lo->IsFlyingOff());
        EXPECT_TRUE(lo->MyCollider->enabled()) << "back in its block, ready to be pooled";
        // Its collider is on again, so left ahead of the player the object could still be run
        // into.
        EXPECT_LT(lo->transform()->position().z, player->transform()->position().z) << "parked behind the player";
    }
}

}  // namespace
}  // namespace servicestest
