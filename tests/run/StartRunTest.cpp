// Runs played from the command line: --start-run presses play once the menu is up, an input script
// steers the character, --trace records every frame of the run and the summary says how it ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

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

constexpr const char* kHeader = "frame z x y lane state step speed power life coins ahead site";

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-startrun-" + std::to_string(::getpid()) + "-" + name);
}

// The first line where two texts part, for a message that does not print whole traces.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t begin = a.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    return "first difference:\n  " + a.substr(from, a.find('\n', from) - from) + "\n  " + b.substr(from, b.find('\n', from) - from);
}

// Keys as a player at a keyboard and swipes as touches, all after the run is handed over and before
// the character reaches the first obstacle that none of them clears.
constexpr const char* kSteering = R"(screen 1080 1920 dpi 420
frame 300 key left tap
frame 350 touch 1 began 540 960
frame 351 touch 1 moved 640 960
frame 352 touch 1 moved 760 960
frame 353 touch 1 ended
frame 400 key up tap
frame 460 touch 2 began 540 960
frame 461 touch 2 moved 540 860
frame 462 touch 2 moved 540 700
frame 463 touch 2 ended
frame 530 key D tap
)";
constexpr int kSteeringFrames = 900;
// The gesture takes a few frames to be recognised, the move a few more to show.
constexpr long long kTolerance = 30;

// Two fresh starts with the same seed and script; the traces and summaries of both.
class SteeredRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path script = Scratch("steering.txt");
        std::ofstream(script) << kSteering;
        for (int i = 0; i < 2; ++i) {
            const fs::path data = Scratch("steered-data-" + std::to_string(i));
            const fs::path trace = Scratch("steered-trace-" + std::to_string(i));
            fs::remove_all(data);
            runs[i] = RunBrivo("--headless --start-run --seed 7 --frames " + std::to_string(kSteeringFrames) + " --input " +
                                   script.string() + " --trace " + trace.string() + " --data-dir " + data.string(),
                               brivo_test::kPastFirstRun, BRIVO_TEST_HOST);
            texts[i] = ReadFile(trace);
            fs::remove_all(data);
            fs::remove(trace);
        }
        fs::remove(script);
        trace = ParseTrace(texts[0]);
    }
    static inline RunResult runs[2];
    static inline std::string texts[2];
    static inline Trace trace;
};

TEST_F(SteeredRun, TheSameSeedAndScriptGiveTheSameTraceByteForByte) {
    ASSERT_EQ(runs[0].exitCode, 0) << runs[0].output;
    ASSERT_EQ(runs[1].exitCode, 0) << runs[1].output;
    ASSERT_TRUE(trace.error.empty()) << trace.error << "\n" << texts[0];
    EXPECT_EQ(trace.header, kHeader);
    EXPECT_TRUE(trace.hashMatches) << "the last line is the FNV-1a 64 hash of the lines before it";
    ASSERT_FALSE(trace.rows.empty()) << "the play button started a run: " << runs[0].output;
    for (std::size_t i = 1; i < trace.rows.size(); ++i)
        ASSERT_EQ(trace.rows[i].frame, trace.rows[i - 1].frame + 1) << "one row per frame, none missing";
    EXPECT_GT(trace.rows.back().z, trace.rows.front().z + 50) << "the character ran";
    EXPECT_GE(trace.rows.back().ahead, 50) << "road is laid ahead of it";
    for (const TraceRow& r : trace.rows)
        ASSERT_EQ(r.site.rfind("MiniScene_", 0), 0u) << "frame " << r.frame << " names no site: " << r.site;
    EXPECT_TRUE(texts[1] == texts[0]) << FirstDifference(texts[0], texts[1]);
    EXPECT_NE(runs[0].output.find("brivo: run ended by "), std::string::npos) << runs[0].output;
    EXPECT_EQ(runs[1].output.substr(runs[1].output.find("brivo: run ended by ")),
              runs[0].output.substr(runs[0].output.find("brivo: run ended by ")))
        << "the same summary";
}

TEST_F(SteeredRun, TheCharacterChangesLaneJumpsAndSlidesWhereTheScriptSays) {
    ASSERT_FALSE(trace.rows.empty()) << runs[0].output;
    ASSERT_LT(trace.rows.front().frame, 300) << "the run is handed over before the first gesture";
    ASSERT_GT(trace.rows.back().frame, 560) << "the run lasts past the last gesture";
    // The first frame in [from, from + kTolerance] for which `holds` is true; 0 for none.
    auto firstWhere = [](long long from, auto holds) -> long long {
        for (const TraceRow& r : trace.rows)
            if (r.frame >= from && r.frame <= from + kTolerance && holds(r)) return r.frame;
        return 0;
    };
    struct Lane {
        const char* gesture;
        long long frame;
        int lane;
    };
    const Lane lanes[] = {{"left key", 300, -1}, {"swipe right", 350, 0}, {"D key", 530, 1}};
    for (const Lane& c : lanes) {
        SCOPED_TRACE(c.gesture);
        ASSERT_NE(trace.At(c.frame), nullptr);
        EXPECT_NE(trace.At(c.frame)->lane, c.lane) << "not in that lane before";
        EXPECT_NE(firstWhere(c.frame, [&](const TraceRow& r) { return r.lane == c.lane; }), 0);
    }

    // The up key: the character rises and lands again where it took off.
    const TraceRow* takeOff = trace.At(400);
    ASSERT_NE(takeOff, nullptr);
    float top = takeOff->y;
    long long landed = 0;
    for (const TraceRow& r : trace.rows) {
        if (r.frame < 400 || r.frame > 400 + 120) continue;
        top = std::max(top, r.y);
        if (top > takeOff->y + 1.0f && !landed && std::abs(r.y - takeOff->y) < 0.05f && r.state == "Running") landed = r.frame;
    }
    EXPECT_GT(top, takeOff->y + 1.0f) << "the jump rises";
    EXPECT_NE(firstWhere(400, [](const TraceRow& r) { return r.state == "Jumping"; }), 0);
    EXPECT_NE(landed, 0) << "and lands within two seconds";

    // The swipe down: a slide.
    EXPECT_NE(firstWhere(460, [](const TraceRow& r) { return r.state == "Sliding"; }), 0);
}

TEST(UnsteeredRun, RunsIntoTheFirstObstacleAndTheSummarySaysItDied) {
    const fs::path data = Scratch("unsteered-data");
    const fs::path file = Scratch("unsteered-trace");
    fs::remove_all(data);
    // Past the first run, whose first tutorial prompt would hold the unsteered character still.
    const RunResult r = RunBrivo("--headless --start-run --seed 7 --frames 900 --trace " + file.string() + " --data-dir " + data.string(),
                                 brivo_test::kPastFirstRun, BRIVO_TEST_HOST);
    const Trace t = ParseTrace(ReadFile(file));
    fs::remove_all(data);
    fs::remove(file);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::size_t at = r.output.find("brivo: run ended by death: ");
    ASSERT_NE(at, std::string::npos) << r.output;
    const std::string line = r.output.substr(at, r.output.find('\n', at) - at);
    EXPECT_NE(line.find(" m with "), std::string::npos) << line;
    ASSERT_TRUE(t.error.empty()) << t.error;
    ASSERT_FALSE(t.rows.empty());
    EXPECT_LE(t.rows.back().life, 0.0f) << "no life left at the end: " << line;
}

class RunOptions : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = Scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(RunOptions, ATraceThatCannotBeWrittenFailsTheRunAndNamesTheFile) {
    fs::create_directories(dataDir / "a-folder");
    const fs::path cases[] = {dataDir / "no-such-folder" / "trace.txt", dataDir / "a-folder"};
    for (const fs::path& file : cases) {
        SCOPED_TRACE(file.string());
        const RunResult r = RunBrivo("--headless --frames 10 --trace " + file.string() + " --data-dir " + (dataDir / "data").string());
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("the trace " + file.string() + " could not be written"), std::string::npos) << r.output;
    }
    EXPECT_TRUE(fs::is_directory(dataDir / "a-folder")) << "the folder in the trace's place stays";
}

TEST_F(RunOptions, ATraceIsNeverWrittenThroughALinkAndWithoutARunHasNoRows) {
    const fs::path target = dataDir / "someone-elses-file";
    std::ofstream(target) << "keep me";
    const fs::path link = dataDir / "trace.txt";
    fs::create_symlink(target, link);
    // No --start-run: the menu stays up and no run starts.
    const RunResult r = RunBrivo("--headless --frames 400 --trace " + link.string() + " --data-dir " + (dataDir / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(target), "keep me");
    EXPECT_FALSE(fs::is_symlink(link)) << "the link is replaced by the trace";
    const Trace t = ParseTrace(ReadFile(link));
    EXPECT_TRUE(t.error.empty()) << t.error;
    EXPECT_EQ(t.header, kHeader);
    EXPECT_TRUE(t.hashMatches);
    EXPECT_TRUE(t.rows.empty());
    EXPECT_EQ(r.output.find("brivo: run ended"), std::string::npos) << r.output;
}

}  // namespace
