// The streamed track without a runner: the player's z is driven forward on the fixed clock and the
// level manager keeps the road ahead, builds one block per frame at most, removes what lies more
// than 50 m behind, alternates mirrored uses of a template, and lays the same blocks for the same
// seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/resources/ResLoad.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterGameTypes.h"
#include "level/streaming/LevelController_ActivateBlock.h"
#include "level/streaming/LevelController_CheckActivesForPooling.h"
#include "level/streaming/LevelController_InstantiateBlock.h"
#include "level/streaming/MethodCall.h"
#include "tests/level/streaming/StreamRig.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using leveltest::BuiltBlock;
using leveltest::MakeFixtureSite;
using leveltest::StreamRig;

constexpr float kSpeed = 30.0f;  // m/s, on 1/60 s frames: half a metre a frame
constexpr float kQueueLagFrames = 10;
constexpr float kLongestBlock = 8 * 6.0f;

std::vector<std::pair<std::int32_t, bool>> Sequence(std::uint32_t seed, float distance) {
    StreamRig rig(seed, MakeFixtureSite(), kSpeed);
    EXPECT_TRUE(rig.Start());
    rig.DriveTo(distance);
    std::vector<std::pair<std::int32_t, bool>> out;
    for (const BuiltBlock& b : rig.built()) out.emplace_back(b.id, b.mirroredBlock);
    return out;
}

TEST(Streaming, TheSameSeedLaysTheSameBlocksForFiveKilometresAnotherSeedOthers) {
    testing_support::LogCapture log;
    const auto first = Sequence(1234, 5000);
    const auto again = Sequence(1234, 5000);
    const auto other = Sequence(98765, 5000);
    // 5 km of blocks from 12 m to 48 m long.
    ASSERT_GT(first.size(), 5000 / kLongestBlock);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

// Drives 3 km from the start and checks the road ahead, one block built per frame at most and the
// removal of blocks more than 50 m behind. longestBlock: the site's longest block in metres.
void ExpectSteadyStream(StreamRig& rig, float longestBlock, const testing_support::LogCapture& log) {
    ASSERT_TRUE(rig.Start()) << log.All();
    const std::size_t startFrames = rig.frames().size();
    ASSERT_GE(rig.level().LastBlockPosZ() - rig.playerZ(), Brivo::LevelManager::LookAheadDistance) << log.All();
    rig.DriveTo(3000);

    float shortestQueued = 1e9f, longestQueued = 0, shortestActive = 1e9f;
    for (std::size_t i = startFrames; i < rig.frames().size(); ++i) {
        const auto& f = rig.frames()[i];
        SCOPED_TRACE(testing::Message() << "frame " << i << " z " << f.playerZ);
        EXPECT_LE(f.blocksBuilt, 1);
        shortestQueued = std::min(shortestQueued, f.queuedAhead);
        longestQueued = std::max(longestQueued, f.queuedAhead);
        shortestActive = std::min(shortestActive, f.activeAhead);
    }
    // One block is added per 20 m run, so the committed road stays within a check period and a
    // block of the look-ahead distance.
    EXPECT_GE(shortestQueued, Brivo::LevelManager::LookAheadDistance - 20 - longestBlock);
    EXPECT_LE(longestQueued, Brivo::LevelManager::LookAheadDistance + longestBlock);
    EXPECT_GE(shortestActive, Brivo::LevelManager::MinimumDistanceAvailableDefault);

    ASSERT_FALSE(rig.removed().empty());
    for (const auto& [endZ, playerZ] : rig.removed()) {
        SCOPED_TRACE(testing::Message() << "block ending at " << endZ << " removed at z " << playerZ);
        EXPECT_GT(playerZ, endZ + 50) << "removed too early";
        // Looked at every 20 m run (checked past 21 m), a frame of running on top, and the pooling
        // pass waits its turn in the level queue behind the building jobs, whose time budget is real
        // time: a slow (sanitizer) build may run it a few frames later.
        EXPECT_LT(playerZ, endZ + 50 + 21 + kSpeed / 60 * (1 + kQueueLagFrames) + 1) << "kept too long";
    }
    for (const auto& p : rig.level().ActiveBlocks)
        EXPECT_GE(p->Position.z + p->Template->Length(), rig.playerZ() - 50 - 22 - kSpeed / 60 * kQueueLagFrames);
    EXPECT_FALSE(log.Has("Taking from ELSE blocks")) << log.All();
}

class Drive : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    StreamRig rig{4242, MakeFixtureSite(), kSpeed};
};

TEST_F(Drive, KeepsTheRoadAheadBuildsOneBlockPerFrameAndRemovesWhatLiesBehind) {
    ExpectSteadyStream(rig, kLongestBlock, log);
}

TEST_F(Drive, MirroredBlocksSaySoInTheirNamesAndOnlyMirrorableOnesAreMirrored) {
    ASSERT_TRUE(rig.Start());
    rig.DriveTo(3000);
    int mirrored = 0, plain = 0;
    for (const BuiltBlock& b : rig.built()) {
        SCOPED_TRACE(b.name);
        const bool named = b.name.size() > 7 && b.name.compare(b.name.size() - 7, 7, "_mirror") == 0;
        if (!b.canBeMirrored) {
            // Its name still follows the template's turn, which such a template keeps too.
            EXPECT_FALSE(b.mirroredBlock);
        } else {
            EXPECT_EQ(named, b.mirroredBlock);
            (b.mirroredBlock ? mirrored : plain) += 1;
        }
    }
    EXPECT_GT(mirrored, 0);
    EXPECT_GT(plain, 0);
}

TEST_F(Drive, ThreeUsesOfAMirrorableTemplateAlternateFromItsStart) {
    ASSERT_TRUE(rig.Start());
    for (const bool start : {false, true}) {
        SCOPED_TRACE(testing::Message() << "template starts mirrored " << start);
        auto t = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
        t->BlockLength = 4;
        t->BlockIdentifier = static_cast<Brivo::BlockIdentifier>(1002);
        t->Mirrored = start;
        std::vector<bool> uses;
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_shared<Brivo::BlockPromise>(t, 1);
            Brivo::JobQueueJobs::LevelController_InstantiateBlock job(p, false);
            Varnel::JobQueue queue;
            EXPECT_EQ(job.Update(queue), Varnel::JobQueue::UPDATE_STATUS::Done);
            ASSERT_TRUE(p->roadBlock);
            uses.push_back(p->roadBlock->LaneObjectPosMult < 0);
        }
        EXPECT_EQ(uses, (std::vector<bool>{!start, start, !start}));
    }
}

TEST_F(Drive, AThrowingJobInTheLevelQueueHoldsUpNeitherTheStartNorThePooling) {
    // Queued before the start-up fill: the start-up waits for an empty queue.
    for (int i = 0; i < 10 && !rig.level().MyJobQueue; ++i) rig.Frame(false);
    ASSERT_TRUE(rig.level().MyJobQueue);
    ASSERT_LT(rig.level().InitializeState, 1000) << "the fill is still to come";
    rig.level().MyJobQueue->AddToQueue(std::make_shared<Brivo::JobQueueJobs::MethodCall>(
                                           [](Varnel::JobQueue&) -> Varnel::JobQueue::UPDATE_STATUS {
                                               throw std::runtime_error("broken block job");
                                           }),
                                       false);
    ASSERT_TRUE(rig.Start()) << log.All();

    // What a pooling pass that threw leaves behind: its State set, the job Failed.
    auto& pooling = rig.level().MyJobCheckActivesForPooling;
    pooling->State = 1;
    pooling->LastStatus = Varnel::JobQueue::UPDATE_STATUS::Failed;
    rig.DriveTo(1500);
    ASSERT_FALSE(rig.removed().empty()) << "pooling stopped after a failed pass";
    EXPECT_GT(rig.removed().back().second, 1000);
}

TEST_F(Drive, AHeldGenerationLaysNothingUntilThePlayerPassesTheHold) {
    ASSERT_TRUE(rig.Start());
    rig.DriveTo(200);
    Brivo::LevelManager& level = rig.level();
    // Entering a junction holds generation for good, however far the player runs.
    level.SetBlockGenerationOnHoldUntil(std::numeric_limits<float>::infinity());
    const auto heldLast = level.lastBlockPromise;
    rig.DriveTo(400);
    EXPECT_EQ(level.lastBlockPromise, heldLast);
    EXPECT_GE(level.checkPlayerPosDistanceCounter, 180) << "the deficit keeps counting";

    // A finite hold ends in the first frame past it, and the deficit is laid one block per frame.
    level.SetBlockGenerationOnHoldUntil(rig.playerZ() + 5);
    rig.DriveTo(rig.playerZ() + 4);
    EXPECT_EQ(level.lastBlockPromise, heldLast);
    const std::size_t builtBefore = rig.built().size();
    rig.DriveTo(rig.playerZ() + 2);
    EXPECT_EQ(level.BlockGenerationOnHoldUntil(), -std::numeric_limits<float>::infinity());
    rig.DriveTo(rig.playerZ() + 10);
    EXPECT_NE(level.lastBlockPromise, heldLast);
    EXPECT_GT(rig.built().size(), builtBefore);
}

TEST_F(Drive, ACharacterHeldInPlaceLaysNoRoadBeyondTheLookAheadOfWhereItStands) {
    ASSERT_TRUE(rig.Start());
    rig.DriveTo(300);
    Brivo::LevelManager& level = rig.level();
    // Stuck, as in a jump caught on something: the mover goes on reporting the metres it meant to
    // run (4 km of them) while its z stays put.
    const float stuckAt = rig.playerZ();
    for (int frame = 0; frame < 4000; ++frame) {
        level.PlayerMovedForward(static_cast<std::int32_t>(kSpeed / 60 + 0.5f));
        rig.Frame(false);
    }
    ASSERT_FLOAT_EQ(rig.playerZ(), stuckAt);
    EXPECT_LE(rig.level().LastBlockPosZ() - stuckAt, Brivo::LevelManager::LookAheadDistance + kLongestBlock);
    EXPECT_LE(level.ActiveBlocks.size(), (Brivo::LevelManager::LookAheadDistance + 50 + 2 * kLongestBlock) / 2)
        << "blocks kept for metres never run";
    EXPECT_TRUE(log.Has("ahead of the character: no block laid until it runs on")) << log.All();

    // Free again, it finds the road laid before it and the look-ahead kept as before.
    const std::size_t from = rig.frames().size();
    rig.DriveTo(stuckAt + 1000);
    float shortest = 1e9f, longest = 0;
    for (std::size_t i = from; i < rig.frames().size(); ++i) {
        shortest = std::min(shortest, rig.frames()[i].queuedAhead);
        longest = std::max(longest, rig.frames()[i].queuedAhead);
    }
    EXPECT_GE(shortest, Brivo::LevelManager::LookAheadDistance - 20 - kLongestBlock);
    EXPECT_LE(longest, Brivo::LevelManager::LookAheadDistance + kLongestBlock);
}

// Over a run's result the level stands still: driven on, it lays, builds and pools nothing, and the
// track's objects get no per-frame steps.
class Ticker : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(Drive, AHeldRunWorldStreamsNothingAndItsObjectsStandStill) {
    ASSERT_TRUE(rig.Start());
    rig.DriveTo(300);
    Brivo::LevelManager& level = rig.level();
    engine::SceneObject* prop = engine::SceneObject::Create("Prop");
    prop->transform()->SetParent(level.Level.Get(), false);
    Ticker* ticker = prop->AddComponent<Ticker>();
    rig.Frame(true);
    ASSERT_GT(ticker->updates, 0);
    level.HoldRunWorld();
    const int updates = ticker->updates;
    const auto last = level.lastBlockPromise;
    const std::size_t blocks = level.ActiveBlocks.size(), built = rig.built().size(), removed = rig.removed().size();
    rig.DriveTo(rig.playerZ() + 500);
    EXPECT_TRUE(level.RunWorldHeld());
    EXPECT_EQ(level.lastBlockPromise, last);
    EXPECT_EQ(level.ActiveBlocks.size(), blocks);
    EXPECT_EQ(rig.built().size(), built);
    EXPECT_EQ(rig.removed().size(), removed);
    EXPECT_EQ(ticker->updates, updates);
}

TEST(Streaming, AForwardBlockStandsAtTheNextBlockZAndMovesItOnByItsLength) {
    testing_support::LogCapture log;
    StreamRig rig(7, MakeFixtureSite(), kSpeed);
    auto t = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
    t->BlockLength = 5;
    Brivo::BlockPromise p(t, 1);
    rig.level().zPosForNextBlock = 120;
    rig.level().BlockGenYPosition = 10;
    Brivo::JobQueueJobs::LevelController_ActivateBlock::PositionBlock(p, Brivo::MovementDirection::Forward);
    EXPECT_EQ(p.Position, glm::vec3(0, 10, 120));
    EXPECT_FLOAT_EQ(rig.level().zPosForNextBlock, 150);
    EXPECT_FLOAT_EQ(p.RotationY, 0);

    // A side route that was never opened leaves the promise where it was.
    Brivo::BlockPromise side(t, 1);
    side.Position = glm::vec3(1, 2, 3);
    Brivo::JobQueueJobs::LevelController_ActivateBlock::PositionBlock(side, Brivo::MovementDirection::Right);
    EXPECT_EQ(side.Position, glm::vec3(1, 2, 3));
    EXPECT_TRUE(log.Has("No alternative route found. Should be done when junction is created. null True"));
}

}  // namespace

// The same drive over the shipped track of the fully authored sites.
class ShippedTrack : public ::testing::TestWithParam<Brivo::Enums::Site> {};

TEST_P(ShippedTrack, StreamsSteadily) {
    testing_support::LogCapture log;
    Brivo::RegisterGameTypes();
    engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
    std::string error;
    auto site = engine::AssetStore::Load<Brivo::SiteTemplate>(Brivo::ResLoad::GetSiteTemplatePath(GetParam()) + ".asset", &error);
    ASSERT_TRUE(site) << error;
    site->CategorizeBlocks();
    site->ResetRunValues();
    float longest = 0;
    for (const auto& b : site->levelBlockGroupSo->Blocks) longest = std::max(longest, b.Length());
    StreamRig rig(2024, site, kSpeed);
    ExpectSteadyStream(rig, longest, log);
    EXPECT_GT(rig.built().size(), 3000 / longest);
    engine::AssetStore::Reset();
}

INSTANTIATE_TEST_SUITE_P(FullSites, ShippedTrack,
                         ::testing::Values(Brivo::Enums::Site::MiniScene_MiniTown, Brivo::Enums::Site::MiniScene_SweetTown),
                         [](const auto& p) { return Brivo::Enums::ToString(p.param); });

// Ten kilometres of the shipped track: blocks are laid, left, parked and laid again, and what is
// alive in the scene stops growing once the road and the store of parked blocks are full.
TEST(ShippedTrackLong, TheLiveObjectsStayBoundedOverTenKilometres) {
    testing_support::LogCapture log;
    Brivo::RegisterGameTypes();
    engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
    std::string error;
    auto site = engine::AssetStore::Load<Brivo::SiteTemplate>(
        Brivo::ResLoad::GetSiteTemplatePath(Brivo::Enums::Site::MiniScene_MiniTown) + ".asset", &error);
    ASSERT_TRUE(site) << error;
    site->CategorizeBlocks();
    site->ResetRunValues();
    StreamRig rig(2024, site, kSpeed);
    ASSERT_TRUE(rig.Start()) << log.All();
    std::vector<std::size_t> alive;
    for (int km = 1; km <= 10; ++km) {
        rig.DriveTo(1000.0f * static_cast<float>(km));
        std::size_t n = 0;
        for (const engine::SceneObject* o : engine::SceneObject::AllObjects())
            if (!o->isDestroying()) ++n;
        alive.push_back(n);
    }
    std::string counts;
    for (std::size_t n : alive) counts += std::to_string(n) + " ";
    const std::size_t firstHalf = *std::max_element(alive.begin(), alive.begin() + 5);
    const std::size_t secondHalf = *std::max_element(alive.begin() + 5, alive.end());
    EXPECT_LE(secondHalf, firstHalf + firstHalf / 10) << "live objects per kilometre: " << counts;
    engine::AssetStore::Reset();
}
