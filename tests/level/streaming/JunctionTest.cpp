// Junctions on the streamed track, on the fixed clock: laying one with its side route, the player
// turning into it at 20 m/s (the world turned about the pivot, the route taken kept as straight track
// and the rest disabled, the track laid on along the new heading), a junction passed without
// turning, a turn whose blocks never finish, and the road ahead at top speed up to a junction with
// no way straight on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "level/streaming/JunctionRotation.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "tests/level/streaming/SiteRig.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::BlockPromise;
using Brivo::LevelManager;
using Brivo::MovementDirection;
using Brivo::ObjectStatus;
using Brivo::Enums::GLOBALTYPE;
using leveltest::BlockType;
using leveltest::MakeSite;
using leveltest::Site;
using leveltest::SiteRig;
using Check = Brivo::JobQueueJobs::LevelController_CheckChangeSite;

constexpr float kSpeed = 20.0f;
// Length of one rig frame in seconds; the tests multiply frame counts by it to compare them with
// turn times.
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int32_t kRightJunction = 110;
constexpr std::int32_t kLeftJunction = 112;
constexpr std::int32_t kEntranceToB = 111;
constexpr std::int32_t kBothWaysJunction = 113;  // no way straight on

// Site A with a right and a left junction to B and a forced entrance to B (the route's way in);
// site B of plain blocks. The offset is the authored one, sideways and forward differing.
std::vector<std::shared_ptr<Brivo::SiteTemplate>> Sites(glm::vec3 offset) {
    // Each row gives identifier, type, length in pieces of 6 m and, for blocks that lead
    // elsewhere, the destination site. A junction of 4 pieces is 24 m long, so a route starting 21
    // m in begins within the junction block.
    auto a = MakeSite(Site::MiniScene_MiniTown,
                      {{101, BlockType::StartingBlock, 3},
                       {102, BlockType::Default, 4},
                       {103, BlockType::Default, 5},
                       {104, BlockType::Corridor, 3},
                       {kRightJunction, BlockType::Junction_Right, 4, Site::MiniScene_SweetTown},
                       {kEntranceToB, BlockType::SiteEntrance, 2, Site::MiniScene_SweetTown},
                       {kLeftJunction, BlockType::Junction_Left, 4, Site::MiniScene_SweetTown},
                       {kBothWaysJunction, BlockType::Junction_LeftAndRight, 4, Site::MiniScene_SweetTown, Site::MiniScene_SweetTown}},
                      offset);
    auto b = MakeSite(Site::MiniScene_SweetTown,
                      {{201, BlockType::StartingBlock, 3}, {202, BlockType::Default, 4}, {203, BlockType::Default, 6}}, offset);
    return {a, b};
}

// Finds a transition block by identifier and fetches it through the site's reference numbers.
// Transition blocks use negative references shifted by one, since index 0 could not be told from
// reference 0: index 0 becomes -1 and index 3 becomes -4. An identifier that is not among them
// gives null.
std::shared_ptr<Brivo::BlockGroupSO::BlockTemplate> Transition(const Brivo::SiteTemplate& site, std::int32_t id) {
    for (std::size_t i = 0; i < site.TransitionBlocks->Blocks.size(); ++i)
        if (static_cast<std::int32_t>(site.TransitionBlocks->Blocks[i].BlockIdentifier) == id)
            return site.GetBlockByReference(-(static_cast<std::int32_t>(i) + 1));
    return nullptr;
}

// Returns the first block that carries a junction, or null. That is unambiguous only while a
// single junction is on the track, which holds for the tests here because each lays one.
std::shared_ptr<BlockPromise> FindJunction(const LevelManager& level) {
    for (const auto& p : level.ActiveBlocks)
        if (p->MyJunction) return p;
    return nullptr;
}

std::int32_t Id(const BlockPromise& p) { return static_cast<std::int32_t>(p.Template->BlockIdentifier); }

class Junction : public ::testing::Test {
protected:
    testing_support::LogCapture log;

    // Starts, runs 100 m and lays the junction `id` of site A; returns it.
    std::shared_ptr<BlockPromise> LayJunction(SiteRig& rig, std::int32_t id) {
        // EXPECT instead of ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns one. A failed start is recorded and the callers' check
        // for a null junction ends the test.
        EXPECT_TRUE(rig.stream.Start()) << log.All();
        rig.stream.DriveTo(100);
        LevelManager& level = rig.level();
        // The junction is requested directly instead of waiting for the generator to choose one,
        // so its type and moment are the same in each run.
        Check::showJunction(*level.MyJobQueue, 2, Transition(*level.CurrentSiteTemplate, id), true);
        return FindJunction(level);
    }

    // Runs into the junction block and turns; the frames the turn took, -1 when it did not end.
    int EnterAndTurn(SiteRig& rig, const std::shared_ptr<BlockPromise>& j, GLOBALTYPE direction) {
        // One piece into the block, the same point at which the top-speed test enters its
        // junction.
        rig.stream.DriveTo(j->Position.z + 6);
        rig.level().JunctionEntered(direction, j, Site::MiniScene_SweetTown);
        int frames = 0;
        // The frames pass without driving the player, so any movement comes from the turn. 600
        // frames are 10 s, far above the longest expected turn of 0.6 s.
        for (; frames < 600 && rig.level().RotatingWithJunction; ++frames) rig.stream.Frame(false);
        // Callers require a result above 0, which rejects both a turn that never ended (-1) and
        // one that was over before the first frame (0).
        return rig.level().RotatingWithJunction ? -1 : frames;
    }
};

TEST_F(Junction, AOneSidedJunctionLaysALeadInItsRouteIntoTheOtherSiteAndTheStraightTrackOn) {
    SiteRig rig(11, Sites({7.5f, 0, 21}), kSpeed);
    const auto j = LayJunction(rig, kRightJunction);
    ASSERT_TRUE(j) << log.All();
    LevelManager& level = rig.level();
    const auto at = std::find(level.ActiveBlocks.begin(), level.ActiveBlocks.end(), j);
    // The lead-in is read from the entry before the junction, so the junction must not be the
    // first block.
    ASSERT_NE(at, level.ActiveBlocks.begin());
    EXPECT_EQ(Id(**(at - 1)), 101) << "a lead-in starting block";
    EXPECT_EQ((*(at - 1))->criticalOrder, 1);
    EXPECT_EQ(j->MyJunction->AlternativeRouteStatus(MovementDirection::Right), ObjectStatus::Active);
    // The 21 is the forward part of the offset given to Sites; the sideways part, 7.5, shows up in
    // x below.
    EXPECT_FLOAT_EQ(j->MyJunction->AlternativeRouteStartZPos(MovementDirection::Right), j->Position.z + 21);

    float route = 0, straight = 0;
    std::vector<std::int32_t> routeIds;
    for (auto it = at + 1; it != level.ActiveBlocks.end(); ++it) {
        const BlockPromise& p = **it;
        SCOPED_TRACE(testing::Message() << "block " << Id(p) << " at " << p.Position.z);
        // A live junction root marks a block as part of the side route; blocks without one belong
        // to the straight track. Both kinds follow the junction in the same list, so each length
        // is summed separately.
        if (!p.MyJunctionRoot.expired()) {
            EXPECT_EQ(p.MyJunctionRoot.lock(), j);
            EXPECT_FLOAT_EQ(p.RotationY, 90);
            EXPECT_FLOAT_EQ(p.Position.z, j->Position.z + 21) << "the route runs sideways at its start z";
            // The running length is added only after this check. With 12 m for the entrance and 18
            // m for the starting block, the first three route blocks start at x = 7.5, 19.5 and
            // 37.5.
            EXPECT_FLOAT_EQ(p.Position.x, 7.5f + route) << "each route block starts where the last ended";
            route += p.Template->Length();
            routeIds.push_back(Id(p));
        } else {
            EXPECT_FLOAT_EQ(p.RotationY, 0);
            straight += p.Template->Length();
        }
    }
    ASSERT_GE(routeIds.size(), 3u);
    EXPECT_EQ(routeIds[0], kEntranceToB) << "the route enters the other site first";
    EXPECT_EQ(routeIds[1], 201) << "then that site's starting block";
    // The 12 m of the entrance block are taken off, so the look-ahead has to be filled by the
    // blocks of the other site alone.
    EXPECT_GE(route - 12, Check::kFillDistance) << "the route is filled to the look-ahead";
    // The junction block runs straight as well, so its own length counts towards the straight
    // track.
    EXPECT_GE(straight + j->Template->Length(), Check::kFillDistance) << "and so is the straight track";
    EXPECT_FALSE(log.Has("activating too many blocks")) << log.All();
}

TEST_F(Junction, TurningRightAtTwentyMetresASecondTurnsTheWorldKeepsTheRouteAndLaysOnAlongIt) {
    SiteRig rig(12, Sites({7.5f, 0, 21}), kSpeed);
    const auto j = LayJunction(rig, kRightJunction);
    ASSERT_TRUE(j) << log.All();
    LevelManager& level = rig.level();
    // Both groups are collected before the turn, because it turns the route into main track and
    // the two could not be told apart afterwards.
    std::vector<std::shared_ptr<BlockPromise>> straightOn, route;
    for (const auto& p : level.ActiveBlocks) {
        if (p->Position.z > j->Position.z && p->MyJunctionRoot.expired()) straightOn.push_back(p);
        // The junction is excluded by identity, so a root set on the junction itself cannot make
        // it count as a route block.
        if (!p->MyJunctionRoot.expired() && p != j) route.push_back(p);
    }
    ASSERT_FALSE(straightOn.empty());
    ASSERT_FALSE(route.empty());
    float routeLength = 0;
    for (const auto& p : route) routeLength += p->Template->Length();
    // Copied before the turn so that the later checks compare with a fixed value, whatever happens
    // to the junction's own position.
    const float jz = j->Position.z;

    const int frames = EnterAndTurn(rig, j, GLOBALTYPE::Junction_Right);
    ASSERT_GT(frames, 0) << log.All();
    // O.x / speed = 7.5 / 20 s, then the clean-up; the turn itself is frame-stepped.
    EXPECT_GE(frames * kFrame, 0.375f - kFrame);
    // 0.375 s is 22.5 frames. With one frame of slack below and four above for the clean-up, 22 to
    // 26 frames pass.
    EXPECT_LE(frames * kFrame, 0.375f + 4 * kFrame);
    EXPECT_EQ(rig.runner->calls.front(), "stop");
    // Searched for instead of compared by index, since only the first and the last call have a
    // fixed place in the list.
    EXPECT_NE(std::find(rig.runner->calls.begin(), rig.runner->calls.end(), "warp 1"), rig.runner->calls.end());
    EXPECT_EQ(rig.runner->calls.back(), "running") << "the player continues";
    EXPECT_EQ(level.CurrentSite(), Site::MiniScene_SweetTown) << "the route taken leads there";
    // Entering a junction sets the hold to plus infinity, and minus infinity is the released
    // state. Left on hold, generation would stop and the track would run out later.
    EXPECT_EQ(level.BlockGenerationOnHoldUntil(), -std::numeric_limits<float>::infinity());

    // The world turned by -90 degrees about the pivot level with the junction's start.
    const engine::Transform& jt = *j->roadBlock->transform();
    // Turning forward (0, 0, 1) by -90 degrees about the vertical axis gives (-1, 0, 0).
    EXPECT_NEAR(jt.forward().x, -1, 1e-4f);
    // Seen from a pivot 7.5 m to the right, the junction's start lies at x = -7.5. The turn moves
    // that offset from x to z, which leaves the start at the pivot's own x.
    EXPECT_NEAR(jt.position().x, 7.5f, 1e-3f);
    for (const auto& p : straightOn) {
        SCOPED_TRACE(testing::Message() << "straight block " << Id(*p));
        const Brivo::RoadBlock& b = *p->roadBlock;
        EXPECT_FALSE(b.gameObject()->activeSelf());
        EXPECT_EQ(b.MyStatus, ObjectStatus::ToBeDestoyed) << "of the site left";
        // A straight block's distance ahead turns into sideways distance, and its 7.5 m beside the
        // pivot turns into 7.5 m backwards. So even the farthest one ends up behind the junction's
        // start.
        EXPECT_LT(b.transform()->position().z, jz) << "now behind the junction";
    }
    // The route runs on along +z from the junction's start, straight, as main track.
    float z = jz;
    // The blocks are visited in the order they were laid, and z moves on by each length, so a gap,
    // an overlap or a swapped pair fails at the block concerned.
    for (const auto& p : route) {
        SCOPED_TRACE(testing::Message() << "route block " << Id(*p));
        const Brivo::RoadBlock& b = *p->roadBlock;
        EXPECT_TRUE(b.gameObject()->activeSelf());
        EXPECT_FALSE(b.AlternativeRoute);
        EXPECT_NEAR(b.transform()->forward().z, 1, 1e-4f);
        EXPECT_NEAR(b.transform()->position().x, 0, 1e-3f);
        // The promise's own position is checked as well as the transform's: the one describes the
        // track to the level, the other is what stands in the scene.
        EXPECT_NEAR(p->Position.z, z, 1e-3f);
        z += p->Template->Length();
    }
    // From here on z is the end of the route, the point where new track has to begin.
    EXPECT_NEAR(z, jz + routeLength, 1e-3f);

    // The track goes on behind the route's end with the new site's blocks, without a gap.
    rig.stream.DriveTo(rig.playerZ() + 150);
    std::vector<std::shared_ptr<BlockPromise>> after;
    // Selects main-line blocks from the route's end onwards. The small tolerance in z keeps a
    // block that starts exactly there from being lost to rounding.
    for (const auto& p : level.ActiveBlocks)
        if (p->MyJunctionRoot.expired() && p->Position.z >= z - 1e-3f && p->Position.x == 0) after.push_back(p);
    ASSERT_FALSE(after.empty()) << log.All();
    // The order of the list is not relied on; the neighbour check below needs the blocks sorted by
    // position.
    std::sort(after.begin(), after.end(), [](const auto& l, const auto& r) { return l->Position.z < r->Position.z; });
    EXPECT_NEAR(after.front()->Position.z, z, 1e-3f) << "the next block starts at the route's end";
    for (std::size_t i = 1; i < after.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "block " << Id(*after[i]) << " at " << after[i]->Position.z);
        EXPECT_NEAR(after[i]->Position.z, after[i - 1]->Position.z + after[i - 1]->Template->Length(), 1e-3f);
        EXPECT_EQ(after[i]->Template->Site, Site::MiniScene_SweetTown);
    }
    // A further stretch shows that generation keeps up with the player after the turn and did not
    // merely lay one batch.
    rig.stream.DriveTo(rig.playerZ() + 300);
    EXPECT_GE(level.LastActiveBlockPosZ() - rig.playerZ(), LevelManager::MinimumDistanceAvailableDefault);
    EXPECT_FALSE(log.Has("Pause, something went wrong")) << log.All();
}

// One row of the turn-time table. The junction and the direction have to match, because a turn is
// only valid towards a route the junction has.
struct TurnCase {
    const char* name;
    std::int32_t junction;
    GLOBALTYPE direction;
    glm::vec3 offset;
    float seconds;  // O.x over the base speed
    bool pauseError;
};

// Joins the helpers of the junction fixture with a table parameter, so each row runs as its own
// named test with a fresh log.
class TurnTime : public Junction, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTime, TakesTheSidewaysOffsetOverTheBaseSpeed) {
    const TurnCase& c = GetParam();
    SiteRig rig(13, Sites(c.offset), kSpeed);
    const auto j = LayJunction(rig, c.junction);
    ASSERT_TRUE(j) << log.All();
    const int frames = EnterAndTurn(rig, j, c.direction);
    ASSERT_GT(frames, 0) << log.All();
    // For the row without a sideways offset the expected time is 0: the lower bound is then
    // negative and has no effect, while the upper one allows four frames.
    EXPECT_GE(frames * kFrame, c.seconds - kFrame);
    EXPECT_LE(frames * kFrame, c.seconds + 4 * kFrame);
    // The message is expected only in the row whose sideways offset, and with it the computed
    // time, is zero.
    EXPECT_EQ(log.Has("Pause, something went wrong. InTime: "), c.pauseError) << log.All();
    // Either way the route ends up straight ahead.
    for (const auto& p : rig.level().ActiveBlocks) {
        // Limited to route blocks that are still shown; the junction is left out because it is
        // turned away from the new heading.
        if (!p->MyJunctionRoot.expired() && p != j && p->roadBlock->gameObject()->activeSelf()) {
            EXPECT_NEAR(p->roadBlock->transform()->forward().z, 1, 1e-4f) << Id(*p);
        }
    }
}

// 7.5 / 20 gives 0.375 s and 12 / 20 gives 0.6 s. The first row has different sideways and forward
// parts on purpose of the check: dividing the forward 21 instead would give 1.05 s and miss the
// upper bound.
INSTANTIATE_TEST_SUITE_P(Offsets, TurnTime,
                         ::testing::Values(TurnCase{"RightAuthored", kRightJunction, GLOBALTYPE::Junction_Right, {7.5f, 0, 21}, 0.375f, false},
                                           TurnCase{"LeftTwelve", kLeftJunction, GLOBALTYPE::Junction_Left, {12, 0, 12}, 0.6f, false},
                                           TurnCase{"NoSidewaysOffset", kRightJunction, GLOBALTYPE::Junction_Right, {0, 0, 21}, 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Junction, PassingTheJunctionWithoutTurningDisablesItsRouteAndGoesOnStraight) {
    SiteRig rig(14, Sites({7.5f, 0, 21}), kSpeed);
    const auto j = LayJunction(rig, kRightJunction);
    ASSERT_TRUE(j) << log.All();
    LevelManager& level = rig.level();
    // Well past the end of the junction block, so the chance to turn is over and the route can be
    // cleared.
    rig.stream.DriveTo(j->Position.z + j->Template->Length() + 50);
    EXPECT_EQ(level.CurrentSite(), Site::MiniScene_MiniTown);
    EXPECT_EQ(level.BlockGenerationOnHoldUntil(), -std::numeric_limits<float>::infinity());
    for (const auto& p : level.ActiveBlocks) {
        // Straight track has no root and is not of interest here; a promise without a built block
        // has no object to look at.
        if (p->MyJunctionRoot.expired() || !p->roadBlock) continue;
        SCOPED_TRACE(testing::Message() << "block " << Id(*p));
        EXPECT_EQ(p->roadBlock->gameObject()->activeSelf(), p == j) << "only the junction itself stays";
    }
    const float last = level.LastBlockPosZ();
    rig.stream.DriveTo(rig.playerZ() + 200);
    // Track is laid in whole blocks, so its end does not move by exactly the 200 m driven; 150
    // leaves room for that while still requiring new blocks.
    EXPECT_GT(level.LastBlockPosZ(), last + 150) << "generation goes on";
}

// The straight track ends before such a junction's block (the level counts it with its side
// routes), but the player runs onto it and turns there: at top speed the block is activated before
// the player reaches it, so the road ahead reaches its end.
TEST_F(Junction, AtTopSpeedTheActivatedTrackReachesTheEndOfAJunctionWithNoWayStraightOn) {
    // Twice the speed of the other tests, which halves the time available to activate the blocks
    // ahead.
    constexpr float kTopSpeed = 40.0f;
    SiteRig rig(18, Sites({7.5f, 0, 21}), kTopSpeed);
    const auto j = LayJunction(rig, kBothWaysJunction);
    ASSERT_TRUE(j) << log.All();
    ASSERT_EQ(j->MyJunction->AlternativeRoutes.size(), 2u);
    LevelManager& level = rig.level();
    const float end = j->Position.z + j->Template->Length();
    // Starts at infinity so that the first frame's distance always replaces it.
    float shortest = std::numeric_limits<float>::infinity();
    // Up to the trigger one piece into the junction, as the runner meets it.
    while (rig.playerZ() < j->Position.z + 6) {
        // Stepped by hand instead of with DriveTo, because the distance to the road's end has to
        // be measured after every frame; a brief shortfall would be invisible at the end of the
        // drive.
        rig.stream.Frame(true);
        shortest = std::min(shortest, leveltest::RoadEndZ(level) - rig.playerZ());
    }
    EXPECT_GE(shortest, 0) << "the player ran past the end of the activated track";
    EXPECT_FLOAT_EQ(leveltest::RoadEndZ(level), end) << "the road ends with the junction";
    // The two measures differ by the 24 m of the junction block: the road end includes it, while
    // the straight track's end does not.
    EXPECT_FLOAT_EQ(level.LastActiveBlockPosZ(), j->Position.z) << "the straight track ends where the junction starts";
    EXPECT_FLOAT_EQ(level.LastBlockPosZ(), j->Position.z) << "nothing is laid straight on";

    rig.level().JunctionEntered(GLOBALTYPE::Junction_Left, j, Site::MiniScene_SweetTown);
    ASSERT_TRUE(rig.FinishTurn()) << log.All();
    // The left route has to carry on as ordinary track after the turn, even though no straight
    // track existed to fall back on.
    rig.stream.DriveTo(rig.playerZ() + 300);
    EXPECT_GE(level.LastActiveBlockPosZ() - rig.playerZ(), LevelManager::MinimumDistanceAvailableDefault) << log.All();
    EXPECT_EQ(level.CurrentSite(), Site::MiniScene_SweetTown);
}

TEST_F(Junction, ATurnWhoseBlocksNeverFinishGivesUpWaitingAndTurnsWithWhatIsBuilt) {
    SiteRig rig(15, Sites({7.5f, 0, 21}), kSpeed);
    const auto j = LayJunction(rig, kRightJunction);
    ASSERT_TRUE(j) << log.All();
    LevelManager& level = rig.level();
    // A promise no job will ever build.
    auto stuck = std::make_shared<BlockPromise>(Transition(*level.CurrentSiteTemplate, kEntranceToB), 1);
    // Far ahead of the stretch driven here, so the player never comes near it.
    stuck->Position = glm::vec3(0, 0, 5000);
    // Being listed among the active blocks is what makes the turn wait for it.
    level.ActiveBlocks.push_back(stuck);
    rig.stream.DriveTo(j->Position.z + 6);
    level.JunctionEntered(GLOBALTYPE::Junction_Right, j, Site::MiniScene_SweetTown);
    int frames = 0;
    // Twice the waiting budget, so the loop ends even if the turn never gives up, and the check
    // below then reports it.
    for (; frames < 2 * Brivo::JobQueueJobs::JunctionRotation::kMaxWaitFrames && level.RotatingWithJunction; ++frames)
        rig.stream.Frame(false);
    EXPECT_FALSE(level.RotatingWithJunction) << "the turn did not hold the run for ever";
    // Rules out a turn that simply ignored the unbuilt block: the whole budget must have been used
    // up.
    EXPECT_GE(frames, Brivo::JobQueueJobs::JunctionRotation::kMaxWaitFrames);
    EXPECT_TRUE(log.Has("Junction turn waited " + std::to_string(Brivo::JobQueueJobs::JunctionRotation::kMaxWaitFrames) +
                        " frames for its blocks"))
        << log.All();
    EXPECT_TRUE(log.Has("BlockPromise not yet handled")) << log.All();
    EXPECT_EQ(rig.runner->calls.back(), "running");
}

TEST_F(Junction, ATurnAtABlockWithoutRoutesEndsAtOnceAndReleasesThePlayer) {
    SiteRig rig(17, Sites({7.5f, 0, 21}), kSpeed);
    ASSERT_TRUE(rig.stream.Start()) << log.All();
    LevelManager& level = rig.level();
    // The first block of the track is a plain starting block without a junction. The entry itself
    // is accepted, and the turn finds out that there is nothing to turn into.
    level.JunctionEntered(GLOBALTYPE::Junction_Right, level.ActiveBlocks.front(), Site::MiniScene_SweetTown);
    EXPECT_TRUE(rig.FinishTurn()) << log.All();
    EXPECT_TRUE(log.Has("Junction turn without a level or a junction"));
    // The early end has to undo what entering did: the hold on generation is lifted and the runner
    // runs again.
    EXPECT_EQ(level.BlockGenerationOnHoldUntil(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(rig.runner->calls.back(), "running");
}

TEST_F(Junction, EnteringIsRefusedForAnotherDirectionAndWhileATurnIsUnderWay) {
    SiteRig rig(16, Sites({7.5f, 0, 21}), kSpeed);
    const auto j = LayJunction(rig, kRightJunction);
    ASSERT_TRUE(j) << log.All();
    LevelManager& level = rig.level();
    const std::string refused = "Tried to enter junction even when transition was already on going or JunctionDirection was bad!";
    // Lane_Up is no junction direction, so the request is refused before any state changes and no
    // turn begins.
    level.JunctionEntered(GLOBALTYPE::Lane_Up, j, Site::MiniScene_SweetTown);
    EXPECT_TRUE(log.Has(refused));
    EXPECT_FALSE(level.RotatingWithJunction);
    // The same text is expected again below and must come from the second refusal.
    log.Clear();
    level.JunctionEntered(GLOBALTYPE::Junction_Right, j, Site::MiniScene_SweetTown);
    // Shows that this entry was accepted: generation is on hold for as long as the turn lasts.
    EXPECT_EQ(level.BlockGenerationOnHoldUntil(), std::numeric_limits<float>::infinity());
    // No frame has run since the accepted entry, so the first turn is certainly still under way.
    // The refusal must also leave that turn intact, which is why it is run to its end below.
    level.JunctionEntered(GLOBALTYPE::Junction_Left, j, Site::MiniScene_SweetTown);
    EXPECT_TRUE(log.Has(refused));
    EXPECT_TRUE(rig.FinishTurn()) << log.All();
}

}  // namespace
