/*
 * Checks that exceptions passing through the log become JSON report files, and that the reporter
 * copes with bad text, an unusable folder and too many files. Each test logs something while
 * capture is on, waits for the reporter's own thread to go idle, and then looks at what is on
 * disk. The fixture points the data folder at a temporary one and fixes the wall clock, so paths
 * and times are predictable. Waiting must come before any check of files, counts or logged errors,
 * since writing happens in the background.
 */
#include "engine/platform/CrashReporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/TempFolder.h"

namespace {
using engine::CrashReporter;
using engine::Files;
using engine::Log;

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppInfo::ResetForTests();
        ASSERT_TRUE(engine::AppInfo::SetPersistentDataPath(dir_.path()));
        CrashReporter::ResetForTests();
        // With a fixed clock all reports of a test fall in the same second, so their file names
        // cannot differ by time alone.
        engine::Time::SetWallClock([] { return 1700000000.0; });  // 2023-11-14 22:13:20 UTC
    }
    // This runs before dir_ is destroyed, so the reporter is reset while its folder still exists.
    void TearDown() override {
        CrashReporter::ResetForTests();
        engine::AppInfo::ResetForTests();
        engine::Time::SetWallClock({});
    }

    // Reports are written on their own thread: what was logged so far is on disk once it is idle.
    std::vector<nlohmann::json> Reports() const {
        CrashReporter::WaitForReports();
        std::vector<nlohmann::json> out;
        // Parsing throws on invalid JSON, so each test that calls this also checks that the files
        // are well formed.
        for (const auto& path : Files::ListFiles(dir_ / "crash-reports", false))
            out.push_back(nlohmann::json::parse(*Files::ReadAllText(path)));
        return out;
    }

    // The framework builds a new fixture object for each test, so every test starts with its own
    // folder.
    testing_support::TempFolder dir_;
};

TEST_F(CrashReporterTest, EachLoggedExceptionWhileCapturingMakesOneReport) {
    // Metadata set before capture starts must still appear in the report.
    CrashReporter::SetUserMetadata("loading", "mL0 gs2 q0");
    CrashReporter::SetUserMetadata("block", "start 0..40");
    Log::Exception(std::runtime_error("before capture"));
    CrashReporter::SetCaptureExceptions(true);
    Log::Error("an error is not an exception");
    Log::Warning("nor a warning");
    Log::Exception(std::runtime_error("boom"));
    // Capture stops right after "boom", perhaps before the writing thread has reached it. The
    // report must be written all the same.
    CrashReporter::SetCaptureExceptions(false);
    Log::Exception(std::runtime_error("after capture"));

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const auto& r = reports[0];
    EXPECT_EQ(r["type"], "Exception");
    EXPECT_NE(r["text"].get<std::string>().find("boom"), std::string::npos);
    EXPECT_EQ(r["time"], "2023-11-14T22:13:20Z");
    EXPECT_TRUE(r["stackTrace"].is_string());
    EXPECT_EQ(r["metadata"], (nlohmann::json{{"block", "start 0..40"}, {"loading", "mL0 gs2 q0"}}));
    EXPECT_EQ(CrashReporter::reportsWritten(), 1u);
}

TEST_F(CrashReporterTest, ExceptionsFromWorkerThreadsAreReportedButTheyCannotSetMetadata) {
    CrashReporter::SetCaptureExceptions(true);
    std::thread worker([] {
        // Metadata set away from the main thread is ignored, so the map checked below stays empty,
        // while the worker's exceptions are still reported.
        CrashReporter::SetUserMetadata("misc", "from a worker");
        Log::Exception(std::runtime_error("worker failure"));
        Log::Exception(std::runtime_error("second worker failure"));
    });
    worker.join();
    EXPECT_TRUE(CrashReporter::userMetadata().empty());
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u) << "two reports in the same second keep separate files";
}

TEST_F(CrashReporterTest, BrokenTextStillMakesAValidReport) {
    CrashReporter::SetCaptureExceptions(true);
    // The bytes FF and FE never occur in valid UTF-8, and the JSON library by default throws when
    // asked to write such text. The reporter has to repair it first and keep the readable rest.
    Log::Write(engine::LogType::Exception, "bad bytes \xFF\xFE end");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0]["text"].get<std::string>().find("end"), std::string::npos);
}

TEST_F(CrashReporterTest, UnwritableFolderIsLoggedOnceAndDoesNotLoop) {
    std::ofstream(dir_ / "blocker") << "a file where the folder should be";
    // A regular file stands where the folder should be, so no report can be created inside it.
    CrashReporter::SetReportFolder(dir_ / "blocker");
    CrashReporter::SetCaptureExceptions(true);
    int errors = 0;
    const auto cb = Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        // The failure is logged through the same log that feeds the reporter. Exactly one error
        // shows that a failed report does not set off another.
        if (type == engine::LogType::Error && text.find("crash report") != std::string::npos) ++errors;
    });
    Log::Exception(std::runtime_error("disk trouble"));
    // The wait comes before the callback is removed, so an error raised during writing is still
    // counted.
    CrashReporter::WaitForReports();
    Log::RemoveCallback(cb);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(CrashReporter::reportsWritten(), 0u);
}

TEST_F(CrashReporterTest, OnlyTheNewestReportsStayAndOtherFilesAreLeftAlone) {
    const std::filesystem::path folder = dir_ / "crash-reports";
    std::filesystem::create_directories(folder);
    // An earlier run's reports, older than anything written now.
    for (int i = 0; i < 3; ++i) {
        const auto path = folder / ("report-20200101-000000-1-" + std::to_string(i) + ".json");
        std::ofstream(path) << "{\"text\": \"earlier\"}\n";
        // New files would carry the current time, so these are set back a day to be older by file
        // time as well as by name.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    }
    std::ofstream(folder / "notes.txt") << "mine";
    std::ofstream(dir_ / "elsewhere.json") << "not a report";
    // The link's name looks like a report's, but it must be neither removed nor followed to its
    // target.
    std::filesystem::create_symlink(dir_ / "elsewhere.json", folder / "report-link.json");

    CrashReporter::SetCaptureExceptions(true);
    // Five more than the limit, so the three earlier reports and the first five of this run all
    // have to go.
    const int written = static_cast<int>(CrashReporter::kKeptReports) + 5;
    for (int i = 0; i < written; ++i) Log::Exception(std::runtime_error("failure " + std::to_string(i)));
    CrashReporter::WaitForReports();

    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Skips the link and notes.txt, leaving the real reports to be counted.
        if (entry.is_symlink() || !entry.path().filename().string().starts_with("report-")) continue;
        texts.push_back(nlohmann::json::parse(*Files::ReadAllText(entry.path()))["text"].get<std::string>());
    }
    ASSERT_EQ(texts.size(), CrashReporter::kKeptReports);
    std::vector<std::string> expected;
    // Starts at 5, since written is the limit plus 5: failures 0 to 4 are the ones dropped.
    for (int i = written - static_cast<int>(CrashReporter::kKeptReports); i < written; ++i)
        expected.push_back("failure " + std::to_string(i));
    // Cuts off whatever the log put before the message, leaving for example "failure 7".
    for (std::string& t : texts) t = t.substr(t.find("failure"));
    // Directory order is unspecified, so both lists are sorted. As text "failure 10" comes before
    // "failure 6", which does no harm because both sides sort alike.
    std::sort(texts.begin(), texts.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected) << "the newest ones stay";
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "report-link.json"));
    EXPECT_EQ(*Files::ReadAllText(dir_ / "elsewhere.json"), "not a report");
    // The counter includes reports that were deleted later to keep within the limit.
    EXPECT_EQ(CrashReporter::reportsWritten(), static_cast<std::uint64_t>(written));
}

TEST_F(CrashReporterTest, AReportFolderThatIsALinkIsNotWrittenThrough) {
    std::filesystem::create_directories(dir_ / "elsewhere");
    // The default report folder is itself a link here. The reporter must log an error and leave
    // the link's target empty.
    std::filesystem::create_symlink(dir_ / "elsewhere", dir_ / "crash-reports");
    CrashReporter::SetCaptureExceptions(true);
    std::string errors;
    const auto cb = Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) errors += text;
    });
    Log::Exception(std::runtime_error("boom"));
    CrashReporter::WaitForReports();
    Log::RemoveCallback(cb);
    EXPECT_NE(errors.find("is a symbolic link"), std::string::npos) << errors;
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "elsewhere"));
}

}  // namespace
