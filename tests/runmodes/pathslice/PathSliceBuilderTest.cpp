// The look-ahead grid over a fixture block: what each cell's rays make of obstacles, ramps and
// triggers, how far the good ground reaches, the tick schedule, and the ring's bounds and search.
#include <cmath>
#include <limits>

#include "runner/MainCharacterController.h"
#include "tests/runmodes/pathslice/GridRig.h"

namespace gridtest {
namespace {

using Brivo::MainCharacterController;
constexpr FieldType G = FieldType::Good;
constexpr FieldType B = FieldType::Bad;
constexpr ForceChange None = ForceChange::None;
constexpr ForceChange Up = ForceChange::Up;
constexpr ForceChange Trig = ForceChange::Trigger;

// A low obstacle in the middle, a ramp on the left, a tall 30 m block on the right that crosses the
// end of the first ray.
class FixtureBlock : public GridRig {
protected:
    void SetUp() override {
        GridRig::SetUp();
        Obstacle(0, 30, 34, 1);
        Box("Ramp", Brivo::GameConstant::layer_Ramp, -1, 95, 103, 0.5f, 0.25f);
        Obstacle(1, 40, 70, 4.5f);
        BuildAll();
    }
};

TEST_F(FixtureBlock, CellsCutTheirLaneIntoGoodAndBadSlicesUpToTheFarLimit) {
    ExpectPieces(0, 1, {{0, 30, G, None}, {30, 34, B, None}, {34, 160, G, None}});
    // The low obstacle is below the second row's ray.
    ExpectPieces(1, 1, {{0, 160, G, None}});
    // A ramp blocks 2 x 1.41 x its smallest size, and closes the road before it with kind Up.
    ExpectPieces(0, 0, {{0, 95, G, Up}, {95, 96.41f, B, Up}, {96.41f, 160, G, None}});
    // Reaching past the first ray's end, the block is grown to its exit; the next ray starts inside
    // it and sees nothing, so the free road starts exactly at the exit.
    for (int row : {0, 1}) ExpectPieces(row, 2, {{0, 40, G, None}, {40, 70, B, None}, {70, 160, G, None}});
    ExpectPieces(2, 2, {{0, 160, G, None}});
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(FixtureBlock, SafeDistanceIsTheGoodGroundLeftInTheCellAndBeneathIt) {
    struct Case {
        int row, col;
        float z;
        bool below;
        float expected;
        const char* what;
    };
    for (const Case& c : {
             Case{0, 1, 10, true, 20, "good ground up to the obstacle"},
             Case{0, 1, 32, true, -1, "inside the obstacle"},
             Case{1, 1, 10, true, 20, "the row above is only as free as the ground beneath"},
             Case{1, 1, 10, false, 150, "without the ground beneath"},
             Case{1, 1, 32, true, 0, "over blocked ground"},
             Case{1, 0, 96, true, 0, "over the ramp"},
             Case{2, 2, 50, true, 0, "a layer up, still over the block's ground"},
             Case{2, 2, 50, false, 110, "a layer up on its own"},
             Case{3, 2, 50, true, 110, "the third row does not look at the ground"},
             Case{0, 1, 160, true, 0, "at the far end"},
             Case{0, 1, 170, true, -1, "beyond the built road"},
             Case{0, 1, -5, true, -1, "before the oldest slice"},
             Case{5, 1, 10, true, -1, "row out of range"},
             Case{-1, 1, 10, true, -1, "row out of range"},
             Case{1, 3, 10, true, -1, "column out of range"},
             Case{1, -1, 10, true, -1, "column out of range"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(MainCharacterController::LaneSafeDistanceLeft(c.row, c.col, c.z, c.below, 0), c.expected)
            << "row " << c.row << " col " << c.col << " z " << c.z;
    }
}

TEST_F(GridRig, TriggersBlockTheirLengthUnlessTheGridIgnoresThem) {
    Trigger(0, 20, 22, true);
    Trigger(0, 60, 62, false);
    BuildAll();
    ExpectPieces(0, 1, {{0, 60, G, Trig}, {60, 62, B, Trig}, {62, 160, G, None}});
    // Good ground that ends at a trigger counts as at least the given minimum.
    EXPECT_FLOAT_EQ(MainCharacterController::LaneSafeDistanceLeft(0, 1, 59.5f, true, 0), 0.5f);
    EXPECT_FLOAT_EQ(MainCharacterController::LaneSafeDistanceLeft(0, 1, 59.5f, true, 5), 5);
    EXPECT_FLOAT_EQ(MainCharacterController::LaneSafeDistanceLeft(0, 1, 10, true, 5), 50);
}

TEST_F(GridRig, CloseObstaclesMergeIntoOneBadSliceWithinTheMinimumSpace) {
    struct Case {
        float minSpace;
        std::vector<Piece> expected;
    };
    for (const Case& c : {
             Case{2, {{0, 30, G, None}, {30, 35, B, Trig}, {35, 160, G, None}}},
             // The good slice between takes the kind of the obstacle that closes it.
             Case{0.5f, {{0, 30, G, None}, {30, 32, B, Trig}, {32, 33, G, Trig}, {33, 35, B, Trig}, {35, 160, G, None}}},
         }) {
        SCOPED_TRACE(testing::Message() << "min space " << c.minSpace);
        ClearTrack();
        Obstacle(0, 30, 32, 1);
        Trigger(0, 33, 35, false);
        builder->MinSpaceForGoodSlice = c.minSpace;
        BuildAll();
        ExpectPieces(0, 1, c.expected);
    }
}

TEST_F(GridRig, ObstaclesLongerThanARayStayOneBadSliceUpToTheirExit) {
    struct Case {
        float z0, z1;
    };
    // Crossing one ray end; spanning a whole ray, so that a ray starts and ends inside it.
    for (const Case& c : {Case{40, 70}, Case{40, 110}}) {
        SCOPED_TRACE(testing::Message() << "obstacle " << c.z0 << ".." << c.z1);
        ClearTrack();
        Obstacle(0, c.z0, c.z1, 1);
        BuildAll();
        ExpectPieces(0, 1, {{0, c.z0, G, None}, {c.z0, c.z1, B, None}, {c.z1, 160, G, None}});
        EXPECT_FLOAT_EQ(MainCharacterController::LaneSafeDistanceLeft(0, 1, c.z1 + 1, true, 0), 160 - c.z1 - 1);
    }
}

TEST_F(GridRig, TicksWaitOnTheFirstCellUntilItCanCastThenVisitOneCellEach) {
    // 45 - 40 leaves 5 m before the far limit: nothing is cast and the cursor stays.
    level->zPosFarActivated = 45;
    for (int i = 0; i < 10; ++i) builder->Advance(1.0f / 30, 1);
    EXPECT_EQ(builder->CurrentRow, 0);
    EXPECT_EQ(builder->CurrentCol, 0);
    EXPECT_EQ(builder->somethingDone, 0);
    EXPECT_FLOAT_EQ(builder->Cell(0, 0).CurrentPos.z, 0);

    level->zPosFarActivated = 200;
    builder->FollowTargetZOverride = 12;
    builder->Advance(1.0f / 30, 1);
    EXPECT_FLOAT_EQ(builder->Cell(0, 0).CurrentPos.z, 50);
    EXPECT_EQ(builder->CurrentRow, 1);
    // The near limit moves only when a sweep of all 15 cells is complete.
    for (int i = 1; i < 14; ++i) builder->Advance(1.0f / 30, 1);
    EXPECT_FLOAT_EQ(builder->LimitNearZ, 0);
    builder->Advance(1.0f / 30, 1);
    EXPECT_FLOAT_EQ(builder->LimitNearZ, 12);
    EXPECT_EQ(builder->CurrentRow, 0);
    EXPECT_EQ(builder->CurrentCol, 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(builder->Cell(r, c).CurrentPos.z, 50) << r << "," << c;
}

TEST_F(GridRig, TicksRunThirtyTimesASecondAndFasterWithTheRunSpeed) {
    struct Case {
        float multiplier;
        int ticksPerFrame;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{0.5f, 1}, Case{0, 1}, Case{-3, 1}}) {
        SCOPED_TRACE(testing::Message() << "speed multiplier " << c.multiplier);
        builder->ResetToNewYHeight(0);
        builder->DeltaTimeAccumulated = 0;
        builder->Advance(1.0f / 30, c.multiplier);
        EXPECT_EQ(builder->CurrentRow + 5 * builder->CurrentCol, c.ticksPerFrame);
    }
}

TEST_F(GridRig, AGivenDelayHoldsTheTicksAndInfinityPausesThem) {
    builder->DelaySeconds = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 30; ++i) builder->Advance(1.0f / 30, 1);
    EXPECT_EQ(builder->CurrentRow, 0);
    EXPECT_EQ(builder->somethingDone, 0);
    builder->DelaySeconds = 0.05f;
    builder->Advance(1.0f / 30, 1);
    builder->Advance(1.0f / 30, 1);
    EXPECT_EQ(builder->somethingDone, 0);
    builder->Advance(1.0f / 30, 1);
    EXPECT_EQ(builder->CurrentRow, 1);
}

TEST_F(GridRig, ARowWithoutGroundSlicesBeneathRefusesToCastAndSaysSoTwice) {
    ASSERT_EQ(builder->TryStep(0, 0), 1);
    Brivo::LaneSlices& upper = builder->Cell(1, 0);
    upper.CurrentPos.z = -20;
    upper.NearZ = -20;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(builder->TryStep(1, 0), 0);
    EXPECT_EQ(log.Count("PathSliceBuilder - No slice below. posZ -20 posY 0.0 row 1 col 0"), 2) << log.All();
    // A reset allows the message again.
    builder->ResetToNewYHeight(0);
    EXPECT_EQ(builder->noSliceBelowErrorPrinted, 0);
}

// Slices of 10 m each from z 0, alternating good and bad, made by hand.
class Ring : public GridRig {
protected:
    Brivo::LaneSlices& Fill(int closed) {
        Brivo::LaneSlices& cell = builder->Cell(0, 0);
        cell.NearZ = 0;
        cell.Init(0, 0, G, Brivo::PathSliceGroundType::Grounded);
        for (int k = 1; k <= closed; ++k) cell.EndSlice(k % 2 ? B : G, 10.0f * k, None, *builder);
        return cell;
    }
};

TEST_F(Ring, FindSliceGivesTheLastSliceStartingAtOrBeforeAPosition) {
    struct Case {
        int closed;
        float z;
        int expected;
        const char* what;
    };
    builder->LimitNearZ = -std::numeric_limits<float>::infinity();
    for (const Case& c : {
             Case{5, -1, -1, "walk: before the oldest"},
             Case{5, 0, 0, "walk: at the oldest start"},
             Case{5, 9.9f, 0, "walk: inside the oldest"},
             Case{5, 10, 1, "walk: at a start"},
             Case{5, 55, 5, "walk: in the open slice"},
             Case{5, 500, 5, "walk: beyond the open slice"},
             Case{20, -1, 0, "bisection: before the oldest gives the oldest"},
             Case{20, 10, 1, "bisection: at a start"},
             Case{20, 105, 10, "bisection: inside"},
             Case{20, 200, 20, "bisection: the open slice"},
             // 61 starts 0..600, the ring keeps the last 50 (110..600) in slots wrapped past 49.
             Case{60, 115, 11, "wrapped: the oldest"},
             Case{60, 355, 35, "wrapped: the middle"},
             Case{60, 600, 10, "wrapped: the open slice"},
             Case{60, 50, 11, "wrapped: before the oldest"},
         }) {
        SCOPED_TRACE(c.what);
        const Brivo::LaneSlices& cell = Fill(c.closed);
        EXPECT_EQ(cell.FindSlice(c.z), c.expected) << "z " << c.z;
    }
}

TEST_F(Ring, SlicesBehindTheNearLimitAreDroppedKeepingTwoAndAFullRingOverwritesItsOldest) {
    struct Case {
        float nearLimit;
        int closed;
        int count;
        float oldestStart;
    };
    for (const Case& c : {
             Case{-std::numeric_limits<float>::infinity(), 6, 7, 0},
             Case{25, 6, 5, 20},       // [0,10] and [10,20] end before 25
             Case{1000, 6, 3, 40},     // all behind: two kept beside the open one
             Case{-std::numeric_limits<float>::infinity(), 60, 50, 110},
         }) {
        SCOPED_TRACE(testing::Message() << "near " << c.nearLimit << " closed " << c.closed);
        builder->LimitNearZ = c.nearLimit;
        const Brivo::LaneSlices& cell = Fill(c.closed);
        EXPECT_EQ(cell.CountSlices, c.count);
        EXPECT_FLOAT_EQ(cell.Slices[static_cast<std::size_t>(cell.FirstSliceIndex())].MyStartPosZ, c.oldestStart);
        EXPECT_FLOAT_EQ(cell.Open().MyStartPosZ, 10.0f * c.closed);
    }
}

TEST_F(GridRig, CellsOfWorldPositionsAndPositionsOfCells) {
    struct CellCase {
        float ground, x, y;
        int row, col;
    };
    for (const CellCase& c : {
             CellCase{0, 0, 0.66f, 1, 1},     // a character on the ground, lifted 0.66 m
             CellCase{0, -1.3f, 0.2f, 0, 0},
             CellCase{0, 1.25f, 5.66f, 2, 1}, // on a layer-high block; the lane edge is still middle
             CellCase{0, 1.3f, 12, 4, 2},
             CellCase{0, 0, 100, 1, 1},       // above every row
             CellCase{5, 0, 5.66f, 1, 1},     // the rows follow the ground
         }) {
        SCOPED_TRACE(testing::Message() << "ground " << c.ground << " at (" << c.x << ", " << c.y << ")");
        level->SetGroundYPos(c.ground);
        int row = -1;
        int col = -1;
        builder->GetRowColFromWorldPos(c.x, c.y, 0, row, col);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
    }
    struct PosCase {
        float ground;
        int row, col;
        glm::vec3 expected;
    };
    for (const PosCase& c : {
             PosCase{0, 0, 0, {-2.5f, 5, 7}},
             PosCase{0, 1, 1, {0, 5, 7}},
             PosCase{0, 2, 2, {2.5f, 5, 7}},
             PosCase{0, 3, 1, {0, 10, 7}},
             PosCase{0, 4, 1, {0, 15, 7}},
             PosCase{5, 1, 1, {0, 10, 7}},
         }) {
        SCOPED_TRACE(testing::Message() << "ground " << c.ground << " row " << c.row << " col " << c.col);
        level->SetGroundYPos(c.ground);
        const glm::vec3 p = PathSliceBuilder::WorldPositionFromRowCol(c.row, c.col, 7);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
    }
}

}  // namespace
}  // namespace gridtest
