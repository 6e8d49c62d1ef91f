// Pick-ups on the track in runs of the real game: a minute of autopilot on the shipped content logs
// no reported error, and the first-person goggles and the super-hero pad are run into and work.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/UserData.h"
#include "tests/run/GameRun.h"
#include "tests/run/StoredSave.h"
#include "tests/run/TraceFile.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ParseTrace;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using brivo_test::Trace;
using brivo_test::TraceRow;

// The flight's start is high over the track: rows this high are the flight in space.
constexpr float kFlightHeight = 150.0f;

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-pickups-" + std::to_string(::getpid()) + "-" + name);
}

// The lines of `text` that hold `mark`, at most `most` of them.
std::string LinesWith(const std::string& text, const std::string& mark, int most = 8) {
    std::istringstream in(text);
    std::string out;
    int found = 0;
    for (std::string line; std::getline(in, line) && found < most;)
        if (line.find(mark) != std::string::npos) {
            out += line + "\n";
            ++found;
        }
    return out;
}

nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(ReadFile(path)); }
void WriteJson(const fs::path& path, const nlohmann::json& json) { std::ofstream(path) << json.dump(2) << "\n"; }

TEST(PickUpRun, AMinuteOfAutopilotOnTheShippedContentReportsNoError) {
    const fs::path data = Scratch("minute");
    fs::remove_all(data);
    // A minute of game time: the autopilot plays at double speed.
    const RunResult r = RunBrivo("--headless --start-run --autopilot --seed 5 --frames 1800 --data-dir " + data.string());
    const std::string log = ReadFile(data / "brivo.log");
    const bool reports = fs::exists(data / "crash-reports") && !fs::is_empty(data / "crash-reports");
    fs::remove_all(data);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(log.find("brivo: the autopilot plays the run"), std::string::npos) << log;
    EXPECT_EQ(LinesWith(log, "[Exception]"), "") << "errors reported in the run";
    EXPECT_EQ(LinesWith(r.output, "[Exception]"), "");
    EXPECT_FALSE(reports) << "crash reports filed";
}

// A test copy of the content in which every power-up slot becomes the one pick-up a test runs into,
// 30 m apart. The autopilot steers round obstacles and never towards a pick-up, and a slot lies in the
// lane its block gives it: only pick-ups in every slot, close together, are met within a short run
// whatever blocks are drawn.
class PickUpRunOnTheTrack : public ::testing::Test {
protected:
    void SetUp() override {
        root = Scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        content = root / "content";
        fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        const fs::path tuning = content / "ScriptObjectAssets/GeneralConfigs.asset";
        nlohmann::json configs = ReadJson(tuning);
        for (auto& group : configs["DefaultSpawnGroupSettings"]) {
            group["PowerupSpawnDistance"] = 30;
            group["PowerupSpawnDistanceVariance"] = 0;
        }
        WriteJson(tuning, configs);
    }
    void TearDown() override { fs::remove_all(root); }

    // Every slot becomes `kind` (a LaneObjectType value).
    void EverySlotBecomes(int kind) {
        const fs::path slots = content / "Prefabs/LaneObjects/Collectables/Collectable_PowerUp";
        for (const char* file : {"01.prefab", "02.prefab", "03.prefab"}) {
            nlohmann::json slot = ReadJson(slots / file);
            for (auto& component : slot["components"])
                if (component["type"] == "CollectableCreator")
                    for (auto& list : component["fields"]["Collectables"])
                        list["Available"] = nlohmann::json::array({{{"CollectableType", kind}, {"probability", 100}}});
            WriteJson(slots / file, slot);
        }
    }

    // The autopilot's run of a player who has finished the first mission, whose reward the
    // super-hero pad is; the trace's rows. (The start from an existing save reports the stand-in
    // store's answers, so errors are looked for in the fresh run above.)
    Trace Run(const std::string& frames) {
        const fs::path data = root / "data";
        SaveAfterTheFirstMission(data);
        if (HasFatalFailure()) return {};
        const fs::path file = root / "trace";
        const RunResult r = RunBrivo("--headless --start-run --autopilot --seed 5 --frames " + frames + " --trace " + file.string() +
                                         " --content " + content.string() + " --data-dir " + data.string(),
                                     brivo_test::kPastFirstRun, BRIVO_TEST_HOST);
        output = r.output;
        log = ReadFile(data / "brivo.log");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Trace t = ParseTrace(ReadFile(file));
        EXPECT_TRUE(t.error.empty()) << t.error;
        return t;
    }

    void SaveAfterTheFirstMission(const fs::path& data) {
        const RunResult first = RunBrivo("--headless --frames 600 --content " + content.string() + " --data-dir " + data.string());
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_EQ(brivo_test::EditSave(data / "Lokset.sqlite",
                                       [](Brivo::UserData& user) {
                                           user.setIntFlag(Varnel::UserDataHandling::IntValueFlag::PowerUp_SuperHero_Unlocked, true);
                                       }),
                  "");
    }

    fs::path root, content;
    std::string output, log;
};

TEST_F(PickUpRunOnTheTrack, TheGogglesStartTheFirstPersonViewAndItRunsOut) {
    EverySlotBecomes(6);  // Collectable_FirstPerson
    const Trace t = Run("1200");
    ASSERT_FALSE(t.rows.empty()) << output;
    // The view starts with its sound and ends with the power-ups' end sound; the giant mode, which
    // shares the start sound, says so in the log.
    const std::size_t started = log.find("varnels----clipHuMuJing");
    ASSERT_NE(started, std::string::npos) << "the goggles were never picked up: " << output;
    EXPECT_EQ(log.find("BroosterSkill"), std::string::npos);
    EXPECT_NE(log.find("varnels----clipQiDong", started), std::string::npos) << "the view never ran out";
    for (const TraceRow& row : t.rows) EXPECT_LT(row.y, kFlightHeight) << "frame " << row.frame;
    EXPECT_NE(t.rows.back().state, "Dead") << output;
}

TEST_F(PickUpRunOnTheTrack, TheSuperHeroPadLaunchesTheFlightOverItsCoinTrail) {
    EverySlotBecomes(7);  // Collectable_SuperHero
    const Trace t = Run("1500");
    ASSERT_FALSE(t.rows.empty()) << output;
    const TraceRow* flying = nullptr;
    int trailCoins = 0;
    for (std::size_t i = 1; i < t.rows.size(); ++i) {
        if (t.rows[i].y < kFlightHeight) continue;
        if (!flying) flying = &t.rows[i];
        trailCoins += t.rows[i].coins - t.rows[i - 1].coins;
    }
    ASSERT_TRUE(flying) << "the character never flew: " << output;
    EXPECT_NE(flying->state, "Dead");
    // The trail begins 100 m past the flight's start.
    const TraceRow& last = t.rows.back();
    EXPECT_GE(last.y, kFlightHeight) << "the flight ended early";
    EXPECT_GT(last.z, 150.0f) << "the flight moves on";
    EXPECT_GT(trailCoins, 0) << "the flight's coin trail was not collected";
}

}  // namespace
