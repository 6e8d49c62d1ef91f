// Lines as the log's sinks receive them: each whole and in order, whatever the lengths of the lines
// before it, and a line written by a callback while it handles another leaves that one intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {
using engine::Log;
using engine::LogType;

struct Seen {
    std::string text;
    LogType type;
};

class LogLines : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        path_ = std::filesystem::temp_directory_path() / ("log_line_test." + std::to_string(::getpid()) + ".log");
        std::filesystem::remove(path_);
        ASSERT_TRUE(Log::SetLogFile(path_.string()));
    }
    void TearDown() override {
        Log::SetLogFile("");
        Log::SetEchoToStderr(true);
        std::filesystem::remove(path_);
    }
    std::string FileText() const {
        std::ifstream in(path_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::filesystem::path path_;
};

TEST_F(LogLines, EachLineArrivesWholeWhateverTheLinesBeforeIt) {
    // Long after short and short after long: a line never keeps a tail of the one before.
    const std::vector<std::string> lines = {"short", std::string(3000, 'L'), "after the long one", "",
                                            std::string(40, 'm') + " middle", "x"};
    std::vector<Seen> seen;
    const auto id = Log::AddCallback([&](const std::string& text, const std::string&, LogType type) {
        seen.push_back({text, type});
    });
    std::string expected;
    for (const std::string& line : lines) {
        Log::Info(line);
        expected += "[Log] " + line + "\n";
    }
    Log::RemoveCallback(id);

    ASSERT_EQ(seen.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].text, lines[i]);
    }
    EXPECT_EQ(FileText(), expected);
}

TEST_F(LogLines, ALineWrittenFromACallbackLeavesTheLineItHandlesIntact) {
    std::vector<Seen> seen;
    std::string outerAfterInner;
    const auto id = Log::AddCallback([&](const std::string& text, const std::string&, LogType type) {
        seen.push_back({text, type});
        if (type == LogType::Log && text.starts_with("outer")) {
            Log::Warning("inner line, longer than the outer one it was written from");
            outerAfterInner = text;
        }
    });
    Log::Info("outer");
    Log::RemoveCallback(id);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "outer");
    EXPECT_EQ(seen[1].text, "inner line, longer than the outer one it was written from");
    EXPECT_EQ(seen[1].type, LogType::Warning);
    EXPECT_EQ(outerAfterInner, "outer") << "the nested write overwrote the line being handled";
    EXPECT_EQ(FileText(), "[Log] outer\n[Warning] inner line, longer than the outer one it was written from\n");
}

}  // namespace
