// The first chapter of the campaign played from an empty data folder as a player plays it: an input
// script taps the main panel's play button, the autopilot steers, the won level's result pays and its
// next button leads to the map with the next level chosen, the map's return leads home, and play
// starts the next level. Each level is one start of the game on the same data folder, so every
// start also shows what the one before kept. Last, a won level is replayed from the map and quit
// half-way from the pause panel, which must change nothing.
//
// The content is a copy of the shipped pack in which only the first five levels' goals are short
// (the map rows' thresholds with their missions'), so that a win comes within seconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
using nlohmann::json;

using brivo_test::After;
using brivo_test::FramesOf;
using brivo_test::MetaArchive;
using brivo_test::PanelOpenAt;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;

constexpr int kLevels = 5;
// Screen points (1080 x 1920, origin bottom-left) of the buttons the script taps.
struct Point {
    int x, y;
};
constexpr Point kPlay{540, 270};        // main panel: play
constexpr Point kMapButton{920, 420};   // main panel: the map
constexpr Point kNext{760, 570};        // result, win face: next
constexpr Point kMapReturn{90, 1840};   // map: back home
constexpr Point kMapLeft{85, 1490};     // map: previous page
constexpr Point kMapStart{540, 272};    // map: start the chosen level
constexpr Point kFirstCard{540, 1220};  // map: the page's first level card
constexpr Point kPause{80, 1830};       // HUD: pause
constexpr Point kPauseHome{540, 780};   // pause panel: home

// Start-up is done near frame 63 and the run handed over near frame 300; a short level is won and
// its result shown well before kNextTap; home is back before kMapTap, and the map's cards have flown
// in well before kReturnTap (the chapter's last level turns the map a page back at kLeftTap first).
constexpr long long kPlayTap = 100, kNextTap = 1000, kMapTap = 1120, kLeftTap = 1200, kReturnTap = 1290, kLevelFrames = 1400;
// The replay: the map opens on the next level's page; one page back, the first level, start; the
// run is handed over near frame 560 and the level's intro closes near frame 690. Pause (tapped
// twice, the second landing on the pause panel when the first opened it) and home come once the
// replay has passed two of the level's three stages (near frame 710) and before the third (near
// frame 785): a replay that overwrote the level's record would lower it.
constexpr long long kReplayMapTap = 100, kReplayLeftTap = 200, kReplayCardTap = 300, kReplayStartTap = 360,
                    kReplayPauseTap = 740, kReplayHomeTap = 800, kReplayFrames = 940;

constexpr const char* kMenuEnvironment = "BRIVO_TEST_MENU_RUN=1";
constexpr const char* kWon = "brivo: run ended by the mission's goal reached";

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-campaign-" + std::to_string(::getpid()) + "-" + name);
}

std::string Tap(long long frame, Point p) {
    return "frame " + std::to_string(frame) + " touch 0 tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

json ReadJson(const fs::path& path) { return json::parse(ReadFile(path), nullptr, false); }

void WriteJson(const fs::path& path, const json& value) { std::ofstream(path) << value.dump(1); }

// The short goal of every level: a short distance in metres.
const std::vector<int> kShortTargets = {50, 100, 150};

// The shipped pack with the first levels' goals shortened, in the mission and its map row alike. The
// stunt levels among them become run levels too: the autopilot seeks no stunt lanes, so a stunt
// level's win would take minutes of runs.
// Returns an empty text, or what went wrong.
std::string WriteShortContent(const fs::path& content) {
    fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const fs::path missionsFile = content / "ScriptObjectAssets" / "MissionsAsset.asset";
    const fs::path tablesFile = content / "TableTool" / "allInOne.json";
    json missions = ReadJson(missionsFile);
    json tables = ReadJson(tablesFile);
    if (!missions.is_object() || !missions["Missions"].is_array() || missions["Missions"].size() < kLevels)
        return "no missions in " + missionsFile.string();
    if (!tables.is_object() || !tables["map"]["Data"].is_array()) return "no map table in " + tablesFile.string();
    json runRow;
    for (const json& row : tables["map"]["Data"])
        if (row.value("Id", -1) == 0) runRow = row;
    if (!runRow.is_object()) return "no map row 0";
    for (int level = 0; level < kLevels; ++level) {
        json& mission = missions["Missions"][static_cast<std::size_t>(level)];
        const std::vector<int>& targets = kShortTargets;
        mission["MissionGoal"] = 1;
        mission["targetMax"] = targets;
        // A letter level asks for the word's first letter only.
        for (const char* word : {"TargetString1", "TargetString2", "TargetString3"})
            if (mission.contains(word) && mission[word].is_string() && !mission[word].get<std::string>().empty())
                mission[word] = mission[word].get<std::string>().substr(0, 1);
        bool found = false;
        for (json& row : tables["map"]["Data"])
            if (row.value("Id", -1) == level) {
                for (const char* column : {"TaskType", "TaskIcon", "TaskName", "TaskExplain"})
                    if (runRow.contains(column)) row[column] = runRow[column];
                row["Task"] = {{"Arg1", std::to_string(targets[0])}, {"Arg2", std::to_string(targets[1])},
                               {"Arg3", std::to_string(targets[2])}};
                found = true;
            }
        if (!found) return "no map row " + std::to_string(level);
    }
    WriteJson(missionsFile, missions);
    WriteJson(tablesFile, tables);
    return {};
}

struct Start {
    RunResult run;
    json archive;  // what the start left in the data folder
};

// "test host: frame F <what>..." lines at or after `from`: the rest of each line with its frame.
std::vector<std::pair<long long, std::string>> Lines(const std::string& output, const std::string& what, long long from = 0) {
    std::vector<std::pair<long long, std::string>> lines;
    const std::regex line("test host: frame ([0-9]+) " + what + "([^\n]*)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        if (std::stoll((*it)[1]) >= from) lines.emplace_back(std::stoll((*it)[1]), (*it)[2]);
    return lines;
}

// The last main panel line at or before `frame`.
std::string MainPanelAt(const std::string& output, long long frame) {
    std::string shown;
    for (const auto& [at, text] : Lines(output, "the main panel shows "))
        if (at <= frame) shown = text;
    return shown;
}

int ShownCoins(const std::string& mainPanel) {
    std::smatch m;
    return std::regex_search(mainPanel, m, std::regex("^coins \"([0-9]+)\"")) ? std::stoi(m[1]) : -1;
}

// The level's saved result in the meta archive: {stars, value}; {-1, ""} when there is none.
std::pair<int, std::string> LevelResult(const json& archive, int level) {
    if (archive.is_object())
        for (const json& entry : archive.value("LevelDatas", json::array()))
            if (entry.value("mapId", -1) == level) return {entry.value("star", -1), entry.value("propValue", std::string())};
    return {-1, ""};
}

std::string ChapterText(int completed) {
    const int last = std::max(completed - 1, 0);
    return "\"lv " + std::to_string(last / 5 + 1) + "-" + std::to_string(last % 5 + 1) + "\"";
}

// The dots of the first chapter with `completed` levels won: "done" for each won one, else its number.
std::string Dots(int completed) {
    std::string dots;
    for (int i = 1; i <= 5; ++i) dots += " " + (i <= completed ? std::string("done") : std::to_string(i));
    return dots;
}

std::string MapCard(const std::string& mapLine, const std::string& levelName) {
    std::smatch m;
    return std::regex_search(mapLine, m, std::regex("\\[\\*?" + levelName + " [^\\]]*\\]")) ? m[0].str() : "(none)";
}

class Campaign : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = Scratch("content");
        data = Scratch("data");
        fs::remove_all(content);
        fs::remove_all(data);
        contentError = WriteShortContent(content);
        if (!contentError.empty()) return;
        for (int level = 0; level < kLevels; ++level) {
            // Next goes home with the next level chosen; the map button then shows the campaign.
            std::string script = "screen 1080 1920 dpi 420\n" + Tap(kPlayTap, kPlay) + Tap(kNextTap, kNext) + Tap(kMapTap, kMapButton);
            // After the chapter's last level the map shows the next chapter: one page back shows the won level.
            if (level == kLevels - 1) script += Tap(kLeftTap, kMapLeft);
            script += Tap(kReturnTap, kMapReturn);
            levels.push_back(Play(script, kLevelFrames));
            // A level not won leaves nothing for the later ones to build on.
            if (levels.back().run.exitCode != 0 || levels.back().run.output.find(kWon) == std::string::npos) return;
        }
        const std::string replay = "screen 1080 1920 dpi 420\n" + Tap(kReplayMapTap, kMapButton) + Tap(kReplayLeftTap, kMapLeft) +
                                   Tap(kReplayCardTap, kFirstCard) + Tap(kReplayStartTap, kMapStart) +
                                   Tap(kReplayPauseTap, kPause) + Tap(kReplayPauseTap + 20, kPause) +
                                   Tap(kReplayHomeTap, kPauseHome);
        replayed = Play(replay, kReplayFrames);
        restarted = Play("screen 1080 1920 dpi 420\n", 120);
    }
    static void TearDownTestSuite() {
        fs::remove_all(content);
        fs::remove_all(data);
    }
    void SetUp() override {
        ASSERT_EQ(contentError, "");
        for (const Start& s : levels) {
            ASSERT_EQ(s.run.exitCode, 0) << s.run.output;
            ASSERT_NE(s.run.output.find(kWon), std::string::npos)
                << "level " << &s - levels.data() << " is not won: " << s.run.output;
        }
        ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
        ASSERT_EQ(replayed.run.exitCode, 0) << replayed.run.output;
        ASSERT_EQ(restarted.run.exitCode, 0) << restarted.run.output;
    }

    static Start Play(const std::string& script, long long frames) {
        const fs::path file = Scratch("script.txt");
        std::ofstream(file) << script;
        Start s;
        s.run = RunBrivo("--headless --autopilot --seed 7 --frames " + std::to_string(frames) + " --input " + file.string() +
                             " --content " + content.string() + " --data-dir " + data.string(),
                         kMenuEnvironment, BRIVO_TEST_HOST);
        s.archive = MetaArchive(data);
        fs::remove(file);
        return s;
    }

    static inline fs::path content, data;
    static inline std::string contentError;
    static inline std::vector<Start> levels;
    static inline Start replayed, restarted;
};

TEST_F(Campaign, EachLevelIsWonThroughPlayItsResultAndNextAndTheMenuShowsTheProgress) {
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string& out = levels[static_cast<std::size_t>(level)].run.output;
        const std::string name = "1-" + std::to_string(level + 1);

        // Start-up shows home with the progress so far; play starts one run, which is won.
        EXPECT_NE(MainPanelAt(out, kPlayTap).find("level " + ChapterText(level) + " dots" + Dots(level)), std::string::npos)
            << MainPanelAt(out, kPlayTap);
        const std::vector<long long> handedOver = FramesOf(out, "the run is handed over");
        ASSERT_EQ(handedOver.size(), 1u) << out;
        EXPECT_GT(handedOver[0], kPlayTap);
        const long long result = PanelOpenAt(out, "Brivo.SettlementPanelMediator", handedOver[0]);
        ASSERT_GE(result, 0) << out;
        ASSERT_LT(result, kNextTap) << "the script taps next before the result opens";

        // Next brings the menu back; its map shows the next level chosen and the won one's stars lit.
        const long long map = PanelOpenAt(out, "Brivo.MapPanelMediator", kNextTap);
        ASSERT_GT(map, kMapTap) << out;
        ASSERT_LT(map, kReturnTap) << out;
        const auto mapLines = Lines(out, "the map shows", map);
        ASSERT_FALSE(mapLines.empty()) << out;
        const std::string next = level + 1 < kLevels ? "1-" + std::to_string(level + 2) : "2-1";
        EXPECT_NE(mapLines.front().second.find("[*" + next + " "), std::string::npos) << "the next level is chosen: " << out;
        std::string wonCard;
        for (const auto& [at, text] : mapLines)
            if (at < kReturnTap && MapCard(text, name) != "(none)") wonCard = MapCard(text, name);
        EXPECT_EQ(wonCard.substr(wonCard.rfind(' ') + 1), "3]") << "the won level shows three stars: " << wonCard << "\n" << out;

        // Home shows the chapter and dots with this level won.
        const long long home = PanelOpenAt(out, "Brivo.MainPanelMediator", kReturnTap);
        ASSERT_GT(home, kReturnTap) << out;
        EXPECT_NE(MainPanelAt(out, kLevelFrames).find("level " + ChapterText(level + 1) + " dots" + Dots(level + 1)),
                  std::string::npos)
            << MainPanelAt(out, kLevelFrames);
    }
}

TEST_F(Campaign, TheCoinsAreWhatTheResultsPaidAndRecordsAndClaimsOnlyRise) {
    int paid = 0;
    int claimedBefore = 0;
    json before = json::object();
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Start& s = levels[static_cast<std::size_t>(level)];
        const std::string& out = s.run.output;
        // The start shows what the starts before kept.
        EXPECT_EQ(ShownCoins(MainPanelAt(out, kPlayTap)), paid) << out;

        std::smatch m;
        const std::string result = After(out, "the run's result paid ");
        ASSERT_TRUE(std::regex_match(result, m, std::regex("([0-9]+) coins and ([0-9]+) skin fragments"))) << out;
        EXPECT_EQ(FramesOf(out, "the run's result paid").size(), 1u) << out;
        paid += std::stoi(m[1]);
        ASSERT_TRUE(s.archive.is_object()) << "no meta archive";
        EXPECT_EQ(s.archive.value("Coin", -1), paid) << s.archive.dump();
        EXPECT_EQ(ShownCoins(MainPanelAt(out, kLevelFrames)), paid) << out;

        // The won level is kept with three stars; no level kept before lost anything.
        EXPECT_EQ(LevelResult(s.archive, level).first, 3) << s.archive.dump();
        for (int earlier = 0; earlier < level; ++earlier) {
            const auto was = LevelResult(before, earlier);
            const auto now = LevelResult(s.archive, earlier);
            EXPECT_GE(now.first, was.first) << "level " << earlier << ": " << s.archive.dump();
            EXPECT_GE(std::atoi(now.second.c_str()), std::atoi(was.second.c_str())) << "level " << earlier;
        }
        before = s.archive;

        const std::string missions = After(out, "brivo: missions completed ");
        ASSERT_TRUE(std::regex_search(missions, m, std::regex("^([0-9]+) claimed ([0-9]+)"))) << out;
        EXPECT_EQ(std::stoi(m[1]), level + 1) << missions;
        EXPECT_GT(std::stoi(m[2]), claimedBefore) << "claimed missions rise: " << missions;
        claimedBefore = std::stoi(m[2]);
    }
}

TEST_F(Campaign, AReplayOfAWonLevelQuitHalfWayChangesNothing) {
    const std::string& out = replayed.run.output;
    const Start& last = levels.back();
    // The first level was chosen on the map, started, and left from the pause panel with no result.
    bool chosen = false;
    for (const auto& [at, text] : Lines(out, "the map shows", kReplayCardTap))
        chosen = chosen || (at < kReplayStartTap && text.find("[*1-1 ") != std::string::npos);
    EXPECT_TRUE(chosen) << out;
    EXPECT_GT(PanelOpenAt(out, "Brivo.PausePanelMediator", kReplayPauseTap), 0) << out;
    const std::vector<long long> handedOver = FramesOf(out, "the run is handed over");
    ASSERT_EQ(handedOver.size(), 1u) << out;
    EXPECT_LT(handedOver[0], kReplayPauseTap) << out;
    EXPECT_TRUE(FramesOf(out, "the character dies").empty()) << out;
    EXPECT_EQ(PanelOpenAt(out, "Brivo.SettlementPanelMediator"), -1) << out;
    EXPECT_GT(PanelOpenAt(out, "Brivo.MainPanelMediator", kReplayHomeTap), kReplayHomeTap) << out;

    ASSERT_TRUE(replayed.archive.is_object());
    for (const char* field : {"Coin", "RolePiece", "LevelDatas"})
        EXPECT_EQ(replayed.archive.value(field, json()), last.archive.value(field, json())) << field;
    EXPECT_EQ(After(out, "brivo: missions "), After(last.run.output, "brivo: missions ")) << out;
    // And so it stays after another start.
    EXPECT_EQ(After(restarted.run.output, "brivo: missions "), After(last.run.output, "brivo: missions "));
    EXPECT_EQ(After(restarted.run.output, "brivo: archive "), After(last.run.output, "brivo: archive "));
}

}  // namespace
