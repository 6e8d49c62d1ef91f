// The whole game played from its menu by an input script alone, as a person plays it: from an empty
// data folder the script taps the main panel's play button, the run plays unsteered until the
// character dies, the revive offer runs out unanswered, the run's result pays and its button
// brings the menu back; the script then spends coins on a role's first attribute in the skin
// panel and the program quits. A second start on the same folder must show all of it kept. The
// player is past the first run (whose tutorial prompts would hold the unsteered run), so play starts
// the second level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/menu/HostOutput.h"
#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::After;
using brivo_test::FramesOf;
using brivo_test::MetaArchive;
using brivo_test::PanelsAt;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;

// Start-up is done near frame 63; the run is handed over near frame 300 and, unsteered, ends in a
// collision near frame 730; the revive offer runs out and the result opens near frame 1040. Taps
// on the result's continue button (centred, 390 units below the middle) before it opens land on
// the run and do nothing. Once the menu is back (near frame 1310) the script opens the skin panel
// from the main panel, levels up the first attribute of the role shown and returns.
constexpr long long kPlayTap = 100, kFirstContinueTap = 1300, kSkinTap = 1400, kLevelUpTap = 1460, kReturnTap = 1520;
struct Tap {
    long long frame;
    int x, y;  // screen pixels, origin bottom-left
};
constexpr Tap kTaps[] = {
    {kPlayTap, 540, 270},                 // the main panel's play button
    {kFirstContinueTap, 540, 570},        // the result's continue button, three times
    {kFirstContinueTap + 30, 540, 570},
    {kFirstContinueTap + 60, 540, 570},
    {kSkinTap, 160, 420},                 // the main panel's role button
    {kLevelUpTap, 1005, 1590},            // the skin panel's first attribute row: level up
    {kReturnTap, 90, 1820},               // the skin panel's return button
};
constexpr int kFirstStartFrames = 1600;
constexpr int kSecondStartFrames = 120;
// The first start is given these before its run, as earlier runs would have earned them: one run
// pays less than a level costs. A role's first level of an attribute costs 100 (the attribute table).
constexpr int kGivenCoins = 100;
constexpr int kFirstLevelCost = 100;
constexpr const char* kMenuPanels = "Brivo.MainPanelMediator Brivo.ToastPanelMediator";

std::string Script() {
    std::string script = "screen 1080 1920 dpi 420\n";
    for (const Tap& t : kTaps)
        script += "frame " + std::to_string(t.frame) + " touch 0 tap " + std::to_string(t.x) + " " + std::to_string(t.y) + "\n";
    return script;
}

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-menu-" + std::to_string(::getpid()) + "-" + name);
}

class MenuGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path script = Scratch("script.txt");
        data = Scratch("data");
        fs::remove_all(data);
        std::ofstream(script) << Script();
        first = RunBrivo("--headless --seed 7 --frames " + std::to_string(kFirstStartFrames) + " --input " +
                             script.string() + " --data-dir " + data.string(),
                         "BRIVO_TEST_MENU_RUN=1 BRIVO_TEST_MENU_COINS=" + std::to_string(kGivenCoins) + " " +
                             brivo_test::kPastFirstRun,
                         BRIVO_TEST_HOST);
        firstArchive = MetaArchive(data);
        second = RunBrivo("--headless --seed 7 --frames " + std::to_string(kSecondStartFrames) + " --data-dir " +
                              data.string(),
                          "BRIVO_TEST_MENU_RUN=1", BRIVO_TEST_HOST);
        secondArchive = MetaArchive(data);
        fs::remove(script);
    }
    static void TearDownTestSuite() { fs::remove_all(data); }
    void SetUp() override {
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_EQ(second.exitCode, 0) << second.output;
    }

    static inline fs::path data;
    static inline RunResult first, second;
    static inline nlohmann::json firstArchive, secondArchive;
};

// The last "the main panel shows ..." line at or before `frame`: "coins \"N\" diamonds ...".
std::string MainPanelBefore(const std::string& output, long long frame) {
    const std::regex line("test host: frame ([0-9]+) the main panel shows ([^\n]*)");
    std::string shown;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        if (std::stoll((*it)[1]) <= frame) shown = (*it)[2];
    return shown;
}

// The coins of that line; -1 when there is none.
int ShownCoins(const std::string& output, long long frame) {
    std::smatch m;
    const std::string shown = MainPanelBefore(output, frame);
    return std::regex_search(shown, m, std::regex("^coins \"([0-9]+)\"")) ? std::stoi(m[1]) : -1;
}

TEST_F(MenuGame, ThePlayButtonStartsARunThatEndsInItsResultAndTheResultsButtonBringsTheMenuBack) {
    const std::string& out = first.output;
    const std::vector<long long> handedOver = FramesOf(out, "the run is handed over");
    const std::vector<long long> died = FramesOf(out, "the character dies");
    ASSERT_GE(PanelsAt(out, kMenuPanels), 0) << out;
    ASSERT_EQ(handedOver.size(), 1u) << out;
    ASSERT_EQ(died.size(), 1u) << out;
    // Nothing but the script's tap on play started the run.
    EXPECT_GT(handedOver[0], kPlayTap) << out;
    EXPECT_GT(died[0], handedOver[0]) << out;
    EXPECT_NE(After(out, "brivo: run ended by death: "), "") << out;
    const long long offer = PanelsAt(out, "Brivo.ToastPanelMediator Brivo.GamePanelMediator Brivo.RevivePanelMediator", died[0]);
    ASSERT_GE(offer, 0) << out;
    const long long result = PanelsAt(out, "Brivo.ToastPanelMediator Brivo.GamePanelMediator Brivo.SettlementPanelMediator", offer);
    ASSERT_GE(result, 0) << out;
    // The offer's countdown of 2.4 s ran out: nobody answered it.
    EXPECT_GE(result - offer, 144) << out;
    ASSERT_LT(result, kFirstContinueTap + 60) << "the script's last tap on the result's button comes too early";
    const long long back = PanelsAt(out, kMenuPanels, result);
    ASSERT_GE(back, 0) << out;
    EXPECT_GT(back, kFirstContinueTap) << "the script's tap on the result's button brought it back";
    ASSERT_LT(back, kSkinTap) << out;
    // The role button opens the skin panel over the menu, its return button closes it.
    const long long skin = PanelsAt(out, "Brivo.MainPanelMediator Brivo.ToastPanelMediator Brivo.SkinPanelMediator", back);
    EXPECT_GT(skin, kSkinTap) << out;
    EXPECT_LT(skin, kLevelUpTap) << out;
    EXPECT_GT(PanelsAt(out, kMenuPanels, skin), kReturnTap) << out;
}

TEST_F(MenuGame, TheResultPaysOnceTheLevelUpSpendsCoinsAndASecondStartShowsEverythingKept) {
    std::smatch m;
    const std::string paid = After(first.output, "the run's result paid ");
    ASSERT_TRUE(std::regex_match(paid, m, std::regex("([0-9]+) coins and ([0-9]+) skin fragments"))) << first.output;
    const int runCoins = std::stoi(m[1]);
    EXPECT_GT(runCoins, 0) << "the run picked coins up";
    EXPECT_EQ(FramesOf(first.output, "the run's result paid").size(), 1u) << first.output;
    const int balance = kGivenCoins + runCoins - kFirstLevelCost;

    // What the first start stored: the payment, the level played and the level-up with its price.
    ASSERT_TRUE(firstArchive.is_object()) << "no meta archive after the first start";
    EXPECT_EQ(firstArchive.value("Coin", -1), balance) << firstArchive.dump();
    EXPECT_EQ(firstArchive.value("RolePiece", -1), std::stoi(m[2]));
    bool played = false;
    for (const auto& level : firstArchive.value("LevelDatas", nlohmann::json::array()))
        played = played || level.value("mapId", -1) == 1;
    EXPECT_TRUE(played) << "the level played is recorded: " << firstArchive.dump();
    const nlohmann::json roles = firstArchive.value("Roles", nlohmann::json::array());
    ASSERT_FALSE(roles.empty()) << firstArchive.dump();
    EXPECT_EQ(roles[0].value("roleID", -1), 1001);
    EXPECT_EQ(roles[0].value("sensitivityLv", -1), 1) << "the first attribute went up one level";
    EXPECT_EQ(roles[0].value("jumpHeightLv", -1), 0) << "and no other";
    // The menu showed the balance after the run and after the purchase.
    EXPECT_EQ(ShownCoins(first.output, kSkinTap), kGivenCoins + runCoins) << first.output;
    EXPECT_EQ(ShownCoins(first.output, kFirstStartFrames), balance) << first.output;

    // The second start reads what the first stored, shows it, pays nothing again and plays no run.
    EXPECT_EQ(brivo_test::LaunchCount(second.output), brivo_test::LaunchCount(first.output) + 1) << second.output;
    const std::string kept = After(first.output, "brivo: archive ");
    ASSERT_NE(kept, "") << first.output;
    EXPECT_EQ(After(second.output, "brivo: archive "), kept) << second.output;
    EXPECT_EQ(MainPanelBefore(second.output, kSecondStartFrames), MainPanelBefore(first.output, kFirstStartFrames)) << second.output;
    EXPECT_EQ(After(second.output, "brivo: missions "), After(first.output, "brivo: missions ")) << second.output;
    EXPECT_EQ(After(second.output, "brivo: open panels: "), kMenuPanels) << second.output;
    EXPECT_TRUE(FramesOf(second.output, "the run is handed over").empty()) << second.output;
    ASSERT_TRUE(secondArchive.is_object()) << "no meta archive after the second start";
    for (const char* field : {"Coin", "Diamond", "RolePiece", "Roles", "LevelDatas", "EquipRoleID"})
        EXPECT_EQ(secondArchive.value(field, nlohmann::json()), firstArchive.value(field, nlohmann::json())) << field;
}

}  // namespace
