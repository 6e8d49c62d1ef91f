// Whole-game starts on a copy of the content folder with one file start-up needs broken, emptied or
// removed: the game quits with a non-zero status and a reason naming that file, instead of waiting
// on the splash or terminating, and the player's earlier data is still there and reads on the next
// start with the shipped content.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::LaunchCount;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using brivo_test::SaveRows;

constexpr int kEarlierLaunches = 4;
// The earlier player is made with another seed than the starts under test, so a start that lost
// them and began a new player would show another user id.
constexpr const char* kEarlierSeed = "7";

using Damage = std::function<void(const fs::path& file)>;

Damage Broken() {
    return [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << "{\"cut off\": [1, 2,"; };
}
Damage Emptied() {
    return [](const fs::path& file) { std::ofstream(file, std::ios::trunc); };
}
Damage Removed() {
    return [](const fs::path& file) { fs::remove(file); };
}
Damage Replaced(std::string from, std::string to) {
    return [from, to](const fs::path& file) {
        std::string text = ReadFile(file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        std::ofstream(file, std::ios::trunc) << text.replace(at, from.size(), to);
    };
}

// The meta archive files of a data folder (their names hold the user id), with their bytes.
std::vector<std::pair<std::string, std::string>> Archives(const fs::path& dataDir) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : fs::directory_iterator(dataDir))
        if (entry.path().filename().string().starts_with("__morvane.archive."))
            found.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
    std::sort(found.begin(), found.end());
    return found;
}

// The archive's fields without its write stamp: loading the archive stores it again, so an
// unchanged archive can still carry a newer stamp.
std::string Fields(const std::string& archive) {
    nlohmann::json record = nlohmann::json::parse(archive, nullptr, false);
    if (record.is_discarded()) return archive;
    record.erase("__WriteTimeStampMs");
    return record.dump();
}

std::string StopLine(const std::string& output) {
    const std::string mark = "brivo: start-up stopped: ";
    const std::size_t at = output.find(mark);
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("brivo-broken-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        earlier = root / "earlier";
        for (int i = 0; i < kEarlierLaunches; ++i) {
            const RunResult r =
                RunBrivo(std::string("--headless --frames 1200 --seed ") + kEarlierSeed + " --data-dir " + earlier.string());
            ASSERT_EQ(r.exitCode, 0) << r.output;
        }
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    fs::path earlier;  // a player with kEarlierLaunches launches
};

TEST_F(BrokenContent, StartUpQuitsNamingTheFileAndKeepsTheEarlierData) {
    const auto earlierArchives = Archives(earlier);
    ASSERT_EQ(earlierArchives.size(), 1u);
    const std::string earlierSaves = SaveRows(earlier / "Lokset.sqlite");
    ASSERT_NE(earlierSaves.find("1|"), std::string::npos) << earlierSaves;

    struct Case {
        std::string file;  // below the content folder
        const char* how;
        Damage damage;
        std::string named;      // what the stop reason must say
        bool savedThisLaunch;   // the stop comes after the save was read, and this launch was counted
    };
    const std::string canvas = "UI/Core/Canvas_Top.prefab";
    const std::string core = "UI/MORVANE_UI_CORE_SOURCE.asset";
    const std::string config = "PellonLudraTool_AppConfig.asset";
    const std::string document = "MorvaneLocalize_AllInOne";
    const std::string tables = "TableTool/allInOne.json";
    const Case cases[] = {
        {canvas, "broken", Broken(), canvas, false},
        {canvas, "empty", Emptied(), canvas, false},
        {canvas, "missing", Removed(), canvas, false},
        {core, "broken", Broken(), core, false},
        {core, "empty", Emptied(), core, false},
        {core, "missing", Removed(), core, false},
        {"Scenes/Init.scene", "broken", Broken(), "Scenes/Init.scene", false},
        {"Scenes/Init.scene", "missing", Removed(), "Scenes/Init.scene", false},
        {"Audio/Main.mixer", "broken", Broken(), "Audio/Main.mixer", false},
        {"ScriptObjectAssets/GeneralConfigs.asset", "empty", Emptied(), "ScriptObjectAssets/GeneralConfigs.asset", false},
        {"ScriptObjectAssets/CharacterInfoAsset.asset", "broken", Broken(), "ScriptObjectAssets/CharacterInfoAsset.asset", false},
        {"ScriptObjectAssets/MissionsAsset.asset", "missing", Removed(), "ScriptObjectAssets/MissionsAsset.asset", false},
        {"ScriptObjectAssets/Features.asset", "broken", Broken(), "ScriptObjectAssets/Features.asset", false},
        {"Scenes/MainMenu.scene", "empty", Emptied(), "Scenes/MainMenu.scene", true},
        {tables, "broken", Broken(), tables, false},
        {tables, "missing", Removed(), tables, false},
        {tables, "not an object", Replaced("{", "[{"), tables, false},
        {document + ".json", "broken", Broken(), document, false},
        {document + ".json", "missing", Removed(), document, false},
        {config, "broken", Broken(), config, false},
        {config, "channel 2", Replaced("\"CHANNEL\": 0", "\"CHANNEL\": 2"), "CHANNEL 2 in " + config, false},
        {config, "channel 23", Replaced("\"CHANNEL\": 0", "\"CHANNEL\": 23"), "CHANNEL 23 in " + config, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.how);
        const fs::path where = root / "case";
        fs::remove_all(where);
        const fs::path content = where / "content";
        const fs::path data = where / "data";
        fs::create_directories(where);
        fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        fs::copy(earlier, data, fs::copy_options::recursive);
        c.damage(content / c.file);
        if (HasFatalFailure()) return;

        const RunResult r =
            RunBrivo("--headless --frames 3000 --content " + content.string() + " --data-dir " + data.string());
        EXPECT_EQ(r.exitCode, 1) << "quits by the stop, not by a crash: " << r.output;
        const std::string stop = StopLine(r.output);
        EXPECT_NE(stop.find(c.named), std::string::npos) << "the reason names the file: " << r.output;
        EXPECT_FALSE(std::regex_search(stop, std::regex("(^|[ \"(])Assets/"))) << "no editor path as the file: " << stop;
        EXPECT_EQ(r.output.find("ran 3000 frames"), std::string::npos) << "it quits instead of waiting";
        if (!c.savedThisLaunch) {
            EXPECT_EQ(SaveRows(data / "Lokset.sqlite"), earlierSaves) << "a stop before the save read writes no save";
            const int shown = LaunchCount(r.output);
            EXPECT_TRUE(shown == -1 || shown == kEarlierLaunches) << "no count that is not stored: " << r.output;
        }
        const auto archives = Archives(data);
        ASSERT_EQ(archives.size(), 1u) << "no second player";
        EXPECT_EQ(archives[0].first, earlierArchives[0].first) << "the same user";
        if (!c.savedThisLaunch) {
            EXPECT_TRUE(Fields(archives[0].second) == Fields(earlierArchives[0].second)) << "the archive is unchanged";
        }

        // The next start with the shipped content is the same player, one launch later.
        const RunResult next = RunBrivo("--headless --frames 1200 --data-dir " + data.string());
        ASSERT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(LaunchCount(next.output), kEarlierLaunches + (c.savedThisLaunch ? 2 : 1)) << next.output;
        EXPECT_EQ(next.output.find("[构建存档]"), std::string::npos) << "the archive is read, not made anew: " << next.output;
        ASSERT_EQ(Archives(data).size(), 1u);
        EXPECT_EQ(Archives(data)[0].first, earlierArchives[0].first);
    }
}

// Content a run needs, broken: the game quits naming the file, or plays on without that one thing
// and says so in the log; it never stands on the loading screen or at 0 m, and never ends well
// with what the run should pay lost.
TEST(BrokenRunContent, ARunQuitsNamingTheFileOrPlaysOnWithoutItAndSaysSo) {
    const fs::path root = fs::temp_directory_path() / ("brivo-broken-run-" + std::to_string(::getpid()));
    struct Case {
        std::string file;
        bool quits;          // else the run plays on
        std::string named;   // in the stop reason, or in the log
    };
    const Case cases[] = {
        {"Scenes/Level.scene", true, "Scenes/Level.scene"},
        {"ScriptObjectAssets/Sites/MiniScene_MiniTown.asset", true, "ScriptObjectAssets/Sites/MiniScene_MiniTown.asset"},
        {"Materials/Level/Coin.mat", false, "the material Materials/Level/Coin.mat is drawn as the default one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(root);
        const fs::path content = root / "content";
        const fs::path data = root / "data";
        fs::create_directories(root);
        fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        Broken()(content / c.file);
        const RunResult r = RunBrivo("--headless --frames 2400 --start-run --autopilot --content " + content.string() +
                                     " --data-dir " + data.string());
        if (c.quits) {
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_NE(r.output.find("brivo: "), std::string::npos);
            const std::size_t stop = r.output.find("stopped: ");
            ASSERT_NE(stop, std::string::npos) << r.output;
            EXPECT_NE(r.output.find(c.named, stop), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("ran 2400 frames"), std::string::npos) << "it quits instead of waiting";
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_NE(ReadFile(data / "brivo.log").find(c.named), std::string::npos);
            const std::size_t ended = r.output.find("brivo: run ended");
            ASSERT_NE(ended, std::string::npos) << r.output;
            const std::string line = r.output.substr(ended, r.output.find('\n', ended) - ended);
            EXPECT_EQ(line.find("after 0 m"), std::string::npos) << line;
            EXPECT_EQ(line.find("with 0 coins"), std::string::npos) << "the coins are still there to pick up: " << line;
        }
    }
    fs::remove_all(root);
}

}  // namespace
