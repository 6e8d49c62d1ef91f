// The site-change job of a layer change or site trigger, and the rebuild of the track after a
// teleport or the super-hero flight, on the streamed track with the fixed clock.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "level/LevelController.h"
#include "engine/scene/SceneObject.h"
#include "level/road/RoadBlock.h"
#include "level/streaming/BlockTeardown.h"
#include "level/streaming/LevelController_ChangeSite.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "level/streaming/RestartLevelGeneration.h"
#include "level/streaming/RestartLevelGenerationDone.h"
#include "level/streaming/SuperHeroLanding.h"
#include "tests/level/streaming/SiteRig.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Brivo::BlockPromise;
using Brivo::LevelManager;
using Brivo::JobQueueJobs::RestartLevelGeneration;
using Brivo::JobQueueJobs::RestartLevelGenerationDone;
using leveltest::BlockType;
using leveltest::MakeSite;
using leveltest::Site;
using leveltest::SiteRig;

constexpr Site kOld = Site::MiniScene_MiniTown;
constexpr Site kNew = Site::MiniScene_SweetTown;

// Two small sites with separate identifier ranges, 10x at home and 20x in the new site, so an
// identifier by itself tells which site a block came from: the tests look for 201 as proof that
// the new site began with its starting block. Home has the one entrance block, 111, and it names
// the new site.
std::vector<std::shared_ptr<Brivo::SiteTemplate>> Sites() {
    auto home = MakeSite(kOld,
                         {{101, BlockType::StartingBlock, 3},
                          {102, BlockType::Default, 4},
                          {103, BlockType::Default, 5},
                          {111, BlockType::SiteEntrance, 2, kNew}},
                         {7.5f, 0, 21});
    auto next = MakeSite(kNew, {{201, BlockType::StartingBlock, 3}, {202, BlockType::Default, 4}, {203, BlockType::Default, 6}},
                         {7.5f, 0, 21});
    return {home, next};
}

// Each test starts on a home-site track that is already running, drives or queues one kind of
// change, then runs frames up to a limit until the job queue reports its work finished. The limits
// turn a job that never ends into a failed test instead of a hang.
class SiteJobs : public ::testing::Test {
protected:
    // Declared before the rig, so the capture is in place while the rig is built and is destroyed
    // after it; messages from both ends of the rig's life are caught.
    testing_support::LogCapture log;
    SiteRig rig{31, Sites(), 20.0f};

    // A fatal failure here keeps the test body from running, so the tests may rely on a started
    // stream and a track driven to 300.
    void SetUp() override {
        ASSERT_TRUE(rig.stream.Start()) << log.All();
        rig.stream.DriveTo(300);
    }
    // The pause flag is static and outlives the fixture. A test that stops on a failed assertion
    // while the flight is paused would otherwise leave it set, and the next test's restart would
    // wait without end.
    void TearDown() override { RestartLevelGeneration::PausedState1 = false; }

    // The entrance to the new site, queued at the end of the track; none when it was not laid.
    std::shared_ptr<BlockPromise> ShowEntrance() {
        LevelManager& level = rig.level();
        Brivo::SiteTemplate& home = *level.CurrentSiteTemplate;
        Brivo::JobQueueJobs::LevelController_CheckChangeSite::showSiteEntrance(*level.MyJobQueue, 1, home.GetBlockByReference(-1), false);
        // The call's outcome is read from the track itself: the first active block of entrance
        // type is the one laid, and a null result lets the caller fail with the log.
        for (const auto& p : level.ActiveBlocks)
            if (p->Template->BlockType == BlockType::SiteEntrance) return p;
        return nullptr;
    }
    // Frames until the level queue is empty and every block is built; false past the limit.
    bool Settle(int maxFrames = 600) {
        // Both conditions are needed, since the queue can be empty while a laid block still waits
        // to be built. They are tested before each frame, so a level already at rest costs no
        // frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (rig.level().MyJobQueue->AllDone() && rig.level().AllBlocksActivated()) return true;
            rig.stream.Frame(false);
        }
        return false;
    }
};

TEST_F(SiteJobs, AChangeAtAnEntranceRemovesTheOldSiteAndStartsTheNewOneBehindTheEntrance) {
    LevelManager& level = rig.level();
    const std::shared_ptr<BlockPromise> entrance = ShowEntrance();
    ASSERT_TRUE(entrance) << log.All();
    // The hold is a position along the track. The largest float keeps generation held at any
    // distance, and minus infinity, checked after the change, means no hold at all.
    EXPECT_EQ(level.BlockGenerationOnHoldUntil(), std::numeric_limits<float>::max()) << "held until the entrance is built";
    // The old site's track lies on beyond the entrance until the player crosses it.
    rig.stream.DriveTo(entrance->Position.z + 3);
    ASSERT_TRUE(entrance->Activated());
    // The shared pointer keeps this block alive through the change, so the later comparison cannot
    // be fooled by a new block at the same address.
    const auto first = level.ActiveBlocks.front();
    // The third argument marks an end of road, the fourth is the height change and the fifth the
    // block the player is on. The entrance has to be built by now, or there would be no road block
    // to pass.
    const auto job = level.ChangeSite(kNew, true, false, 0, entrance->roadBlock.Get(), false);
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->ChangeSiteOngoing);
    EXPECT_EQ(Brivo::LevelController::ChangeSite::ChangeSiteOngoingCount, 1);
    ASSERT_TRUE(Settle()) << log.All();

    EXPECT_FALSE(job->ChangeSiteOngoing);
    EXPECT_TRUE(job->SliceBuilderResetDone);
    EXPECT_EQ(Brivo::LevelController::ChangeSite::ChangeSiteOngoingCount, 0);
    EXPECT_EQ(level.CurrentSite(), kNew);
    EXPECT_EQ(level.BlockGenerationOnHoldUntil(), -std::numeric_limits<float>::infinity());
    ASSERT_GE(level.ActiveBlocks.size(), 3u);
    EXPECT_EQ(level.ActiveBlocks[0], first) << "the first block is never removed";
    EXPECT_EQ(level.ActiveBlocks[1], entrance) << "nor the entrance the player is on";
    const BlockPromise& start = *level.ActiveBlocks[2];
    EXPECT_EQ(static_cast<std::int32_t>(start.Template->BlockIdentifier), 201) << "the new site's starting block";
    // The new track joins on without a gap or overlap: an entrance at 400 with a length of 40
    // would put the starting block at 440.
    EXPECT_FLOAT_EQ(start.Position.z, entrance->Position.z + entrance->Template->Length());
    // Counting starts at 2 because the two blocks kept in front, the first one and the entrance,
    // still belong to the old site.
    for (std::size_t i = 2; i < level.ActiveBlocks.size(); ++i) EXPECT_EQ(level.ActiveBlocks[i]->Template->Site, kNew);
    rig.stream.DriveTo(rig.playerZ() + 300);
    EXPECT_GE(level.LastActiveBlockPosZ() - rig.playerZ(), LevelManager::MinimumDistanceAvailableDefault) << log.All();
    EXPECT_FALSE(log.Has("Block not activated yet?")) << log.All();
}

// The old site's blocks beyond the entrance leave the world whole in the frame they leave the road,
// and are destroyed a few a frame afterwards rather than all in one frame.
TEST_F(SiteJobs, TheOldSitesBlocksLeaveTheWorldWholeAndAreParkedOrDestroyedAFewAFrame) {
    LevelManager& level = rig.level();
    const std::shared_ptr<BlockPromise> entrance = ShowEntrance();
    ASSERT_TRUE(entrance) << log.All();
    rig.stream.DriveTo(entrance->Position.z + 3);
    // Lets the blocks beyond the entrance finish building before the change. A block without a
    // road object would not be collected below, and there would be too little to tear down.
    ASSERT_TRUE(Settle()) << log.All();
    // These references do not keep the objects alive: Get gives null once an object is destroyed,
    // which is how the loop below counts the destroyed ones.
    std::vector<engine::Ref<engine::SceneObject>> old;
    for (const auto& p : level.ActiveBlocks)
        if (p->Position.z > entrance->Position.z && p->roadBlock) old.emplace_back(p->roadBlock->gameObject());
    ASSERT_GE(old.size(), 2u) << "a site change with one block to tear down shows nothing";
    // A laid block may not have its road object yet, so that is tested before its scene object is
    // compared.
    const auto onRoad = [&level](const engine::SceneObject* o) {
        for (const auto& p : level.ActiveBlocks)
            if (p->roadBlock.Get() && p->roadBlock->gameObject() == o) return true;
        return false;
    };
    ASSERT_TRUE(level.ChangeSite(kNew, true, false, 0, entrance->roadBlock.Get(), false));

    // A block that went live is parked for the next use of its template; the others are destroyed.
    const auto parked = [](const engine::SceneObject* o) {
        const Brivo::RoadBlock* b = o->GetComponent<Brivo::RoadBlock>();
        return b && b->MyStatus == Brivo::ObjectStatus::Pooled;
    };
    // The two counts work differently: gone carries the total destroyed up to the previous frame,
    // while kept is counted afresh in each frame. The loop ends early once together they account
    // for each collected block.
    std::size_t gone = 0, kept = 0;
    for (int frame = 0; frame < 600 && gone + kept < old.size(); ++frame) {
        rig.stream.Frame(false);
        std::size_t now = 0;
        kept = 0;
        for (const auto& ref : old) {
            const engine::SceneObject* o = ref.Get();
            if (!o) {
                ++now;
                continue;
            }
            // Checked from the first frame after the change, so a block still waiting for its
            // destruction must already be inactive and detached from its parent.
            if (!onRoad(o)) {
                EXPECT_FALSE(o->activeInHierarchy()) << o->name() << " is off the road but still in the world at frame " << frame;
                EXPECT_EQ(o->transform()->parent(), nullptr) << o->name();
                if (parked(o)) ++kept;
            }
        }
        // The difference is what this one frame destroyed: with 1 gone before and 3 null now, 2 is
        // held against the limit.
        EXPECT_LE(now - gone, Brivo::BlockTeardown::kPerFrame) << "blocks destroyed in frame " << frame;
        gone = now;
    }
    EXPECT_EQ(gone + kept, old.size()) << "blocks of the old site left over";
    EXPECT_GE(level.ParkedBlocks.Count(), kept) << "the store holds what it parked, beside the blocks left behind before";
    // Blocks laid after the ones looked at may still be waiting their frame.
    for (int frame = 0; frame < 60 && level.Teardown.Count() > 0; ++frame) rig.stream.Frame(false);
    EXPECT_EQ(level.Teardown.Count(), 0u);
    EXPECT_EQ(level.CurrentSite(), kNew);
}

TEST_F(SiteJobs, AnEndOfRoadKeepsTheTrackAndOnlyLowersTheCount) {
    LevelManager& level = rig.level();
    std::vector<std::shared_ptr<BlockPromise>> before = level.ActiveBlocks;
    // With the end-of-road argument true and no block to stand on, the job still has to finish and
    // bring the ongoing count back to 0, but takes nothing off the track.
    const auto job = level.ChangeSite(kNew, true, true, 0, nullptr, false);
    ASSERT_TRUE(Settle()) << log.All();
    EXPECT_FALSE(job->ChangeSiteOngoing);
    EXPECT_EQ(Brivo::LevelController::ChangeSite::ChangeSiteOngoingCount, 0);
    // Looks for each earlier block by identity and not by index or count, as the track may grow
    // while the job settles.
    for (const auto& p : before)
        EXPECT_NE(std::find(level.ActiveBlocks.begin(), level.ActiveBlocks.end(), p), level.ActiveBlocks.end());
}

TEST_F(SiteJobs, ARestartRebuildsTheWholeTrackTheLookAheadDistanceAheadAtTheNewSite) {
    LevelManager& level = rig.level();
    // The old blocks are held, so none of their addresses can be handed to a new block.
    const std::vector<std::shared_ptr<BlockPromise>> held = level.ActiveBlocks;
    std::set<const BlockPromise*> old;
    for (const auto& p : held) old.insert(p.get());
    // What the teleport does first: the new site, its fog, the ground at 0 and the player at the start.
    level.ChangeCurrentSiteTemplate(rig.registry->SiteTemplates[static_cast<std::size_t>(kNew)]);
    level.ChangeFogSiteTemplate(level.CurrentSiteTemplate, kNew);
    level.SetGroundYPos(0);
    engine::Transform* player = level.MainCharacterController->transform();
    player->setPosition(glm::vec3(0, 0, 0));
    level.QueueRestartLevelGeneration();
    // The flag is static, so it is cleared before the first frame runs; a true value afterwards
    // can come only from this restart.
    RestartLevelGenerationDone::Done = false;
    for (int i = 0; i < 600 && !(RestartLevelGenerationDone::Done && level.AllBlocksActivated()); ++i) rig.stream.Frame(false);
    ASSERT_TRUE(RestartLevelGenerationDone::Done) << log.All();

    ASSERT_FALSE(level.ActiveBlocks.empty());
    for (const auto& p : level.ActiveBlocks) {
        SCOPED_TRACE(testing::Message() << "block at " << p->Position.z);
        EXPECT_FALSE(old.count(p.get())) << "an old block survived";
        // Stricter than a change at an entrance, which keeps two old blocks: after a restart the
        // front block too is of the new site.
        EXPECT_EQ(p->Template->Site, kNew);
    }
    EXPECT_FLOAT_EQ(level.ActiveBlocks.front()->Position.z, -5);
    EXPECT_EQ(static_cast<std::int32_t>(level.ActiveBlocks.front()->Template->BlockIdentifier), 201);
    // The distance is measured from the track's start at -5 and not from the player at 0, so a
    // last block at 300 counts as 305.
    EXPECT_GE(level.LastBlockPosZ() - (-5), LevelManager::LookAheadDistance);
    EXPECT_EQ(level.BlockGenerationOnHoldUntil(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(level.Effects.SiteCustomColorEffect, 1) << "the fog blend is complete";
    for (const auto& limit : level.PowerupSpawnLimits) EXPECT_GE(limit.LimitWorldPosZ, 100);
    // The cannon's limit is held to a range, 800 to 1200, well beyond the 100 that each group must
    // reach.
    const float cannon = level.PowerupSpawnLimits[static_cast<std::size_t>(Brivo::POWERUPSPAWNGROUP::CannonCollectable)].LimitWorldPosZ;
    EXPECT_GE(cannon, 800);
    EXPECT_LE(cannon, 1200);
    rig.stream.DriveTo(400);
    EXPECT_GE(level.LastActiveBlockPosZ() - rig.playerZ(), LevelManager::MinimumDistanceAvailableDefault) << log.All();
}

TEST_F(SiteJobs, ARestartWaitsWhileTheFlightIsPausedAndOneCopyGoesToTheBackOfTheQueue) {
    LevelManager& level = rig.level();
    const auto landing = level.StartSuperHeroLanding();
    ASSERT_TRUE(RestartLevelGeneration::PausedState1);
    // Enough frames for the landing job to end and the old track to go while the pause flag keeps
    // the restart from laying a new one.
    for (int i = 0; i < 200; ++i) rig.stream.Frame(false);
    EXPECT_TRUE(landing->IsDone());
    EXPECT_FALSE(RestartLevelGenerationDone::Done);
    EXPECT_TRUE(level.ActiveBlocks.empty()) << "the old track went, the new one waits";
    EXPECT_FALSE(level.MyJobQueue->AllDone()) << "one restart waits in the queue";

    RestartLevelGeneration::PausedState1 = false;
    for (int i = 0; i < 600 && !RestartLevelGenerationDone::Done; ++i) rig.stream.Frame(false);
    EXPECT_TRUE(RestartLevelGenerationDone::Done) << log.All();
    EXPECT_GE(level.LastBlockPosZ() + 5, LevelManager::LookAheadDistance);
    EXPECT_FALSE(log.Has("block spawning failed")) << log.All();
}

TEST_F(SiteJobs, ARestartWaitingThroughALongFlightAllocatesNothingAndStillRebuilds) {
    LevelManager& level = rig.level();
    level.StartSuperHeroLanding();
    ASSERT_TRUE(RestartLevelGeneration::PausedState1);
    // Runs the landing and the removal of the old track to their end first, so that the counted
    // stretch holds nothing but the waiting restart.
    for (int i = 0; i < 200; ++i) rig.stream.Frame(false);
    ASSERT_FALSE(level.MyJobQueue->AllDone()) << "one restart waits in the queue";
    // Several times to the back of the queue while the flight goes on.
    constexpr int kWaitFrames = 4 * RestartLevelGeneration::kWaitFramesPerCopy;
    long allocations = 0;
    {
        const allocation_counter::CountedAllocations counted;
        // Updates the job queue directly instead of running whole frames, so allocations made
        // elsewhere in a frame do not enter the count.
        for (int i = 0; i < kWaitFrames; ++i) level.MyJobQueue->Update(Varnel::JobQueue::MaxSecondsPerFrame);
        // Read inside the counted scope but checked after it, which keeps the test framework's own
        // allocations out of the result.
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(level.ActiveBlocks.empty());
    EXPECT_FALSE(RestartLevelGenerationDone::Done);

    // Releasing the pause shows that the waiting restart was still in the queue after its trips to
    // the back, and can still rebuild the track.
    RestartLevelGeneration::PausedState1 = false;
    for (int i = 0; i < 600 && !RestartLevelGenerationDone::Done; ++i) rig.stream.Frame(false);
    EXPECT_TRUE(RestartLevelGenerationDone::Done) << log.All();
    EXPECT_GE(level.LastBlockPosZ() + 5, LevelManager::LookAheadDistance);
    EXPECT_FALSE(log.Has("block spawning failed")) << log.All();
}

}  // namespace
