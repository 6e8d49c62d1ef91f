// A run that changes lane once and then leaves the character to run into whatever comes: the hits
// cost power and life, the last one kills, the revive offer counts down unanswered, the run ends and
// its result opens; the coins picked up are saved, and the same seed and script repeat the run
// exactly, obstacles flying off and thrown coins included. Played by the test host (the game with
// a watch of the run, see host/RunWatch.cpp) twice, then started once more on the first data folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "playerdata/data/UserData.h"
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
using Varnel::UserDataHandling::IntValues;

constexpr const char* kScript = "screen 1080 1920 dpi 420\nframe 300 key right tap\n";
// The watch of the run, for a player past the first run (whose tutorial would hold the run).
const std::string kEnvironment = std::string("BRIVO_TEST_RUN_WATCH=1 ") + brivo_test::kPastFirstRun;
// Past the death, the revive offer's countdown, the end of the run and its result.
constexpr int kFrames = 1500;

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-obstacles-" + std::to_string(::getpid()) + "-" + name);
}

// The text after `mark` up to the end of its line; empty when the mark is not there.
std::string After(const std::string& text, const std::string& mark, std::size_t from = 0) {
    const std::size_t at = text.find(mark, from);
    if (at == std::string::npos) return {};
    const std::size_t begin = at + mark.size();
    return text.substr(begin, text.find('\n', begin) - begin);
}

// Every number a "test host: frame N <what>" line gives, in the order of the output.
std::vector<long long> FramesOf(const std::string& output, const std::string& what) {
    std::vector<long long> frames;
    const std::regex line("test host: frame ([0-9]+) " + what);
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) frames.push_back(std::stoll((*it)[1]));
    return frames;
}

// The game's own lines of an output ("brivo: ", "test host: "), for messages that do not print a whole log.
std::string OwnLines(const std::string& output) {
    std::string lines;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (line.starts_with("brivo: ") || line.starts_with("test host: ")) lines += line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// The saved coin total in the data folder's database; -1 when there is no readable save.
int SavedCoins(const fs::path& dataDir) {
    sqlite3* db = nullptr;
    int coins = -1;
    if (sqlite3_open_v2((dataDir / "Lokset.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT timestamp, rawData FROM SaveData WHERE accountId = 1;", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, 1));
            const std::vector<std::uint8_t> blob(bytes, bytes + sqlite3_column_bytes(statement, 1));
            Brivo::UserData data;
            if (data.LoadSave_v1(blob, sqlite3_column_int(statement, 0))) coins = data.getInt(IntValues::Coins);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return coins;
}

struct Hit {
    long long frame;
    int powerLost;
    float lifeLost;
};

// Frames in which power or life went down.
std::vector<Hit> Hits(const Trace& trace) {
    std::vector<Hit> hits;
    for (std::size_t i = 1; i < trace.rows.size(); ++i) {
        const TraceRow& before = trace.rows[i - 1];
        const TraceRow& now = trace.rows[i];
        if (now.power < before.power || now.life < before.life)
            hits.push_back({now.frame, before.power - now.power, before.life - now.life});
    }
    return hits;
}

class ObstacleRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path script = Scratch("script.txt");
        std::ofstream(script) << kScript;
        for (int i = 0; i < 2; ++i) {
            const fs::path data = Scratch("data-" + std::to_string(i));
            const fs::path trace = Scratch("trace-" + std::to_string(i));
            fs::remove_all(data);
            runs[i] = RunBrivo("--headless --start-run --seed 7 --frames " + std::to_string(kFrames) + " --input " + script.string() +
                                   " --trace " + trace.string() + " --data-dir " + data.string(),
                               kEnvironment, BRIVO_TEST_HOST);
            texts[i] = ReadFile(trace);
            fs::remove(trace);
        }
        const fs::path first = Scratch("data-0");
        log = ReadFile(first / "brivo.log");
        for (const auto& entry : fs::directory_iterator(first / "crash-reports", ignored))
            reports += ReadFile(entry.path()) + "\n";
        savedCoins = SavedCoins(first);
        again = RunBrivo("--headless --seed 7 --frames 150 --data-dir " + first.string(), kEnvironment, BRIVO_TEST_HOST);
        for (int i = 0; i < 2; ++i) fs::remove_all(Scratch("data-" + std::to_string(i)));
        fs::remove(script);
        trace = ParseTrace(texts[0]);
    }

    void SetUp() override {
        ASSERT_EQ(runs[0].exitCode, 0) << OwnLines(runs[0].output);
        ASSERT_TRUE(trace.error.empty()) << trace.error;
        ASSERT_FALSE(trace.rows.empty()) << OwnLines(runs[0].output);
    }

    static inline RunResult runs[2];
    static inline std::string texts[2];
    static inline Trace trace;
    static inline std::string log;
    static inline std::string reports;
    static inline int savedCoins = -1;
    static inline RunResult again;
    static inline std::error_code ignored;
};

TEST_F(ObstacleRun, EachHitCostsAPointOfPowerAndSomeLifeUntilTheLastKills) {
    const std::vector<Hit> hits = Hits(trace);
    ASSERT_GE(hits.size(), 2u) << "at least one hit before the one that kills";
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const Hit& h = hits[i];
        SCOPED_TRACE("hit in frame " + std::to_string(h.frame));
        EXPECT_EQ(h.powerLost, 1);
        EXPECT_GT(h.lifeLost, 0.0f) << "life drops in the same frame as power";
        if (i + 1 == hits.size()) break;
        const TraceRow* at = trace.At(h.frame);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->state, "Running") << "it runs on";
        EXPECT_GT(at->life, 0.0f);
    }
    const TraceRow* death = trace.At(hits.back().frame);
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->state, "Dead");
    EXPECT_LE(death->life, 0.0f);
    EXPECT_EQ(trace.rows.back().state, "Dead") << "no revive was taken";
    EXPECT_TRUE(trace.hashMatches);
}

TEST_F(ObstacleRun, TheDeathOffersAReviveThatRunsOutThenTheRunEndsAndItsResultOpens) {
    const std::vector<Hit> hits = Hits(trace);
    ASSERT_FALSE(hits.empty());
    const long long death = hits.back().frame;
    const std::string output = runs[0].output;

    // The revive offer opens a second of game time (60 frames) after the death and counts down.
    const std::vector<long long> offer = FramesOf(output, "revive offer shows");
    ASSERT_GE(offer.size(), 2u) << OwnLines(output);
    EXPECT_GE(offer.front(), death + 55) << OwnLines(output);
    EXPECT_LE(offer.front(), death + 120) << OwnLines(output);
    std::vector<int> digits;
    const std::regex digit("revive offer shows (-?[0-9]+)");
    for (std::sregex_iterator it(output.begin(), output.end(), digit), end; it != end; ++it)
        digits.push_back(std::stoi((*it)[1]));
    for (std::size_t i = 1; i < digits.size(); ++i) EXPECT_EQ(digits[i], digits[i - 1] - 1) << OwnLines(output);
    EXPECT_EQ(digits.back(), -1) << "the countdown ran out";

    // The summary: ended by death, in the frame the trace shows, with the metres and coins of its last row.
    const std::string summary = After(output, "brivo: run ended by ");
    const std::regex form("death: collision with [A-Za-z0-9_]+ in frame ([0-9]+) after ([0-9]+) m with ([0-9]+) coins \\(run frames ([0-9]+) to ([0-9]+)\\)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(summary, m, form)) << summary;
    EXPECT_EQ(std::stoll(m[1]), death);
    // The metres count from where the run was handed over, a metre or so past z = 0.
    EXPECT_NEAR(std::stoi(m[2]), trace.rows.back().z, 2.0f) << summary;
    EXPECT_EQ(std::stoi(m[3]), trace.rows.back().coins) << summary;
    const long long runEnd = std::stoll(m[5]);
    EXPECT_EQ(trace.rows.back().frame, runEnd) << "the trace ends with the run";
    EXPECT_GT(runEnd, offer.back()) << "the run ends once the offer ran out";
    EXPECT_LT(runEnd, kFrames) << "the run ended before the game stopped";

    // Its result opens as a loss.
    const std::vector<long long> result = FramesOf(output, "the run's result opened, win false");
    ASSERT_EQ(result.size(), 1u) << OwnLines(output);
    EXPECT_GE(result.front(), runEnd - 1);
    EXPECT_NE(log.find("Settlement: level "), std::string::npos);
    EXPECT_NE(log.find(", win false"), std::string::npos);
}

TEST_F(ObstacleRun, TheCoinsPickedUpAreSavedAndASecondStartReadsThemBack) {
    const int pickedUp = trace.rows.back().coins;
    ASSERT_GT(pickedUp, 0) << "the run picked coins up";
    EXPECT_EQ(After(runs[0].output, "test host: saved coins "), "0 with the menu up") << "a fresh player has none";
    const std::string shown = After(runs[0].output, "test host: saved coins ", runs[0].output.find("with the menu up"));
    ASSERT_FALSE(shown.empty()) << OwnLines(runs[0].output);
    const int atResult = std::stoi(shown);
    EXPECT_EQ(shown, std::to_string(atResult) + " with the run's result shown");
    // A pick-up is worth a coin or more.
    EXPECT_GE(atResult, pickedUp);
    EXPECT_EQ(savedCoins, atResult) << "the save on disk holds the total";
    ASSERT_EQ(again.exitCode, 0) << OwnLines(again.output);
    EXPECT_EQ(After(again.output, "test host: saved coins "), std::to_string(atResult) + " with the menu up") << OwnLines(again.output);
}

TEST_F(ObstacleRun, TheSameSeedAndScriptRepeatTheRunWithItsFlyingObstaclesAndThrownCoins) {
    ASSERT_EQ(runs[1].exitCode, 0) << OwnLines(runs[1].output);
    EXPECT_TRUE(texts[0] == texts[1]) << "the traces differ";
    const std::string digest = After(runs[0].output, "test host: lane object digest ");
    ASSERT_FALSE(digest.empty()) << OwnLines(runs[0].output);
    EXPECT_EQ(After(runs[1].output, "test host: lane object digest "), digest);
    EXPECT_EQ(After(runs[1].output, "brivo: run ended by "), After(runs[0].output, "brivo: run ended by "));
    // The digest covered obstacles flying off, whose arcs come from the engine's generator.
    std::smatch m;
    const std::regex flying(", ([0-9]+) with obstacles flying off");
    ASSERT_TRUE(std::regex_search(digest, m, flying)) << digest;
    EXPECT_GT(std::stoll(m[1]), 0) << digest;
}

// What an error report says about the game: outside a run nothing of a level, in a run the block
// under the character, where it and the next block are, the mission and the character.
TEST_F(ObstacleRun, ErrorsCarryTheBlockPositionsAndMissionOfTheRunTheyHappenIn) {
    struct Case {
        const char* error;
        const char* block;
        const char* positions;
        const char* misc;
        const char* loading;
    };
    const Case cases[] = {
        {"test host: an error in the menu", "^$", "^p-?[0-9]+,-?[0-9]+,-?[0-9]+ $", "^t[0-9]+ sc1 c1$", "^ad1 mL0 gs2 q0 cu-"},
        {"test host: an error in the run", "^Block_[A-Za-z0-9_]+ z-?[0-9]+\\.[0-9]->-?[0-9]+\\.[0-9] y-?[0-9]+\\.[0-9]( tr)?( alt)? Block_",
         "^p-?[0-9]+,-?[0-9]+,[0-9]+ z[0-9]+ $", "^t[0-9]+ sc1 m1 mc[0-9]+ c1$", "^re0 is[0-9]+ ad1 mL0 gs4 q0 cu-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::size_t at = log.find(c.error);
        ASSERT_NE(at, std::string::npos);
        // Inside the budget the lines follow "metadatas: ", past it the error line itself.
        const std::size_t from = log.find('\n', at);
        std::string block = After(log, "block: ", from);
        EXPECT_TRUE(std::regex_search(block, std::regex(c.block))) << block;
        EXPECT_TRUE(std::regex_search(After(log, "\npositions: ", from), std::regex(c.positions))) << After(log, "\npositions: ", from);
        EXPECT_TRUE(std::regex_search(After(log, "\nmisc: ", from), std::regex(c.misc))) << After(log, "\nmisc: ", from);
        EXPECT_TRUE(std::regex_search(After(log, "\nloading: ", from), std::regex(c.loading))) << After(log, "\nloading: ", from);
    }
    // The crash reporter's file of the first error carries the same metadata.
    const std::size_t report = reports.find("test host: an error in the menu");
    ASSERT_NE(report, std::string::npos) << "no crash report of it";
    const std::size_t begin = reports.rfind("\"metadata\"", report);
    ASSERT_NE(begin, std::string::npos);
    const std::string metadata = reports.substr(begin, reports.find('}', begin) - begin);
    EXPECT_NE(metadata.find("\"block\": \"\""), std::string::npos) << metadata;
    EXPECT_NE(metadata.find("\"misc\": \"t"), std::string::npos) << metadata;
    EXPECT_NE(metadata.find("\"positions\": \"p"), std::string::npos) << metadata;
}

}  // namespace
