// `brivo --dev-panels` starts in the developer scene for panels: a tap on its sign-in button opens
// the sign-in panel over the list, a tap on the first card claims it into the archive of the data
// folder; its main panel button loads the core resources, so UIKit answers the icons from them; the
// option is described by --help and refused beside --start-run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::After;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;

// The list's sign-in button, then the first sign-in card, on a 1080 x 1920 screen (origin bottom left).
constexpr const char* kTaps = R"(screen 1080 1920 dpi 420
frame 20 touch 0 tap 285 315
frame 40 touch 1 tap 240 1280
)";

TEST(DevPanelsRun, TheSignInButtonOpensThePanelAndItsFirstCardIsClaimedIntoTheArchive) {
    const fs::path base = fs::temp_directory_path() / ("brivo-devpanels-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    const fs::path script = base / "taps.txt";
    std::ofstream(script) << kTaps;
    const fs::path data = base / "data";

    const RunResult r = RunBrivo("--headless --dev-panels --frames 60 --input " + script.string() + " --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene \"PanelTest\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("open panels: Brivo.SignInPanelMediator\n"), std::string::npos) << r.output;
    const std::string archive = ReadFile(data / "__morvane.archive.sdk_user_player.bin");
    EXPECT_NE(archive.find("\"SignInDay\":1"), std::string::npos) << archive;
    EXPECT_NE(archive.find("\"Coin\":100"), std::string::npos) << "the first day's 100 coins: " << archive;

    const RunResult help = RunBrivo("--help");
    EXPECT_NE(help.output.find("--dev-panels      start in the developer scene for panels"), std::string::npos) << help.output;
    const RunResult both = RunBrivo("--headless --dev-panels --start-run --data-dir " + data.string());
    EXPECT_EQ(both.exitCode, 2) << both.output;
    EXPECT_NE(both.output.find("cannot be combined with --start-run"), std::string::npos) << both.output;
    fs::remove_all(base);
}

// The list's main panel button (top left), on a 1080 x 1920 screen (origin bottom left).
constexpr const char* kMainPanelTap = R"(screen 1080 1920 dpi 420
frame 20 touch 0 tap 285 1690
)";

TEST(DevPanelsRun, TheMainPanelButtonBringsTheCoreResourcesAndUIKitAnswersFromThem) {
    const fs::path base = fs::temp_directory_path() / ("brivo-devpanels-core-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    const fs::path script = base / "taps.txt";
    std::ofstream(script) << kMainPanelTap;
    const fs::path data = base / "data";

    const RunResult r = RunBrivo("--headless --dev-panels --frames 80 --input " + script.string() + " --data-dir " + data.string(),
                                 "BRIVO_TEST_CORE_ICONS=1", BRIVO_TEST_HOST);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("open panels: Brivo.MainPanelMediator\n"), std::string::npos) << r.output;
    // Before the tap the scene has no core resources: UIKit answers no icon at all.
    EXPECT_EQ(After(r.output, "icons: "),
              "icon_diamond=none icon_chest=none icon_pass_card_exp=none icon_alpha0=none icon_unknown=none")
        << r.output;
    const std::size_t loaded = r.output.find("icons: icon_diamond=Sprites/");
    ASSERT_NE(loaded, std::string::npos) << r.output;
    EXPECT_EQ(After(r.output.substr(loaded), "icons: "),
              "icon_diamond=Sprites/Icon_Crystal.png icon_chest=Sprites/Chest_Good_Closed.png "
              "icon_pass_card_exp=Sprites/Icon_Star.png icon_alpha0=Assets/GameData/AASources/Icon_Alpha0.png "
              "icon_unknown=Assets/GameData/AASources/Icon_Alpha0.png")
        << r.output;
    const std::string log = ReadFile(data / "brivo.log");
    EXPECT_EQ(log.find("core resources not loaded"), std::string::npos) << log;
    fs::remove_all(base);
}

}  // namespace
