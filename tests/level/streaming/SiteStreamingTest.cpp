// Five kilometres of the shipped track with site changes on, driven as the streaming test drives it
// (the player's z on the fixed clock, no runner) and with the runner's part at junctions played by
// the test: at every junction it meets it turns into a side route, standing while the level turns.
// The sites the level may change to are those of a new player's save, as the level reads them at
// start-up.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
