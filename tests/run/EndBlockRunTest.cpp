// The ending that runs the character into an end block, in a run that plays itself on the mini town
// (the test host starts it; nothing in the shipped game does): the track is rebuilt from the origin,
// the character put on the middle lane there, and it runs into the end block (through the mini
// town's entrance into the end block's site when that is another one) and stops most of the way
// through it, as the end block has no end trigger of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/run/GameRun.h"
#include "tests/run/TraceFile.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ParseTrace;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using brivo_test::Trace;
using brivo_test::TraceRow;

// Seed 3 starts on the mini town.
constexpr int kSeed = 3;
constexpr int kAfterHandOver = 200;
constexpr int kFrames = 640;
constexpr float kPiece = 6;
constexpr float kRebuildZ = -5;

// Length in metres of a block of a group file; the first one matching `match`.
template <class F>
std::optional<float> BlockLength(const std::string& group, F match) {
    const nlohmann::json j = nlohmann::json::parse(ReadFile(fs::path(BRIVO_SOURCE_DIR "/content/ScriptObjectAssets/BlockGroups") / group));
    for (const nlohmann::json& b : j["Blocks"])
        if (match(b)) return kPiece * b["BlockLength"].get<float>();
    return std::nullopt;
}

bool IsJunction(const nlohmann::json& b) {
    const int type = b["BlockType"].get<int>();
    return type == 1 || type == 2 || type == 5;
}

class EndBlock : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("brivo-end-block-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(EndBlock, TheCharacterIsPutOnTheMiddleLaneAtTheOriginAndRunsIntoTheEndBlock) {
    struct Case {
        int block;
        const char* name;
        const char* group;  // the end block's
        int site;           // the end block's, as the group files number it
        const char* siteName;
    };
    const Case cases[] = {
        {35, "MINITO_025_A_Wal", "MiniScene_MiniTown_LevelBlocks.asset", 1, "MiniScene_MiniTown"},
        {71, "SWEETO_025_A_Wal", "MiniScene_SweetTown_LevelBlocks.asset", 2, "MiniScene_SweetTown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<float> endLength = BlockLength(c.group, [&](const nlohmann::json& b) { return b["BlockIdentifier"] == c.block; });
        ASSERT_TRUE(endLength);
        // Another site is entered through the mini town's first entrance into it that is no junction.
        float entrance = 0;
        if (c.site != 1) {
            const std::optional<float> length = BlockLength("MiniScene_MiniTown_TransitionBlocks.asset", [&](const nlohmann::json& b) {
                return b["TargetSite"] == c.site && !IsJunction(b);
            });
            ASSERT_TRUE(length);
            entrance = *length;
        }
        const float endStart = kRebuildZ + entrance;

        const fs::path data = root / c.name;
        const fs::path file = root / (std::string(c.name) + ".trace");
        const RunResult r = RunBrivo("--headless --start-run --autopilot --seed " + std::to_string(kSeed) + " --frames " +
                                         std::to_string(kFrames) + " --trace " + file.string() + " --data-dir " + data.string(),
                                     "BRIVO_TEST_END_BLOCK=" + std::to_string(c.block) + ":" + std::to_string(kAfterHandOver) + " " +
                                         brivo_test::kPastFirstRun,
                                     BRIVO_TEST_HOST);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string started = brivo_test::After(r.output, "test host: frame ");
        ASSERT_NE(started.find(std::string("runs into end block ") + c.name), std::string::npos) << r.output;
        ASSERT_NE(started.find("site MiniScene_MiniTown"), std::string::npos) << r.output;
        const long long startFrame = std::stoll(started);
        const Trace t = ParseTrace(ReadFile(file));
        ASSERT_TRUE(t.error.empty()) << t.error;
        ASSERT_FALSE(t.rows.empty());

        // The first frame back at the origin: x 0 on the ground, the middle lane.
        std::size_t rebuilt = 0;
        while (rebuilt < t.rows.size() && (t.rows[rebuilt].frame <= startFrame || t.rows[rebuilt].z > 1)) ++rebuilt;
        ASSERT_LT(rebuilt, t.rows.size()) << "never put back at the origin";
        ASSERT_GT(rebuilt, 0u);
        EXPECT_GT(t.rows[rebuilt - 1].z, 50.0f) << "it ran on the old track until then";
        const TraceRow& origin = t.rows[rebuilt];
        EXPECT_NEAR(origin.z, 0.0f, 1.0f);
        EXPECT_EQ(origin.x, 0.0f);
        EXPECT_EQ(origin.y, 0.0f);
        EXPECT_EQ(origin.lane, 0) << "the middle lane";

        // From there forward on the middle lane, never back, until it stops in the end block and stays.
        const TraceRow& last = t.rows.back();
        for (std::size_t i = rebuilt + 1; i < t.rows.size(); ++i) {
            EXPECT_GE(t.rows[i].z, t.rows[i - 1].z) << "frame " << t.rows[i].frame;
            EXPECT_EQ(t.rows[i].x, 0.0f) << "frame " << t.rows[i].frame;
        }
        EXPECT_GT(last.z, endStart + 0.8f * *endLength) << "most of the way through the end block";
        // The stop comes once the flash has faded, a step or so on at the double speed of the run.
        EXPECT_LT(last.z, endStart + *endLength + 1.0f) << "stopped at the block's end, not run on past it";
        int still = 0;
        for (std::size_t i = t.rows.size() - 1; i > rebuilt && t.rows[i - 1].z == last.z; --i) ++still;
        EXPECT_GE(still, 30) << "it stopped there";
        EXPECT_EQ(last.site, c.siteName);

        const std::string log = ReadFile(data / "brivo.log");
        EXPECT_NE(log.find(std::string("No end trigger found? blockIdentifier ") + c.name), std::string::npos);
        EXPECT_EQ(log.find("site entrance block did not activate?"), std::string::npos);
        EXPECT_EQ(log.find("No non junction forced transition found"), std::string::npos);
    }
}

}  // namespace
