// The character's safe-lane answers and warps over a look-ahead grid laid by hand: which cell wins
// and where the character lands, the autopilot's lane advice, the continue spot ahead (holes,
// triggers, the track's end) and the collectables ahead.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>

#include "core/config/GameConstant.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "level/building/LevelTrigger.h"
#include "runmodes/PathSliceBuilder.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/runmodes/pathslice/LookAheadGrid.h"
#include "tests/runner/FacadeRig.h"

namespace facadetest {
namespace {

using Brivo::PathSliceBuilder;
using FieldType = PathSliceBuilder::FieldType;
using ForceChange = PathSliceBuilder::ForceChange;
using SafeLane = MainCharacterController::SafeLane;
// Stands for no distance at all: minus infinity loses to every real number of metres, so a missing
// slice can never win a comparison.
constexpr float kInf = std::numeric_limits<float>::infinity();

// One stretch of a cell along z, with plain good ground as the default. In a list the pieces must
// run in rising z and abut, since Lay reads `to` from the last piece alone.
struct Piece {
    float from, to;
    FieldType type = FieldType::Good;
    ForceChange kind = ForceChange::None;
};

// The facade with a grid of row heights 0.5, 1.5, 6.5, 11.5, 16.5 m whose cells are laid by hand,
// 2.5 m lanes and 5 m layers, a road without floor colliders (a warp stands on the level's ground
// unless a test lays something to stand on), and a standing capsule of radius 0.5 centred 1 m up: the probe lies
// 0.9 m ahead of the character, the continue spot's 0.6 m.
class SafeLanes : public FacadeRig {
protected:
    // The base goes first, as the tuning, player, runner and level used below come from it.
    void SetUp() override {
        FacadeRig::SetUp();
        tuning->LaneWidth = 2.5f;
        tuning->LayerHeight = 5;
        auto* capsule = player->gameObject()->AddComponent<engine::CapsuleCollider>();
        // With height 2 and centre 1 the capsule reaches from y 0 to y 2, so the character's feet
        // are at its transform's origin and a position with y 0 means standing on the ground.
        capsule->setRadius(0.5f);
        capsule->setHeight(2);
        capsule->setCenter({0, 1, 0});
        runner->StandCollider = capsule;

        engine::SceneObject* o = engine::SceneObject::Create("PathSliceBuilder");
        // Switched off before the component is added, so the builder is never part of an active
        // object and the cells hold just what a test lays.
        o->SetActive(false);
        builder = o->AddComponent<PathSliceBuilder>();
        // Cells are stored row by row, three to a row, with the middle column at x 0. Row 2,
        // column 0 is index 6 and gets the offset (-2.5, 6.5).
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                builder->LaneInfos[static_cast<std::size_t>(r * 3 + c)].Offset = {(c - 1) * 2.5f, pathslicetest::kLevelRowHeights[r]};
        // Lies below any z a test lays, including pieces that start 30 m behind the character.
        builder->LimitNearZ = -kInf;
        PathSliceBuilder::Instance = builder;
        // Puts the track's end well past the ground the tests lay. The test about the end of the
        // track brings it back to 250.
        level->zPosForNextBlock = 1000;
        Place({0, 0, 0});
    }
    void TearDown() override {
        // The pointer is static and would outlive the fixture, so it is cleared here, before the
        // base takes the rig down.
        PathSliceBuilder::Instance = nullptr;
        FacadeRig::TearDown();
    }

    // Sets the transform directly, past the warp code, so it neither snaps to a lane nor changes
    // the requested lane or the level's counter.
    void Place(glm::vec3 p) { player->transform()->setPosition(p); }
    glm::vec3 Where() const { return player->transform()->position(); }

    // Replaces a cell's content through the builder's own slice calls. The list needs at least one
    // piece, as the first is read unchecked. For {{-10, 30, Bad}, {30, 100}} the cell opens bad at
    // -10, turns good at 30 and is grown to 100.
    void Lay(int row, int col, std::initializer_list<Piece> pieces) {
        Brivo::LaneSlices& cell = builder->Cell(row, col);
        const Piece* it = pieces.begin();
        cell.NearZ = it->from;
        cell.Init(row, col, it->type, Brivo::PathSliceGroundType::Grounded);
        ForceChange kind = it->kind;
        for (++it; it != pieces.end(); ++it) {
            // The type belongs to the slice that starts here, but the force change to the one that
            // ends. Hence `kind` trails one piece behind and is moved on after the call.
            cell.EndSlice(it->type, it->from, kind, *builder);
            kind = it->kind;
        }
        cell.GrowCurrentSlice((pieces.end() - 1)->to);
        // The last slice stays open and never passes through EndSlice, so its force change has to
        // be written by hand.
        cell.Slices[static_cast<std::size_t>(cell.SliceIndex)].ForceChange = kind;
    }
    // Good ground from 10 m behind up to the probe plus `metres`; a row above the ground gets the
    // same ground beneath it.
    void Free(int row, int col, float metres, float probe = 0.9f) {
        // Metres count from the probe, not from the character: Free(1, 0, 30) lays good ground
        // from -10 to 30.9. A test about the continue spot has to pass its own probe or use Lay.
        Lay(row, col, {{-10, probe + metres}});
        // The ground row runs to 100 m whatever `metres` says, so the length under test is set by
        // the upper cell alone. Rows 3 and 4 get nothing laid beneath them.
        if (row == 1 || row == 2) Lay(0, col, {{-10, 100}});
    }
    void Blocked(int row, int col) { Lay(row, col, {{-10, 100, FieldType::Bad}}); }
    // Has to come before the cells a case frees, as it overwrites all fifteen. Calling it per case
    // also wipes what the previous case laid.
    void BlockAll() {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c) Blocked(r, c);
    }

    // The size is the full extent: centre z 12 with size 20 spans 2 to 22. The box is solid until
    // the caller makes its collider a trigger.
    engine::SceneObject* Box(const std::string& name, int layer, glm::vec3 centre, glm::vec3 size) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->setLayer(layer);
        o->transform()->setPosition(centre);
        o->AddComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }

    // Collects over the whole test, so a test that checks messages per case has to clear it in
    // between.
    testing_support::LogCapture log;
    PathSliceBuilder* builder = nullptr;
};

void ExpectAt(glm::vec3 got, glm::vec3 expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

// --- the warp to a safe lane ---

struct WarpCase {
    const char* what;
    bool allowMoveForward, allowDouble;
    // (row, col, free metres) of the cells that are free; every other cell is blocked.
    std::vector<glm::vec3> free;
    // The sign of x also gives the lane expected as requested. y is 0 even when a cell in row 2 or
    // 3 wins, because no collider is laid up there to stand on.
    glm::vec3 expected;
};

// Ties depend on length: two sides of 30 m go right, two of 10 m go left. Moving forward changes
// the choice as well: with 10 m on the left and 15 m above on the right, the left wins without it
// and the right with it.
TEST_F(SafeLanes, TheSafeLaneWarpPicksItsCellInOrderAndBreaksTiesToTheRight) {
    const std::vector<WarpCase> cases = {
        // Still warped with the whole distance free ahead: snapped to the lane and lifted 1 m.
        {"own lane free", false, false, {{1, 1, 30}}, {0, 0, 0}},
        {"equal sides go right", false, false, {{1, 0, 30}, {1, 2, 30}}, {2.5f, 0, 0}},
        {"the longer side", false, false, {{1, 0, 30}, {1, 2, 25}}, {-2.5f, 0, 0}},
        {"only the left", false, false, {{1, 0, 20}}, {-2.5f, 0, 0}},
        {"the row above", false, false, {{2, 1, 25}}, {0, 0, 0}},
        {"the best short side", false, false, {{1, 0, 5}, {1, 2, 10}}, {2.5f, 0, 0}},
        {"short sides tie to the left", false, false, {{1, 0, 10}, {1, 2, 10}}, {-2.5f, 0, 0}},
        {"short side, not moving forward", false, false, {{1, 0, 10}, {2, 2, 15}}, {-2.5f, 0, 0}},
        {"moving forward: the longer cell above wins", true, false, {{1, 0, 10}, {2, 2, 15}}, {2.5f, 0, 0}},
        {"moving forward: equal cells above go up-right", true, false, {{2, 0, 25}, {2, 2, 25}}, {2.5f, 0, 0}},
        {"moving forward: two rows up", true, false, {{3, 1, 25}}, {0, 0, 0}},
    };
    for (const WarpCase& c : cases) {
        SCOPED_TRACE(c.what);
        BlockAll();
        for (const glm::vec3& f : c.free) Free(static_cast<int>(f.x), static_cast<int>(f.y), f.z);
        // Starts 0.3 m off the lane's centre, so that even staying in the own lane shows as a move
        // to x 0.
        Place({0.3f, 0, 0});
        // The warp writes this field, so it is put back to keep one case's lane out of the next
        // one's check.
        runner->RequestedLane = LANE::Middle;
        player->MoveToSafeLane(c.allowMoveForward, c.allowDouble);
        ExpectAt(Where(), c.expected);
        EXPECT_EQ(runner->RequestedLane, static_cast<LANE>(c.expected.x > 0 ? 1 : (c.expected.x < 0 ? -1 : 0)));
    }
    // The log is not cleared between cases, so one check at the end covers them all.
    EXPECT_FALSE(log.Has("No safe")) << log.All();
}

TEST_F(SafeLanes, TheFarLaneIsReachedOnlyWithADoubleChangeOtherwiseNothingIsFoundAndSaidSo) {
    for (const bool allowDouble : {true, false}) {
        SCOPED_TRACE(allowDouble ? "double change" : "single change");
        log.Clear();
        BlockAll();
        // Free from just behind the probe, so the search behind the character finds nothing.
        Lay(1, 2, {{-10, 0.5f, FieldType::Bad}, {0.5f, 20}});
        // With the good piece starting at 0.5 the probe at 0.9 has 19.1 m left. Free would have
        // begun it at -10 and offered the lane behind the character too.
        Lay(0, 2, {{-10, 100}});
        // Placed anew each time, as the first pass has moved the character to the right lane. From
        // x -2.5, column 0, the free column 2 is two changes away.
        Place({-2.5f, 0, 0});
        player->MoveToSafeLane(false, allowDouble);
        if (allowDouble) {
            ExpectAt(Where(), {2.5f, 0, 0});
            EXPECT_FALSE(log.Has("No safe")) << log.All();
        } else {
            ExpectAt(Where(), {-2.5f, 0, 0});
            // The text is matched to the letter: a character standing at y 0 counts as row 1, not
            // row 0.
            EXPECT_TRUE(log.Has("No safe lane found from rowOrig 1 colOrig 0 row 1 col 0 leftOk -1 rightOk -1 upOk -1")) << log.All();
        }
    }
}

TEST_F(SafeLanes, WithNothingAheadTheWarpGoesBackToAFreeSideLaneAndTheLevelCountsBackwards) {
    BlockAll();
    // The probe at 0.9 falls into the bad piece, so the lane is of use only behind the character.
    // The landing at -5 is half a metre inside the free part, which ends at -4.5.
    Lay(1, 0, {{-30, -4.5f}, {-4.5f, 100, FieldType::Bad}});
    Lay(0, 0, {{-30, 100}});
    // Only the difference matters, so the test does not depend on the counter's starting value.
    const std::int32_t before = level->checkPlayerPosDistanceCounter;
    player->MoveToSafeLane(false, false);
    ExpectAt(Where(), {-2.5f, 0, -5});
    EXPECT_EQ(level->checkPlayerPosDistanceCounter - before, -5);
}

TEST_F(SafeLanes, TheWarpHappensOnlyInTheRunningModes) {
    struct Case {
        Brivo::Enums::GameMode mode;
        bool moved;
    };
    for (const Case& c : {Case{Brivo::Enums::GameMode::Default, true}, Case{Brivo::Enums::GameMode::RailSlide, true},
                          Case{Brivo::Enums::GameMode::SuperHero, false}, Case{Brivo::Enums::GameMode::WallRun, false},
                          Case{Brivo::Enums::GameMode::WallRunMidWall, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        BlockAll();
        // The left lane is free in each mode, so a character that stays put does so because of the
        // mode and not for want of a place.
        Free(1, 0, 30);
        Place({0.3f, 0, 0});
        level->CurrentGameMode = c.mode;
        player->MoveToSafeLane(false, false);
        // Where no warp is expected, even the 0.3 m offset has to survive: there is no snapping to
        // the lane either.
        ExpectAt(Where(), c.moved ? glm::vec3(-2.5f, 0, 0) : glm::vec3(0.3f, 0, 0));
    }
    // Back to a mode shown above to warp, with the left lane still free from the last case, so
    // that the height change alone can hold the character.
    level->CurrentGameMode = Brivo::Enums::GameMode::Default;
    runner->LaneHeightChangeInProgress = true;
    Place({0.3f, 0, 0});
    player->MoveToSafeLane(false, false);
    ExpectAt(Where(), {0.3f, 0, 0});
    runner->LaneHeightChangeInProgress = false;
}

// --- putting the character down ---

TEST_F(SafeLanes, AWarpStandsOnTheGroundBelowButNotOnTriggersOrIndestructibleObjects) {
    const int obstacle = Brivo::GameConstant::layer_Obstacle;
    // The tops of the three boxes are at 0, 3 and 4.5, all below the warp's height of 5. The
    // expected height counts from 0, so landing on either of the other two would show.
    Box("Ground", obstacle, {0, -0.5f, 12}, {2.5f, 1, 20});
    engine::SceneObject* block = Box("Wall", obstacle, {0, 2, 12}, {2, 2, 2});
    block->AddComponent<Brivo::LaneObject>()->destroyType = Brivo::LaneObjectDestroyType::Indestructible;
    engine::SceneObject* trigger = Box("Trigger", Brivo::GameConstant::layer_Trigger, {0, 4, 12}, {2, 1, 2});
    trigger->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    // The x of 0.2 comes back unchanged: unlike the safe-lane warp, this one does not pull the
    // character to the lane's centre.
    player->WarpToPos({0.2f, 5, 10}, 1, 1, 100);
    // Top of the ground 0, plus the character's height and half a metre; z half a metre on.
    ExpectAt(Where(), {0.2f, 0.5f + runner->CharacterHeight(), 10.5f});
}

TEST_F(SafeLanes, AWarpOntoAHoleTriesAgainAheadUntilItsSafetyCounterTrips) {
    // Spans z 10 to 14 and x -1 to 1, so the warp to z 10 meets it while the left lane at x -2.5
    // passes beside it.
    engine::SceneObject* hole = Box("Hole", Brivo::GameConstant::layer_Trigger, {0, 0, 12}, {2, 2, 4});
    hole->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    hole->AddComponent<Brivo::LevelTrigger>()->GlobalType = Brivo::Enums::GLOBALTYPE::Hole;
    // The left lane is free past the hole.
    for (int c = 0; c < 3; ++c) Blocked(1, c);
    Lay(1, 0, {{-10, 100}});
    Lay(0, 0, {{-10, 100}});

    player->WarpToPos({0, 5, 10}, 1, 1, 100);
    EXPECT_EQ(log.Count("Tried to warp on top of a hole. This is bad. Need to warp again."), 1) << log.All();
    // The second try starts from z 12, as the message below shows, and the continue spot lies 0.6
    // m ahead of that. 12.6 is still level with the hole, but in the lane next to it.
    ExpectAt(Where(), {-2.5f, 0, 12.6f});

    log.Clear();
    Place({0, 0, 0});
    // The last argument limits the tries. With 1 the same hole uses it up, and the character is
    // left 10 m above the height asked for, at the z of the next try.
    player->WarpToPos({0, 5, 10}, 1, 1, 1);
    EXPECT_TRUE(log.Has("Safety counter tripped. pos (0.00, 5.00, 12.00)")) << log.All();
    ExpectAt(Where(), {0, 15, 12});
}

// --- the continue spot ahead ---

TEST_F(SafeLanes, TheContinueSpotIsTheFirstFreeStretchAheadLeftOnTies) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> free;  // (row, col, free from z) up to 100
        glm::vec3 expected;
    };
    // With all lanes equal the left one wins, the opposite of the long ties in the safe-lane warp.
    // The landing is 0.6 m past the start of the search or of the free stretch: free from 30 gives
    // 30.6.
    for (const Case& c : {
             Case{"all lanes free: the left", {{1, 0, -10}, {1, 1, -10}, {1, 2, -10}}, {-2.5f, 0, 0.6f}},
             Case{"the right lane from 30 m", {{1, 2, 30}}, {2.5f, 0, 30.6f}},
             Case{"on top of a long solid obstacle", {{2, 1, -10}}, {0, 0, 0.6f}},
         }) {
        SCOPED_TRACE(c.what);
        BlockAll();
        for (const glm::vec3& f : c.free) {
            const int row = static_cast<int>(f.x);
            const int col = static_cast<int>(f.y);
            // A start later than -10 needs a bad piece in front of it. At -10 that piece would
            // have no length, so the cell is laid as one good slice.
            if (f.z > -10) Lay(row, col, {{-10, f.z, FieldType::Bad}, {f.z, 100}});
            else Lay(row, col, {{-10, 100}});
            // Row 2 gets no free ground beneath: the blocked cells under it are the solid obstacle
            // the character is to stand on.
            if (row == 1) Lay(0, col, {{-10, 100}});
        }
        Place({0, 0, 0});
        log.Clear();
        player->MoveToSafeContinueSpot(100);
        ExpectAt(Where(), c.expected);
        EXPECT_FALSE(log.Has("No safe")) << log.All();
    }
}

TEST_F(SafeLanes, ATriggerOnTheWayMovesTheContinueSpotBeforeIt) {
    BlockAll();
    Lay(1, 1, {{-10, 30, FieldType::Bad}, {30, 100}});
    Lay(0, 1, {{-10, 100}});
    // At z 16 the middle lane is still bad and the left one blocked, while this lane has 24 m left
    // up to 40.
    Lay(1, 2, {{-10, 10, FieldType::Bad}, {10, 40}});
    engine::SceneObject* trigger = Box("Trigger", Brivo::GameConstant::layer_Trigger, {0, 5, 21}, {2, 10, 2});
    trigger->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    player->MoveToSafeContinueSpot(100);
    // The trigger begins at 20: the spot is 4 m before it, in the freest lane there.
    ExpectAt(Where(), {2.5f, 0, 16});
}

TEST_F(SafeLanes, ASpotBeyondTheBuiltTrackIsTakenBackToItsEnd) {
    BlockAll();
    Lay(1, 2, {{200, 300}});
    Lay(0, 2, {{200, 300}});
    // The free ground runs on to 300, so it is the track's end that pulls the spot back, not the
    // grid.
    level->zPosForNextBlock = 250;
    Place({0, 0, 300});
    const std::int32_t before = level->checkPlayerPosDistanceCounter;
    player->MoveToSafeContinueSpot(100);
    EXPECT_TRUE(log.Has("Warping player backwards from 300 to 250")) << log.All();
    ExpectAt(Where(), {2.5f, 0, 250.6f});
    // From 300 to 250.6 is -49.4 m, and the counter takes whole metres with the fraction dropped.
    EXPECT_EQ(level->checkPlayerPosDistanceCounter - before, -49);
}

TEST_F(SafeLanes, WithoutAnySpotTheCharacterIsLiftedOverItsOwnCell) {
    BlockAll();
    Place({2.5f, 0, 7});
    player->MoveToSafeContinueSpot(100);
    // The message names the lifted height, 8 m. With no collider to stand on the character comes
    // down again, so the position checked next has y 0.
    EXPECT_TRUE(log.Has("No safe continue spot found. Warping from (2.50, 0.00, 7.00) to (2.50, 8.00, 7.00)")) << log.All();
    ExpectAt(Where(), {2.5f, 0, 7});
    log.Clear();
    runner->LaneHeightChangeInProgress = true;
    // The call is refused with a message while the lane height changes. The message is all that is
    // checked here.
    player->MoveToSafeContinueSpot(100);
    EXPECT_TRUE(log.Has("MoveToSafeContinueSpot bad call. Lane height change ongoing"));
    runner->LaneHeightChangeInProgress = false;
}

// --- the grid readers ---

TEST_F(SafeLanes, SliceDistanceIsWhatIsLeftInTheSliceHoldingAPositionWhateverItsType) {
    Lay(1, 1, {{0, 10}, {10, 30, FieldType::Bad, ForceChange::Trigger}});
    struct Case {
        int row, col;
        float z;
        float distance;
        FieldType type;
        ForceChange kind;
    };
    // In the slice from 10 to 30, z 15 leaves 15 m; in the one from 0 to 10, z 4 leaves 6 m. Past
    // the end the distance is minus infinity, yet type and force change still come from the open
    // slice. Before the first slice, or with a row or column outside the grid, they are Bad and
    // None.
    for (const Case& c : {
             Case{1, 1, 15, 15, FieldType::Bad, ForceChange::Trigger},
             Case{1, 1, 4, 6, FieldType::Good, ForceChange::None},
             Case{1, 1, 40, -kInf, FieldType::Bad, ForceChange::Trigger},  // past the open slice's end
             Case{1, 1, -1, -kInf, FieldType::Bad, ForceChange::None},     // before the first slice
             Case{5, 1, 4, -kInf, FieldType::Bad, ForceChange::None},
             Case{1, 3, 4, -kInf, FieldType::Bad, ForceChange::None},
         }) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col << " z " << c.z);
        // Great and Up are expected by no case, so an output the call fails to write is noticed.
        FieldType type = FieldType::Great;
        ForceChange kind = ForceChange::Up;
        EXPECT_FLOAT_EQ(player->GetSliceDistanceLeft(c.row, c.col, c.z, type, kind), c.distance);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(kind, c.kind);
    }
    struct Best {
        std::vector<float> values;
        int index;
        float value;
    };
    // The first of equal values wins, and a list of negatives still has a best, -1 at index 0. An
    // empty list gives index -1, so a caller has to check the index before using it.
    for (const Best& b : {Best{{3, 7, 7}, 1, 7}, Best{{5, 5, 5}, 0, 5}, Best{{-1, -3, -2}, 0, -1}, Best{{}, -1, -kInf}}) {
        float value = 0;
        EXPECT_EQ(MainCharacterController::GetBestIndex(b.values, value), b.index);
        EXPECT_FLOAT_EQ(value, b.value);
    }
}

// --- the autopilot's advice ---

TEST_F(SafeLanes, LaneAdviceTakesTheFreestLaneOrSaysWhetherToJumpOrSlide) {
    struct Case {
        const char* what;
        float left, cur, right, up;  // free metres; below 0 = blocked
        const char* ahead;           // "", "H1", "hole", "ramp": what lies 3 m ahead in the lane
        SafeLane expected;
    };
    // A lane has to be strictly freer than the others to be chosen. With 10 m everywhere the
    // answer stays Middle and asks for a slide, just as it does when the lane is blocked and the
    // row above is free.
    for (const Case& c : {
             Case{"left freest", 10, 5, 3, -1, "", SafeLane(LANE::Left, false, false, false)},
             Case{"right freest", 3, 5, 10, -1, "", SafeLane(LANE::Right, false, false, false)},
             Case{"own lane freest", 3, 10, 5, -1, "", SafeLane(LANE::Middle, false, false, false)},
             Case{"ties are no answer", 10, 10, 10, 10, "", SafeLane(LANE::Middle, false, true, false)},
             Case{"blocked, nothing above: jump", -1, -1, -1, -1, "", SafeLane(LANE::Middle, true, false, false)},
             Case{"blocked, free above: slide", -1, -1, -1, 10, "", SafeLane(LANE::Middle, false, true, false)},
             Case{"a low obstacle is jumped", -1, -1, -1, 10, "H1", SafeLane(LANE::Middle, true, false, false)},
             Case{"a hole is slid through", -1, -1, -1, -1, "hole", SafeLane(LANE::Middle, false, true, false)},
             Case{"a ramp ahead is the way on", 10, -1, 5, -1, "ramp", SafeLane(LANE::Middle, false, false, false)},
         }) {
        SCOPED_TRACE(c.what);
        BlockAll();
        // In column order, so that the index is the grid's column. A value that is not above 0
        // leaves the cell as BlockAll made it.
        const float values[] = {c.left, c.cur, c.right};
        for (int col = 0; col < 3; ++col)
            if (values[col] > 0) Free(1, col, values[col]);
        if (c.up > 0) Free(2, 1, c.up);
        engine::SceneObject* ahead = nullptr;
        const std::string kind = c.ahead;
        if (!kind.empty()) {
            // The ramp is told by its layer alone. The low obstacle and the hole share the
            // obstacle layer and differ in the fields set on their LaneObject.
            const int layer = kind == "ramp" ? Brivo::GameConstant::layer_Ramp : Brivo::GameConstant::layer_Obstacle;
            ahead = Box(kind, layer, {0, 1, 4}, {2, 2, 2});
            auto* object = ahead->AddComponent<Brivo::LaneObject>();
            if (kind == "H1") object->ObjectType = Brivo::Enums::LaneObjectType::Obstacle_H1;
            if (kind == "hole") object->HoleSize = Brivo::HOLESIZE::OneLayer;
        }
        const SafeLane got = player->GetSafestLane(player->transform(), LANE::Middle, 5);
        EXPECT_EQ(got.lane, c.expected.lane);
        EXPECT_EQ(got.needToJump, c.expected.needToJump);
        EXPECT_EQ(got.needToSlide, c.expected.needToSlide);
        EXPECT_EQ(got.isBad, c.expected.isBad);
        // Removed at once, as the box would otherwise still stand ahead of the character in the
        // next case.
        if (ahead) engine::SceneObject::DestroyImmediate(ahead);
    }
}

TEST_F(SafeLanes, FromAnOuterLaneAFreeOwnLaneKeepsTheCharacterThere) {
    BlockAll();
    Free(1, 0, 5);
    // Much freer than the own lane, 30 m against 5, so the answer Left cannot come from comparing
    // lengths.
    Free(1, 1, 30);
    Place({-2.5f, 0, 0});
    // The lanes beside are measured relative to the character, the answer names lanes absolutely:
    // from the left lane the free own lane is Left (not Middle), and the freer middle lane is not
    // offered, as "Right" would be two lanes over.
    const SafeLane got = player->GetSafestLane(player->transform(), LANE::Left, 5);
    EXPECT_EQ(got.lane, LANE::Left);
    EXPECT_FALSE(got.needToJump || got.needToSlide);
}

// --- collectables ahead ---

TEST_F(SafeLanes, CollectablesAheadAreListedOnceInAllLanesWithinRange) {
    const int layer = Brivo::GameConstant::layer_Collectable;
    // Asked before anything is laid: no collectables means an empty list.
    EXPECT_TRUE(player->GetCollectablesInFront(30).empty());
    // Returns the LaneObject rather than the box, as that is what the search lists and what the
    // checks below compare by address.
    auto collectable = [&](const std::string& name, glm::vec3 at) {
        engine::SceneObject* o = Box(name, layer, at, {1, 1, 1});
        o->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
        return o->AddComponent<Brivo::LaneObject>();
    };
    Brivo::LaneObject* near = collectable("near", {-2.5f, 1, 10});
    Brivo::LaneObject* twice = collectable("twice", {2.5f, 1, 20});
    // The child has a collider but no LaneObject of its own. It hangs 1.5 m further on, at z 21.5,
    // so both colliders are within range and lead to the same LaneObject.
    engine::SceneObject* second = engine::SceneObject::Create("second collider");
    second->setLayer(layer);
    second->transform()->SetParent(twice->transform(), false);
    second->transform()->setLocalPosition({0, 0, 1.5f});
    second->AddComponent<engine::BoxCollider>()->setIsTrigger(true);
    // This one and the next are not kept: the count of two below already fails if either is
    // listed.
    collectable("far behind", {0, 1, -20});
    collectable("beyond reach", {0, 1, 100});
    const std::vector<Brivo::LaneObject*> found = player->GetCollectablesInFront(30);
    // The count rules out duplicates and strays, and the two searches then name the members. The
    // order of the list is left open.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), near), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), twice), found.end());
}

}  // namespace
}  // namespace facadetest
