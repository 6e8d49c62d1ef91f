// The shipped track as a player meets it. A long run that plays itself changes site again and again,
// by junctions, by a lane entrance that takes the road down or up to another level and through a
// teleport, rides a stunt lane's scooter, speeds up and runs on the walls of a tunnel. The player
// has reached the third mission (stunt lanes are laid from there on) and opened every site; the
// content is a copy of the shipped one whose mission goal is out of reach and whose hits cost no
// life, so that the run lasts. And --seed lays the track: the same seed plays the same run, another
// seed another track; a new player's run starts only in the sites it has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/run/GameRun.h"
#include "tests/run/TourRun.h"
#include "tests/run/TraceFile.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::kTourFrames;
using brivo_test::kTourSeed;
using brivo_test::ParseTrace;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using brivo_test::Trace;
using brivo_test::TraceRow;

// A lane entrance moves the road eight layers of 5 m up or down.
constexpr float kLevelChange = 40.0f;
// Higher above its road than a roof (5 m) and a jump from it: only the stunt lane's scooter flies
// there, for a second or so.
constexpr float kFlightHeight = 7.5f;
constexpr float kFlightCeiling = 10.0f;
constexpr int kFlightRows = 10;

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-site-tour-" + std::to_string(::getpid()) + "-" + name);
}

// What the run met, read off its trace.
struct Tour {
    std::set<std::string> sites;
    int topStep = 0;
    int junctionTurns = 0;  // the site changed while the character stood still, as the world turned
    int wallRunFrames = 0;  // beside the lanes, on a tunnel wall
    int laneEntrances = 0;  // running, the character reached a road a level above or below
    int teleports = 0;      // the character was put back to the origin in another site
    int stuntFlights = 0;   // it flew on above its road, as the scooter carries it
};

Tour Read(const Trace& t) {
    Tour tour;
    float road = 0;  // the height of the road the run is on
    int flying = 0;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const TraceRow& r = t.rows[i];
        if (r.site != "-") tour.sites.insert(r.site);
        tour.topStep = std::max(tour.topStep, r.step);
        if (std::fabs(r.x) > 4.0f) ++tour.wallRunFrames;
        const bool running = r.state == "Running";
        if (running && std::fabs(std::fabs(r.y - road) - kLevelChange) < 0.5f) {
            ++tour.laneEntrances;
            road = std::round(r.y);
        }
        const float above = r.y - road;
        if (running && above >= kFlightHeight && above <= kFlightCeiling) {
            ++flying;
        } else {
            if (flying >= kFlightRows) ++tour.stuntFlights;
            flying = 0;
        }
        if (i == 0 || r.site == t.rows[i - 1].site) continue;
        const TraceRow& before = t.rows[i - 1];
        // A teleport starts the new site's road at the origin, on the ground.
        if (r.z < 1.0f && before.z > 100.0f) {
            ++tour.teleports;
            road = 0;
        }
        if (r.z == before.z && i + 1 < t.rows.size() && t.rows[i + 1].z == r.z) ++tour.junctionTurns;
    }
    return tour;
}

class SiteTour : public ::testing::Test {
protected:
    void SetUp() override {
        root = Scratch("root");
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The shipped content with the mission's goal out of reach and hits that cost no life.
    fs::path LastingContent() {
        const fs::path content = root / "content";
        brivo_test::CopyLastingContent(content);
        return content;
    }

    fs::path root;
};

TEST_F(SiteTour, ALongRunChangesSiteEveryWayRidesAStuntLaneSpeedsUpAndRunsOnATunnelWall) {
    const fs::path content = LastingContent();
    const fs::path data = root / "data";
    const fs::path file = root / "trace";

    // A first start makes the save; the player has then finished the first two missions.
    ASSERT_EQ(brivo_test::MakeTourPlayer(data), "");

    const RunResult r = RunBrivo("--headless --start-run --autopilot --seed " + std::to_string(kTourSeed) + " --frames " +
                                 std::to_string(kTourFrames) + " --trace " + file.string() + " --content " +
                                 content.string() + " --data-dir " + data.string());
    const Trace t = ParseTrace(ReadFile(file));
    const std::string log = ReadFile(data / "brivo.log");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(t.error.empty()) << t.error;
    ASSERT_FALSE(t.rows.empty()) << r.output;
    EXPECT_NE(r.output.find("brivo: run ended by quit"), std::string::npos) << "the run lasted to the last frame\n" << r.output;
    EXPECT_EQ(log.find("No BlockTemplate found"), std::string::npos) << "a site change was refused";

    const Tour tour = Read(t);
    std::string seen;
    for (const auto& s : tour.sites) seen += s + " ";
    SCOPED_TRACE("sites " + seen + "after " + std::to_string(static_cast<int>(t.rows.back().z)) + " m");
    EXPECT_GE(tour.sites.size(), 3u);
    EXPECT_GE(tour.topStep, 2) << "the speed steps up as the run goes on";
    EXPECT_GE(tour.junctionTurns, 1);
    EXPECT_GE(tour.laneEntrances, 1) << "no lane entrance to another level";
    EXPECT_GE(tour.teleports, 1) << "no teleport";
    EXPECT_GE(tour.stuntFlights, 1) << "no scooter flight off a stunt lane";
    EXPECT_GT(tour.wallRunFrames, 0) << "no wall-run tunnel";
}

TEST_F(SiteTour, TheSeedLaysTheTrackAndTheSameSeedPlaysTheSameRun) {
    auto run = [&](int seed, const std::string& name) {
        const fs::path data = root / ("data-" + name);
        const fs::path file = root / ("trace-" + name);
        const RunResult r = RunBrivo("--headless --start-run --autopilot --seed " + std::to_string(seed) +
                                     " --frames 600 --trace " + file.string() + " --data-dir " + data.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadFile(file);
    };
    const std::string a = run(11, "a"), again = run(11, "again"), other = run(12, "other");
    const Trace ta = ParseTrace(a), tb = ParseTrace(other);
    ASSERT_TRUE(ta.error.empty() && tb.error.empty()) << ta.error << tb.error;
    ASSERT_TRUE(ta.hashMatches);
    EXPECT_EQ(a, again) << "one seed, one run";

    // The track itself differs, not only where the coins lie: the start site, or the road laid
    // ahead, which follows the blocks' lengths.
    bool differs = false;
    for (std::size_t i = 0; i < std::min(ta.rows.size(), tb.rows.size()) && !differs; ++i)
        differs = ta.rows[i].site != tb.rows[i].site || ta.rows[i].ahead != tb.rows[i].ahead;
    EXPECT_TRUE(differs) << "two seeds laid the same blocks";
}

TEST_F(SiteTour, ANewPlayersRunStartsOnlyInTheSitesItHasUnlocked) {
    // Seeds that drew the start from all five sites put a new player in locked ones.
    const std::set<std::string> unlocked{"MiniScene_MiniTown", "MiniScene_SweetTown"};
    std::vector<std::future<std::pair<RunResult, std::string>>> runs;
    for (int seed = 1; seed <= 8; ++seed)
        runs.push_back(std::async(std::launch::async, [&, seed] {
            const fs::path data = root / ("data-" + std::to_string(seed));
            const fs::path file = root / ("trace-" + std::to_string(seed));
            RunResult r = RunBrivo("--headless --start-run --seed " + std::to_string(seed) + " --frames 320 --trace " + file.string() +
                                   " --data-dir " + data.string());
            return std::make_pair(std::move(r), ReadFile(file));
        }));
    std::set<std::string> starts;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto [r, text] = runs[static_cast<std::size_t>(seed - 1)].get();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const Trace t = ParseTrace(text);
        ASSERT_TRUE(t.error.empty()) << t.error;
        ASSERT_FALSE(t.rows.empty()) << r.output;
        EXPECT_EQ(unlocked.count(t.rows.front().site), 1u) << t.rows.front().site;
        starts.insert(t.rows.front().site);
    }
    EXPECT_EQ(starts, unlocked) << "the seed still draws among the unlocked sites";
}

}  // namespace
