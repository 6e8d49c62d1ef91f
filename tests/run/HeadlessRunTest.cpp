// Whole-game runs of the real executable, headless, in a fresh data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

RunResult RunBrivo(const std::string& args) {
    const std::string cmd = std::string(BRIVO_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("brivo-run-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(HeadlessRun, BootsFromAnEmptyDataFolderAndExitsCleanly) {
    const RunResult r = RunBrivo("--headless --frames 30 --data-dir " + dataDir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene \"Boot\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 30 frames"), std::string::npos) << r.output;
    std::ifstream log(dataDir / "brivo.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("headless run of 30 frames"), std::string::npos) << "the log file is written";
}

TEST_F(HeadlessRun, BadOptionsAndBrokenInputScriptsAreRefused) {
    struct Case {
        std::string args;
        std::string message;
    };
    const fs::path badScript = fs::temp_directory_path() / ("brivo-bad-script-" + std::to_string(::getpid()));
    std::ofstream(badScript) << "frame 3 touch 0 moved 10 10\n";  // moves before it began
    const Case cases[] = {
        {"--frames -3", "--frames"},
        {"--fixed-dt 0", "--fixed-dt"},
        {"--bogus", "unknown option"},
        {"--data-dir", "needs a value"},
        {"--headless --frames 5 --data-dir " + dataDir.string() + " --input " + badScript.string(), "input script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = RunBrivo(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    fs::remove(badScript);
}

}  // namespace
