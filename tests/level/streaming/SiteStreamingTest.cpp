// Five kilometres of the shipped track with site changes on, driven as the streaming test drives it
// (the player's z on the fixed clock, no runner) and with the runner's part at junctions played by
// the test: at every junction it meets it turns into a side route, standing while the level turns.
// The sites the level may change to are those of a new player's save, as the level reads them at
// start-up. And the drive at top speed with the blocks' templates loaded, on a seeded headless run's
// clocks, twice in one process: the second on another heap layout and beside a busy thread, so any
// dependence on addresses or on the threads' timing shows as another track.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/render/RenderModule.h"

#include "game/RegisterGameTypes.h"
#include "tests/level/streaming/ShippedTrack.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::LevelManager;
using leveltest::Site;

constexpr float kSpeed = 30.0f;

TEST(SiteStreaming, FiveKilometresOfANewPlayersSitesChangeSiteAndTurnAtEveryJunction) {
    testing_support::LogCapture log;
    Brivo::RegisterGameTypes();
    engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
    leveltest::ShippedContent content;
    ASSERT_TRUE(content.Load()) << content.error;
    leveltest::SiteRig rig(2025, content.sites, kSpeed, content.tuning);
    content.Install(rig);
    ASSERT_TRUE(rig.stream.Start()) << log.All();
    LevelManager& level = rig.level();
    const auto unlocked = static_cast<std::int32_t>(level.unlockedSitesFlag);
    ASSERT_NE(unlocked, 0) << "the level read no unlocked site";
    ASSERT_NE(unlocked, 1 << static_cast<int>(level.CurrentSite())) << "a new player has one site only";

    const leveltest::Drive d = leveltest::DriveTurningAtJunctions(rig, 5000, 5000 * 60 / static_cast<int>(kSpeed) * 2);
    ASSERT_FALSE(d.turnStuck) << log.All();
    ASSERT_GE(rig.playerZ(), 5000) << "the run stalled at frame " << d.frames << log.All();
    EXPECT_GE(d.visited.size(), 2u) << log.All();
    for (Site s : d.visited)
        EXPECT_NE(unlocked & (1 << static_cast<int>(s)), 0) << "a locked site was entered: " << Brivo::Enums::ToString(s);
    EXPECT_GT(d.turns, 0) << "no junction met in 5 km";
    EXPECT_GE(d.shortestAhead, 0) << "the track ran out";
    EXPECT_FALSE(log.Has("No BlockTemplate found")) << log.All();
    EXPECT_FALSE(log.Has("Junction turn waited")) << log.All();
    EXPECT_FALSE(log.Has("Pause, something went wrong")) << log.All();
    EXPECT_FALSE(log.Has("No target site set")) << log.All();
    engine::AssetStore::Reset();
}

struct DriveRecord {
    std::vector<std::tuple<std::int32_t, std::string, float, int>> blocks;  // id, name, z, frame built
    int turns = 0;
    int laneEntrances = 0;
    float shortestAhead = 0;
    float playerZ = 0;
    std::size_t templatesLoaded = 0;
};

// A drive from a fresh asset store, on a seeded headless run's clocks.
DriveRecord DriveShipped(float distance, float speed, testing_support::LogCapture& log) {
    DriveRecord r;
    engine::AssetStore::Reset();
    engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
    const leveltest::HeadlessTiming pinned;
    leveltest::ShippedContent content;
    EXPECT_TRUE(content.Load()) << content.error;
    if (!content.error.empty()) return r;
    leveltest::SiteRig rig(20260101, content.sites, speed, content.tuning);
    content.Install(rig);
    const leveltest::LoadQueueRig loads(*rig.registry);
    EXPECT_TRUE(rig.stream.Start()) << log.All();
    const leveltest::Drive d = leveltest::DriveTurningAtJunctions(rig, distance, static_cast<int>(distance / speed * 60) * 2);
    EXPECT_FALSE(d.turnStuck) << log.All();
    for (const auto& b : rig.stream.built()) r.blocks.emplace_back(b.id, b.name, b.z, b.frame);
    r.turns = d.turns;
    r.laneEntrances = d.laneEntrances;
    r.shortestAhead = d.shortestAhead;
    r.playerZ = rig.playerZ();
    r.templatesLoaded = leveltest::LoadQueueRig::Outcomes().first;
    return r;
}

TEST(SiteStreaming, AtTopSpeedTheShippedDriveKeepsRoadAheadAndIsTheSameOnAnotherHeapAndThreadTiming) {
    constexpr float kTopSpeed = 40.0f;
    constexpr float kDistance = 400.0f;  // past the first lane entrance and its site change
    testing_support::LogCapture log;
    engine::RenderModule::Install();
    engine::AudioModule::Install();
    engine::AnimationModule::Install();
    Brivo::RegisterGameTypes();

    const DriveRecord first = DriveShipped(kDistance, kTopSpeed, log);
    ASSERT_GE(first.playerZ, kDistance) << log.All();
    EXPECT_GT(first.laneEntrances, 0) << "no lane entrance met";
    EXPECT_GT(first.templatesLoaded, 0u) << "no block template was loaded";
    EXPECT_GE(first.shortestAhead, 0) << "the track ran out";

    // Blocks of every size left live between the first drive's frees, and a thread that keeps a
    // core and the allocator busy while the second drive runs.
    std::vector<std::unique_ptr<char[]>> spacer;
    for (std::size_t i = 0; i < 4000; ++i) spacer.push_back(std::make_unique<char[]>(16 + (i * 37) % 9000));
    std::atomic<bool> stop{false};
    std::thread busy([&stop] {
        std::vector<std::unique_ptr<int[]>> churn(64);
        for (std::size_t i = 0; !stop.load(); ++i) churn[i % churn.size()] = std::make_unique<int[]>(1 + i % 5000);
    });
    const DriveRecord second = DriveShipped(kDistance, kTopSpeed, log);
    stop = true;
    busy.join();

    EXPECT_EQ(second.turns, first.turns);
    EXPECT_EQ(second.laneEntrances, first.laneEntrances);
    EXPECT_EQ(second.templatesLoaded, first.templatesLoaded);
    ASSERT_EQ(second.blocks.size(), first.blocks.size());
    for (std::size_t i = 0; i < first.blocks.size(); ++i)
        ASSERT_EQ(second.blocks[i], first.blocks[i]) << "block " << i << " (id, name, z, frame built) differs";
    engine::AssetStore::Reset();
}

}  // namespace
