// Whole-game runs of the real executable, headless, in a fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using brivo_test::SaveRows;

// The start-up milestones in the order the log shows them.
std::vector<std::string> LoggedMilestones(const std::string& log) {
    std::vector<std::string> found;
    const std::string mark = "start-up: ";
    // The search goes on one character after the last mark, so a milestone logged twice is listed
    // twice and a comparison with the full list fails.
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const std::size_t begin = at + mark.size();
        found.push_back(log.substr(begin, log.find('\n', begin) - begin));
    }
    return found;
}

// Compared as a whole list, so a missing, repeated or misplaced milestone fails the test, not just
// an absent last one.
const std::vector<std::string> kAllMilestones = {"LoadDatabase1",      "LoadDatabase2",     "InitSceneLoadDone",
                                                 "InitSceneActivated", "ConnectedToServer", "MainMenuActivated",
                                                 "Done"};

// Gives a test a data folder path of its own, named by process id and test name, so tests running
// side by side do not touch each other's saves.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("brivo-run-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed but not made: the game itself has to create it. A test that puts
        // files there before a start creates it first.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(HeadlessRun, BootsFromAnEmptyDataFolderAndExitsCleanly) {
    // Stopped while the first scene still loads the database: before the "Init" scene.
    const RunResult r = RunBrivo("--headless --frames 10 --data-dir " + dataDir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene \"Boot\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 10 frames"), std::string::npos) << r.output;
    // The log is read after RunBrivo has returned, when the process has ended and its file is
    // complete.
    std::ifstream log(dataDir / "brivo.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("headless run of 10 frames"), std::string::npos) << "the log file is written";
}

TEST_F(HeadlessRun, BadOptionsAndBrokenInputScriptsAreRefused) {
    struct Case {
        std::string args;
        std::string message;
    };
    // This file lies outside dataDir, so TearDown does not reach it and the test removes it at its
    // end.
    const fs::path badScript = fs::temp_directory_path() / ("brivo-bad-script-" + std::to_string(::getpid()));
    std::ofstream(badScript) << "frame 3 touch 0 moved 10 10\n";  // moves before it began
    const Case cases[] = {
        {"--frames -3", "--frames"},
        {"--fixed-dt 0", "--fixed-dt"},
        {"--bogus", "unknown option"},
        {"--data-dir", "needs a value"},
        {"--trace \"\"", "needs a name"},
        {"--headless --frames 5 --screenshot shot.png", "cannot be combined with --headless"},
        {"--screenshot shot.png", "needs --frames N"},
        {"--headless --frames 5 --data-dir " + dataDir.string() + " --input " + badScript.string(), "input script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = RunBrivo(c.args);
        // Exit code 2 stands for refused options or input; a start-up that stops later on gives 1,
        // as the test of stopped starts expects.
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    fs::remove(badScript);
}

TEST_F(HeadlessRun, StartsFromNothingToTheMenuAndASecondStartReadsTheSaveBack) {
    // The database worker runs on its own thread, so the frame the menu arrives in varies a little.
    const RunResult first = RunBrivo("--headless --frames 1200 --data-dir " + dataDir.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(LoggedMilestones(ReadFile(dataDir / "brivo.log")), kAllMilestones);
    EXPECT_NE(first.output.find("start-up milestones: LoadDatabase1 LoadDatabase2 InitSceneLoadDone InitSceneActivated "
                                "ConnectedToServer MainMenuActivated Done"),
              std::string::npos)
        << first.output;
    EXPECT_NE(first.output.find("launch count 1\n"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("scene \"MainMenu\""), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("open panels: Brivo.MainPanelMediator"), std::string::npos) << first.output;
    EXPECT_TRUE(fs::exists(dataDir / "Lokset.sqlite"));
    bool archive = false;
    // The part of the name after the prefix is left open, as this test does not set it; one
    // matching file is enough.
    for (const auto& entry : fs::directory_iterator(dataDir))
        archive = archive || entry.path().filename().string().starts_with("__morvane.archive.");
    EXPECT_TRUE(archive) << "the meta archive file is written";
    const std::string saved = SaveRows(dataDir / "Lokset.sqlite");
    EXPECT_NE(saved.find("1|"), std::string::npos) << "account 1 has a save row: " << saved;

    // The same folder again: the launch count can reach 2 only if this start read back the 1 that
    // the first one saved.
    const RunResult second = RunBrivo("--headless --frames 1200 --data-dir " + dataDir.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;

    // Headless starts repeat frame for frame: a second fresh start finishes in the same frame.
    const fs::path fresh = dataDir / "fresh";
    // A folder inside dataDir that does not exist yet, so this start finds no save, and TearDown
    // clears it along with the rest.
    const RunResult again = RunBrivo("--headless --frames 1200 --data-dir " + fresh.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    // Cuts the line from its mark to the newline, frame number included, so that two runs can be
    // compared by text.
    auto doneLine = [](const std::string& output) {
        const std::size_t at = output.find("start-up done in frame ");
        return at == std::string::npos ? std::string("(none)") : output.substr(at, output.find('\n', at) - at);
    };
    // Two runs that both lack the line would compare equal as "(none)", so its presence is checked
    // before the comparison.
    EXPECT_NE(doneLine(first.output), "(none)") << first.output;
    EXPECT_EQ(doneLine(again.output), doneLine(first.output));
    EXPECT_NE(second.output.find("launch count 2\n"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("MainMenuActivated Done"), std::string::npos) << second.output;
}

TEST_F(HeadlessRun, StartUpThatCannotGoOnQuitsWithItsReasonAndSavesNothing) {
    // A pack without the feature switches.
    const fs::path content = dataDir / "content";
    fs::create_directories(dataDir);
    // The whole content folder is copied, because the next step deletes a file from it and the
    // source tree must stay untouched for the other tests.
    fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    fs::remove(content / "ScriptObjectAssets" / "Features.asset");
    const fs::path noFeatures = dataDir / "no-features";

    // A save that exists, then a start whose save read never finishes.
    const fs::path stuck = dataDir / "stuck";
    // A normal start makes the save that the stuck start must not change. It also brings the
    // launch count in this folder to 1.
    const RunResult seed = RunBrivo("--headless --frames 1200 --data-dir " + stuck.string());
    ASSERT_EQ(seed.exitCode, 0) << seed.output;
    const std::string before = SaveRows(stuck / "Lokset.sqlite");
    // Without a row here the later comparison could pass on two empty texts and prove nothing.
    ASSERT_FALSE(before.empty());

    // A database file that is no database.
    const fs::path broken = dataDir / "broken";
    // An ofstream does not create missing folders, so the folder has to exist before the false
    // database is written.
    fs::create_directories(broken);
    std::ofstream(broken / "Lokset.sqlite") << "this is not a database, and it stays as it is";

    // One stopped start: how it is run, the reason it must print, and the milestones it reaches
    // first. The binary defaults to the shipping game; the held save read needs the test host,
    // which obeys that variable.
    struct Case {
        std::string name, args, environment, message, milestones;
        const char* binary = BRIVO_BINARY;
    };
    // Either stop quits well before the frame limit.
    const Case cases[] = {
        {"no feature switches", "--headless --frames 3000 --content " + content.string() + " --data-dir " + noFeatures.string(),
         "", "The feature switches ScriptObjectAssets/Features.asset could not be loaded",
         "LoadDatabase1 LoadDatabase2 InitSceneLoadDone"},
        {"save read stuck", "--headless --frames 3000 --data-dir " + stuck.string(), "BRIVO_TEST_HOLD_SAVE_READ=1",
         "Load save data stuck", "LoadDatabase1 LoadDatabase2 InitSceneLoadDone", BRIVO_TEST_HOST},
        {"database broken", "--headless --frames 3000 --data-dir " + broken.string(), "",
         "The local database " + (broken / "Lokset.sqlite").string() + " could not be opened", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunBrivo(c.args, c.environment, c.binary);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("start-up stopped: " + c.message), std::string::npos) << r.output;
        // The newline closes the list: "LoadDatabase1 LoadDatabase2 InitSceneLoadDone" followed by
        // one more milestone would not match. The broken database stops before the first one,
        // hence "(none)".
        EXPECT_NE(r.output.find("start-up milestones: " + c.milestones + "\n"), std::string::npos)
            << "nothing after the stop: " << r.output;
        // Without this a start that printed its reason but idled through all 3000 frames would
        // pass.
        EXPECT_EQ(r.output.find("ran 3000 frames"), std::string::npos) << "it quits instead of running on";
    }
    // SaveRows includes the data and hash columns in hex, so a change to a single stored byte
    // shows up here.
    EXPECT_EQ(SaveRows(stuck / "Lokset.sqlite"), before) << "the save that could not be read is left as it was";

    // No environment changes how the shipping game reads saves.
    const RunResult shipped = RunBrivo("--headless --frames 1200 --data-dir " + stuck.string(), "BRIVO_TEST_HOLD_SAVE_READ=1");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("launch count 2\n"), std::string::npos) << shipped.output;
    // A file that cannot be opened as a database must be neither replaced nor repaired, so its
    // text is compared in full.
    EXPECT_EQ(ReadFile(broken / "Lokset.sqlite"), "this is not a database, and it stays as it is");
}

// Milliseconds the log reports for one stage of the start-up; -1 when it is not there.
int StageMillis(const std::string& log, const std::string& stage) {
    // The newline in front ties the match to the start of a line, so a stage name in the middle of
    // another message is not taken for its timing.
    const std::string mark = "\n" + stage + " millis ";
    const std::size_t at = log.find(mark);
    return at == std::string::npos ? -1 : std::stoi(log.substr(at + mark.size()));
}

TEST_F(HeadlessRun, SplashExtraTimeAboveATenthOfASecondHoldsTheMenuBack) {
    struct Case {
        std::string value;
        bool holds;  // 2 s or more between ConnectedToServer and MainMenuActivated
    };
    // The test edits the feature switches, so it works on a copy of the content folder, kept in
    // dataDir for TearDown to remove.
    const fs::path content = dataDir / "content";
    fs::create_directories(dataDir);
    fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const fs::path features = content / "ScriptObjectAssets" / "Features.asset";
    const std::string shipped = ReadFile(features);
    const std::string key = "\"SplashScreenExtraTime\": ";
    const std::size_t at = shipped.find(key);
    ASSERT_NE(at, std::string::npos);
    // The old value ends at the first comma, newline or closing brace after the key, which works
    // whether or not it is the last entry.
    const std::size_t end = shipped.find_first_of(",\n}", at + key.size());
    for (const Case& c : {Case{"0.1", false}, Case{"2", true}}) {
        SCOPED_TRACE(c.value);
        // Built from the shipped text in both passes, so the first value does not carry over into
        // the second. The temporary stream closes at the end of the statement, before the game
        // reads the file.
        std::ofstream(features) << shipped.substr(0, at + key.size()) << c.value << shipped.substr(end);
        // A separate folder for each value, such as "extra-0.1", keeps both starts fresh and their
        // logs apart.
        const fs::path data = dataDir / ("extra-" + c.value);
        const RunResult r = RunBrivo("--headless --frames 1200 --content " + content.string() + " --data-dir " + data.string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const int millis = StageMillis(ReadFile(data / "brivo.log"), "MainMenuActivated");
        // StageMillis gives -1 for a missing stage, which the comparison below would count as "not
        // held back" and pass for 0.1.
        ASSERT_GE(millis, 0) << r.output;
        // Checks both directions: with 2 the stage must take at least 2000 ms, with 0.1 it must
        // stay below that.
        EXPECT_EQ(millis >= 2000, c.holds) << millis << " ms";
    }
}

TEST_F(HeadlessRun, StartUpEndsInTheMainMenuSceneWithItsHomePanels) {
    const RunResult r = RunBrivo("--headless --frames 1200 --data-dir " + dataDir.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The names are matched in the order printed, the main panel before the toast panel. The text
    // is not closed by a newline, so further panels after them would be accepted.
    EXPECT_NE(r.output.find("scene \"MainMenu\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("open panels: Brivo.MainPanelMediator Brivo.ToastPanelMediator"), std::string::npos)
        << r.output;
    // Reaching the menu is not enough: the log must also be free of the messages about a stuck
    // scene load or a menu loaded twice.
    const std::string log = ReadFile(dataDir / "brivo.log");
    EXPECT_EQ(log.find("Scene load stuck"), std::string::npos) << log;
    EXPECT_EQ(log.find("already loading menu"), std::string::npos) << log;
}

}  // namespace
