// --autopilot: the run started with --start-run plays itself. Where an unsteered run dies at the
// first bar, the autopilot clears it and runs on, at double game speed. The player is past the first
// run, whose tutorial prompts hold the run still (tests/run/TutorialChaseRunTest.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-autopilot-" + std::to_string(::getpid()) + "-" + name);
}

TEST(AutopilotRun, TheStartedRunPlaysItselfPastTheBarsAtDoubleSpeed) {
    const fs::path data = Scratch("data");
    const fs::path file = Scratch("trace");
    fs::remove_all(data);
    const RunResult r =
        RunBrivo("--headless --start-run --autopilot --seed 7 --frames 700 --trace " + file.string() + " --data-dir " + data.string(),
                 brivo_test::kPastFirstRun, BRIVO_TEST_HOST);
    const Trace t = ParseTrace(ReadFile(file));
    const std::string log = ReadFile(data / "brivo.log");
    fs::remove_all(data);
    fs::remove(file);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(t.error.empty()) << t.error;
    ASSERT_GE(t.rows.size(), 300u) << "a few hundred frames of the run: " << r.output;
    EXPECT_NE(log.find("brivo: the autopilot plays the run"), std::string::npos);

    bool jumped = false;
    for (const TraceRow& row : t.rows) jumped = jumped || row.state == "Jumping";
    EXPECT_TRUE(jumped) << "the bars ahead are jumped";
    const TraceRow& last = t.rows.back();
    EXPECT_NE(last.state, "Dead") << r.output;
    EXPECT_GT(last.z, 200.0f) << "past the first bars, where an unsteered run dies";
    EXPECT_NE(r.output.find("brivo: run ended by quit"), std::string::npos) << r.output;

    // 20 m/s at the first speed step: a 1/60 s frame runs a third of a metre, 2/3 at double speed.
    const TraceRow* from = t.At(t.rows.front().frame + 60);
    const TraceRow* to = t.At(t.rows.front().frame + 90);
    ASSERT_TRUE(from && to);
    EXPECT_NEAR((to->z - from->z) / static_cast<float>(to->frame - from->frame), 20.0f / 30.0f, 0.05f);
}

}  // namespace
