// A run that ends in a death (the test host kills the character a second after the hand-over, so
// the track cannot change the moment): the revive offer opens and counts down unanswered, the run
// ends, its result opens as a loss and pays the run's coins into the meta archive, and the
// result's continue button, tapped by the input script, brings the menu back. In a window on a
// virtual display a run like it leaves pictures of the HUD, the revive offer and the result (a run
// past the first: the window's frames are longer, and the first run's tutorial would hold it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture2D.h"
#include "tests/run/GameRun.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::After;
using brivo_test::MetaArchive;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;

constexpr const char* kDeathAfter = "BRIVO_TEST_DEATH_AFTER=60 ";
// The result's continue button: centred, 390 units below the middle of a 1080 x 1920 screen. The
// result opens near frame 630; the taps before it land on the dead run and the revive offer's
// backdrop, clear of its buttons, and do nothing.
constexpr const char* kScript =
    "screen 1080 1920 dpi 420\n"
    "frame 690 touch 0 tap 540 570\n"
    "frame 720 touch 0 tap 540 570\n"
    "frame 750 touch 0 tap 540 570\n"
    "frame 780 touch 0 tap 540 570\n"
    "frame 810 touch 0 tap 540 570\n"
    "frame 840 touch 0 tap 540 570\n";
constexpr int kFrames = 1000;  // an upper bound: the host quits once the menu is back

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-death-" + std::to_string(::getpid()) + "-" + name);
}

// Frame numbers of "test host: frame N <what>" lines; empty when there is none.
std::vector<long long> FramesOf(const std::string& output, const std::string& what) {
    std::vector<long long> frames;
    const std::regex line("test host: frame ([0-9]+) " + what);
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) frames.push_back(std::stoll((*it)[1]));
    return frames;
}

class DeathRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path script = Scratch("script.txt");
        const fs::path data = Scratch("data");
        fs::remove_all(data);
        std::ofstream(script) << kScript;
        run = RunBrivo("--headless --start-run --seed 7 --frames " + std::to_string(kFrames) + " --input " + script.string() +
                           " --data-dir " + data.string(),
                       kDeathAfter, BRIVO_TEST_HOST);
        log = ReadFile(data / "brivo.log");
        archive = MetaArchive(data);
        fs::remove_all(data);
        fs::remove(script);
    }
    void SetUp() override { ASSERT_EQ(run.exitCode, 0) << run.output; }

    static inline RunResult run;
    static inline std::string log;
    static inline nlohmann::json archive;
};

TEST_F(DeathRun, TheOfferRunsOutTheResultOpensAndItsContinueButtonBringsTheMenuBack) {
    const std::string& out = run.output;
    const std::vector<long long> death = FramesOf(out, "the character dies");
    const std::vector<long long> offer = FramesOf(out, "the revive offer shows");
    const std::vector<long long> result = FramesOf(out, "the run's result shows");
    const std::vector<long long> menu = FramesOf(out, "the menu is back");
    ASSERT_EQ(death.size(), 1u) << out;
    ASSERT_EQ(offer.size(), 1u) << out;
    ASSERT_EQ(result.size(), 1u) << out;
    ASSERT_EQ(menu.size(), 1u) << out;
    // A second of game time (60 frames) after the death, plus the panel's package load.
    EXPECT_GE(offer[0] - death[0], 60) << out;
    EXPECT_LE(offer[0] - death[0], 70) << out;
    // The countdown of 2.4 s ran out and ended the run, the run's end sequence opened the result.
    EXPECT_GE(result[0] - offer[0], 144) << out;
    EXPECT_NE(After(out, "brivo: run ended by death: "), "") << out;
    EXPECT_NE(log.find("Settlement: level 0, win false"), std::string::npos);
    // Not before the result: the tap on its button did it.
    EXPECT_GT(menu[0], result[0]) << out;
    EXPECT_LE(menu[0], 870) << "a tap of the script brought it back";
    EXPECT_EQ(After(out, "the menu is back, open panels:"), " Brivo.MainPanelMediator Brivo.ToastPanelMediator") << out;
    EXPECT_EQ(After(out, "brivo: open panels: "), "Brivo.MainPanelMediator Brivo.ToastPanelMediator") << out;
}

TEST_F(DeathRun, TheResultPaysTheRunsCoinsIntoTheMetaArchiveOnceAndRecordsTheLevel) {
    std::smatch m;
    const std::string paid = After(run.output, "the run's result shows, ");
    ASSERT_TRUE(std::regex_match(paid, m, std::regex("paid ([0-9]+) coins and ([0-9]+) skin fragments"))) << run.output;
    ASSERT_TRUE(archive.is_object()) << "no meta archive in the data folder";
    // A fresh player has none: the balance is the one payment.
    EXPECT_EQ(archive.value("Coin", -1), std::stoi(m[1]));
    EXPECT_GT(std::stoi(m[1]), 0) << "the run picked coins up";
    EXPECT_EQ(archive.value("RolePiece", -1), std::stoi(m[2]));
    bool recorded = false;
    for (const auto& level : archive.value("LevelDatas", nlohmann::json::array()))
        recorded = recorded || level.value("mapId", -1) == 0;
    EXPECT_TRUE(recorded) << archive.dump();
}

class DeathRunPictures : public brivo_test::WithVirtualDisplay<::testing::Test> {};

TEST_F(DeathRunPictures, TheHudTheReviveOfferAndTheResultArePictured) {
    if (!display->ready()) GTEST_SKIP() << display->error();
    fs::create_directories(BRIVO_ARTEFACTS_DIR);
    const std::string prefix = (fs::path(BRIVO_ARTEFACTS_DIR) / "death-run-").string();
    const char* names[] = {"hud", "revive", "result"};
    for (const char* name : names) fs::remove(prefix + name + ".png");
    const fs::path data = Scratch("window-data");
    fs::remove_all(data);
    const RunResult shots = RunBrivo("--start-run --seed 7 --frames 3000 --data-dir " + data.string(),
                                     std::string(kDeathAfter) + brivo_test::kPastFirstRun + " BRIVO_TEST_SHOTS=" + prefix + " " +
                                         display->environment(),
                                     BRIVO_TEST_HOST);
    fs::remove_all(data);
    ASSERT_EQ(shots.exitCode, 0) << shots.output;

    struct Spot {
        const char* what;
        float x, y;  // in a 1080 x 1920 layout, origin bottom-left
        int r, g, b;
    };
    struct Picture {
        const char* name;
        std::vector<Spot> spots;
    };
    const Picture pictures[] = {
        {"hud", {}},
        {"revive", {{"the coin revive button", 300, 860, 52, 178, 89}, {"the video revive button", 300, 680, 51, 115, 222}}},
        {"result", {{"the continue button", 300, 570, 51, 115, 222}}},
    };
    std::vector<engine::DecodedImage> images;
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const std::string file = prefix + p.name + ".png";
        EXPECT_NE(shots.output.find("picture " + file), std::string::npos) << shots.output;
        const std::string bytes = ReadFile(file);
        engine::DecodedImage image;
        try {
            image = engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what();
            continue;
        }
        ASSERT_EQ(image.width, 540);
        ASSERT_EQ(image.height, 960);
        for (const Spot& s : p.spots) {
            const engine::Color32 c = image.pixels[static_cast<std::size_t>(s.y / 2) * 540 + static_cast<std::size_t>(s.x / 2)];
            EXPECT_LE(std::abs(c.r - s.r) + std::abs(c.g - s.g) + std::abs(c.b - s.b), 36)
                << s.what << ": (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
        }
        images.push_back(std::move(image));
    }
    // The HUD's picture is of the run, not of a panel over it: where the offer's buttons will be
    // the track shows.
    if (images.size() == 3) {
        const std::size_t at = static_cast<std::size_t>(860 / 2) * 540 + 300 / 2;
        const engine::Color32 hud = images[0].pixels[at], offer = images[1].pixels[at];
        EXPECT_GT(std::abs(hud.r - offer.r) + std::abs(hud.g - offer.g) + std::abs(hud.b - offer.b), 60);
    }
}

}  // namespace
