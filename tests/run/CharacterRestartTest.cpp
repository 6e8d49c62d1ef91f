// The player's character choice across two headless starts of the game from one data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::RunBrivo;
using brivo_test::RunResult;

// Runs the game on a data folder that is named by process id and wiped before and after the test.
// Nothing is wiped between two calls of Start, so the second one finds what the first one saved.
class CharacterRestart : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("brivo-chars-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    RunResult Start(const std::string& environment = {}) {
        return RunBrivo("--headless --frames 1200 --data-dir " + dataDir.string(), environment, BRIVO_TEST_HOST);
    }
    fs::path dataDir;
};

TEST_F(CharacterRestart, TheSelectedCharacterAndItsAccessoryAreReadBackOnTheNextStart) {
    struct Case {
        const char* choice;  // character:accessory
        const char* chosen;  // the first start's answer
        const char* after;   // what the second start reads back from the database
    };
    // A refusal covers the accessory alone: after 2:4 the second start still reads back character
    // 2, Roduredo, but wearing None.
    const Case cases[] = {
        {"3:1", "ok", "DiroVude wears Cape"},
        {"2:4", "refused", "Roduredo wears None"},  // a token-priced accessory cannot be bought
        {"1:2", "ok", "Yolvar wears Light_Helmet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // SetUp wipes once per test, not per case. Without this the second case would open with
        // DiroVude selected and its second start would be launch 4.
        fs::remove_all(dataDir);
        const RunResult first = Start(std::string("BRIVO_TEST_CHOOSE_CHARACTER=") + c.choice);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        EXPECT_NE(first.output.find("selected character Yolvar wears None\n"), std::string::npos) << first.output;
        EXPECT_NE(first.output.find(std::string("chose ") + c.choice + ": " + c.chosen + "\n"), std::string::npos)
            << first.output;

        // No choice is passed here, so the character printed must come from the data folder.
        const RunResult second = Start();
        ASSERT_EQ(second.exitCode, 0) << second.output;
        EXPECT_NE(second.output.find(std::string("selected character ") + c.after + "\n"), std::string::npos)
            << second.output;
        EXPECT_NE(second.output.find("launch count 2\n"), std::string::npos) << second.output;
    }
}

}  // namespace
