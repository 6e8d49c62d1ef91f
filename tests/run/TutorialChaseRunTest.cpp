// A new player's first run, played by the autopilot on the shipped content: mission 1 opens with the
// tutorial, whose prompts freeze the run until the gesture they ask for, and ends, once its goal is
// reached, in the celebration scene of its chase target. In a window, the first prompt holds the run
// before the sign that shows its gesture.
//
// Mission 1 (the first record of MissionsAsset, written by tools/campaign) carries the chase command
// and the tutorial blocks of MiniTown and SweetTown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/run/GameRun.h"
#include "tests/run/TraceFile.h"
#include "tests/support/VirtualDisplay.h"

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
    // The shipped content as it is: the autopilot answers the prompts and lives to the goal.
    const fs::path data = root / "data";
    const RunResult r = Play(data, 2400);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(data / "brivo.log");
    EXPECT_EQ(PromptsIn(log), kPrompts) << log;
    EXPECT_EQ(log.find("Mission object template failed to load"), std::string::npos) << log;
    EXPECT_NE(r.output.find("brivo: run ended by the mission's goal reached"), std::string::npos) << r.output;
    // The chase target's scene plays once the tutorial is over, and the result opens after it.
    const std::size_t scene = log.find("Mission scene Mission_1_Saving_Vuzedav plays");
    ASSERT_NE(scene, std::string::npos) << log;
    EXPECT_GT(scene, log.rfind(kPrompts.back())) << log;
    EXPECT_NE(r.output.find("SettlementPanelMediator"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("brivo: missions completed 1 claimed 1 records 0:"), std::string::npos) << r.output;
}

// The orange arrow of the tutorial's sign, one row of it per picture row: its width and the row.
struct ArrowRow {
    int y, width;
};

// The arrow's rows in the middle of the view above the HUD's panels; empty for a picture that is
// not there or not the window's size.
std::vector<ArrowRow> ArrowRows(const fs::path& file) {
    if (!fs::exists(file)) return {};
    const std::string bytes = ReadFile(file);
    const engine::DecodedImage image =
        engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    if (image.width != 540 || image.height != 960) return {};
    std::vector<ArrowRow> rows;
    for (int y = 120; y < 400; ++y) {  // from the top, as the picture shows it
        int width = 0;
        for (int x = 135; x < 405; ++x) {
            const engine::Color32 c = image.pixels[static_cast<std::size_t>(image.height - 1 - y) * 540u + static_cast<std::size_t>(x)];
            // Orange under any site's light: strong red, half as much green, little blue.
            const bool orange = c.r >= 170 && c.g >= c.r * 4 / 10 && c.g <= c.r * 7 / 10 && c.b <= c.r / 4;
            if (orange) ++width;
        }
        if (width > 0) rows.push_back({y, width});
    }
    return rows;
}

class FirstRunWindow : public brivo_test::WithVirtualDisplay<::testing::Test> {
protected:
    void SetUp() override {
        if (!display->ready()) GTEST_SKIP() << display->error();
        data = fs::temp_directory_path() / ("brivo-first-run-window-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
    }
    void TearDown() override { fs::remove_all(data); }
    fs::path data;
};

TEST_F(FirstRunWindow, TheFirstPromptHoldsTheRunBeforeTheSignOfItsGesture) {
    // The test host pictures the run once the first prompt has held it for a third of a second
    // (host/RunMoments.cpp); the picture is kept as artefacts/first-run-prompt.png.
    const std::string prefix = (fs::path(BRIVO_ARTEFACTS_DIR) / "first-run-").string();
    const fs::path file = prefix + "prompt.png";
    fs::remove(file);
    const RunResult run = RunBrivo("--data-dir " + data.string() + " --seed 5 --fixed-dt 0.03333 --frames 600 --start-run --autopilot",
                                   "BRIVO_TEST_MOMENTS=" + prefix + " " + display->environment(), BRIVO_TEST_HOST);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("tutorial prompt pictured " + file.string()), std::string::npos) << run.output;
    const std::vector<std::string> prompts = PromptsIn(ReadFile(data / "brivo.log"));
    ASSERT_FALSE(prompts.empty()) << run.output;
    EXPECT_EQ(prompts.front(), kPrompts.front());

    // The sign ahead of the character shows the gesture the prompt waits for: an arrow that points
    // up, its head (the widest row) above a narrower shaft.
    const std::vector<ArrowRow> rows = ArrowRows(file);
    ASSERT_GE(rows.size(), 40u) << "no arrow on the sign in " << file;
    const auto widest = std::max_element(rows.begin(), rows.end(), [](ArrowRow a, ArrowRow b) { return a.width < b.width; });
    const int top = rows.front().y, bottom = rows.back().y;
    EXPECT_LT(widest->y, (top + bottom) / 2) << "the head is at the top";
    EXPECT_LT(rows.front().width, widest->width / 2) << "the head narrows to its tip";
    EXPECT_LT(rows.back().width, widest->width / 2) << "a shaft below the head";
}

}  // namespace
