// A new player's first run, played by the autopilot on the shipped content: mission 1 opens with the
// tutorial, whose prompts freeze the run until the gesture they ask for, and ends, once its goal is
// reached, in the celebration scene of its chase target.
//
// Mission 1 (the first record of MissionsAsset, written by tools/campaign) carries the chase command
// and the tutorial blocks of MiniTown and SweetTown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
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

// The prompts of the tutorial, in the order its blocks lay them.
const std::vector<std::string> kPrompts{"Tutorial prompt: Up (WaitForSwipeUpTrigger)", "Tutorial prompt: Down (WaitForSwipeDownTrigger)",
                                        "Tutorial prompt: Left (WaitForSwipeLeftTrigger)",
                                        "Tutorial prompt: Right (WaitForSwipeRightTrigger)"};

std::vector<std::string> PromptsIn(const std::string& log) {
    std::vector<std::string> found;
    const std::regex prompt("Tutorial prompt: [A-Za-z]+ \\([A-Za-z]+\\)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), prompt); it != std::sregex_iterator(); ++it) found.push_back(it->str());
    return found;
}

// Stretches of at least `frames` trace rows in which the character stood still while running.
int Freezes(const Trace& t, int frames) {
    int freezes = 0, still = 0;
    for (std::size_t i = 1; i < t.rows.size(); ++i) {
        still = t.rows[i].z == t.rows[i - 1].z && t.rows[i].state != "Dead" ? still + 1 : 0;
        if (still == frames) ++freezes;
    }
    return freezes;
}

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("brivo-first-run-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    RunResult Play(const fs::path& data, int frames, const std::string& extra = {}) {
        return RunBrivo("--headless --start-run --autopilot --seed 5 --frames " + std::to_string(frames) + " --trace " +
                        (root / "trace").string() + " --data-dir " + data.string() + extra);
    }

    fs::path root;
};

TEST_F(FirstRun, TheTutorialPromptsEachGestureOnceAndNeverAgain) {
    const fs::path data = root / "data";
    const RunResult first = Play(data, 1100);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string log = ReadFile(data / "brivo.log");
    const Trace t = ParseTrace(ReadFile(root / "trace"));
    ASSERT_TRUE(t.error.empty()) << t.error;

    // Each prompt shows once, in the blocks' order, and holds the run until the autopilot's gesture.
    EXPECT_EQ(PromptsIn(log), kPrompts) << log;
    EXPECT_GE(Freezes(t, 20), static_cast<int>(kPrompts.size())) << "a prompt stops the character where it stands";
    ASSERT_FALSE(t.rows.empty());
    EXPECT_NE(t.rows.back().state, "Dead") << first.output;
    EXPECT_GT(t.rows.back().z, 200.0f) << "the run goes on past the tutorial: " << first.output;

    // The tutorial is done: the next start's run prompts nothing.
    const RunResult second = Play(data, 600);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string again = ReadFile(data / "brivo.log").substr(log.size());
    EXPECT_TRUE(PromptsIn(again).empty()) << again;
}

TEST_F(FirstRun, MissionOneEndsInTheCelebrationSceneOfItsChaseTarget) {
    // Hits that cost nothing, so the autopilot surely reaches the goal.
    const fs::path content = root / "content";
    fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const fs::path tuningFile = content / "ScriptObjectAssets" / "GeneralConfigs.asset";
    nlohmann::json tuning = nlohmann::json::parse(ReadFile(tuningFile));
    tuning["headCollisonDamage"] = 0;
    tuning["sideCollisonDamage"] = 0;
    std::ofstream(tuningFile) << tuning.dump(2);

    const fs::path data = root / "data";
    const RunResult r = Play(data, 2400, " --content " + content.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(data / "brivo.log");
    EXPECT_EQ(log.find("Mission object template failed to load"), std::string::npos) << log;
    EXPECT_NE(r.output.find("brivo: run ended by the mission's goal reached"), std::string::npos) << r.output;
    // The chase target's scene plays, and the result opens once it is over.
    const std::size_t scene = log.find("Mission scene Mission_1_Saving_Vuzedav plays");
    EXPECT_NE(scene, std::string::npos) << log;
    EXPECT_NE(r.output.find("SettlementPanelMediator"), std::string::npos) << r.output;
}

}  // namespace
