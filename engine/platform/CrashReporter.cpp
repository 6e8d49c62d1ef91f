/*
 * Turns logged exceptions into JSON files without making the logging thread wait for the report to
 * be written. OnLog, registered as a log callback, copies the text, metadata, folder and time into
 * a PendingReport and pushes it to the serial writer; there WriteReport creates the file and then
 * trims the folder. The capture flag and the counters are atomics, so a log line that is not
 * captured takes no lock here.
 */
#include "engine/platform/CrashReporter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/SerialWriter.h"
#include "engine/platform/Utf8.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct ReporterState {
    std::mutex mutex;  // metadata and folder; never held while logging
    std::map<std::string, std::string> metadata;
    std::string folder;
    std::atomic<bool> capture{false};
    std::atomic<std::uint64_t> written{0};
    // Not reset for tests, so file names stay distinct within the process even for reports of the
    // same second.
    std::atomic<std::uint64_t> sequence{0};
    std::once_flag hooked;
};

ReporterState& S() {
    static ReporterState* s = new ReporterState();
    return *s;
}

// The result must fit 64 bytes with its terminator; the two formats used here give 20 and 15
// characters.
std::string FormatUtc(double seconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

constexpr const char* kReportPrefix = "report-";
constexpr const char* kReportSuffix = ".json";

// Oldest first by modification time; within one clock tick by name, a longer name being a later
// report of the same second (its sequence number has more digits).
void RemoveOldReports(const std::string& folder) {
    struct Report {
        std::int64_t mtime;
        std::string name;
    };
    std::vector<Report> reports;
    std::error_code ec;
    // With the error code overloads, a folder that cannot be read ends the loop instead of
    // throwing on the writer thread.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat st {};
        if (!name.starts_with(kReportPrefix) || !name.ends_with(kReportSuffix)) continue;
        // lstat does not follow links, so a symbolic link with a matching name is neither counted
        // nor deleted.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        reports.push_back({static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, name});
    }
    if (reports.size() <= CrashReporter::kKeptReports) return;
    std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) {
        if (a.mtime != b.mtime) return a.mtime < b.mtime;
        // Puts "-9.json" before "-10.json", which plain text order would reverse.
        if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
        return a.name < b.name;
    });
    // With 23 reports and 20 kept, i runs from 0 to 2 and the three oldest go.
    for (std::size_t i = 0; i + CrashReporter::kKeptReports < reports.size(); ++i)
        Files::Delete(folder + "/" + reports[i].name);
}

// What a report holds, taken when the exception is logged.
struct PendingReport {
    std::string text;
    std::string stackTrace;
    LogType type = LogType::Exception;
    std::map<std::string, std::string> metadata;
    std::string folder;
    double time = 0.0;
    std::uint64_t sequence = 0;
};

void WriteReport(const PendingReport& pending) {
    ReporterState& s = S();
    // Logged texts may carry any bytes; the report must stay valid JSON.
    nlohmann::json report = {
        {"time", FormatUtc(pending.time, "%Y-%m-%dT%H:%M:%SZ")},
        {"type", std::string(LogTypeName(pending.type))},
        {"text", Utf8::Sanitize(pending.text)},
        {"stackTrace", Utf8::Sanitize(pending.stackTrace)},
        {"metadata", nlohmann::json::object()},
    };
    for (const auto& [key, value] : pending.metadata) report["metadata"][Utf8::Sanitize(key)] = Utf8::Sanitize(value);

    const std::string& folder = pending.folder;
    const std::string name = std::string(kReportPrefix) + FormatUtc(pending.time, "%Y%m%d-%H%M%S") + "-" +
                             std::to_string(::getpid()) + "-" + std::to_string(pending.sequence) + kReportSuffix;
    struct stat st {};
    // A folder that does not exist yet makes lstat fail, which leads to CreateDirectory and not to
    // the refusal.
    FileResult result = ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)
                            ? FileResult::Failure("the report folder \"" + folder + "\" is a symbolic link, which is not followed")
                            : Files::CreateDirectory(folder);
    if (result) result = Files::WriteAllText(folder + "/" + name, report.dump(2) + "\n");
    if (result) {
        s.written.fetch_add(1);
        // Trimming follows a successful write only, so a failed one never costs an older report.
        RemoveOldReports(folder);
    } else {
        Log::Error("A crash report could not be written: " + result.error);
    }
}

// Reports are written (and synced, and the folder trimmed) on a thread of their own, first in first
// out, so an exception costs the thread that logged it no disk time. Reports asked for before exit
// still reach the disk.
SerialWriter& Writer() {
    static SerialWriter writer("CrashReports");
    return writer;
}

void OnLog(const std::string& text, const std::string& stackTrace, LogType type) {
    ReporterState& s = S();
    if (type != LogType::Exception || !s.capture.load()) return;
    // Time and number are taken on the logging thread, so they tell when the exception was logged,
    // not when the writer got to it.
    PendingReport report{text, stackTrace, type, {}, {}, Time::UtcNowSeconds(), s.sequence.fetch_add(1)};
    {
        std::lock_guard lock(s.mutex);
        report.metadata = s.metadata;
        report.folder = s.folder;
    }
    // Done after the lock is released, since DataFilePath can log an error while making the data
    // folder.
    if (report.folder.empty()) report.folder = AppInfo::DataFilePath("crash-reports");
    Writer().Push([report = std::move(report)] { WriteReport(report); });
}

}  // namespace

void CrashReporter::SetCaptureExceptions(bool capture) {
    // The first call installs the callback, even when it passes false, and later calls only change
    // the flag. Registering it twice would risk two reports for one exception.
    std::call_once(S().hooked, [] { Log::AddCallback(&OnLog); });
    S().capture.store(capture);
}

bool CrashReporter::captureExceptions() { return S().capture.load(); }

void CrashReporter::SetUserMetadata(const std::string& key, const std::string& value) {
    if (!Loop::IsMainThread()) {
        Log::Warning("Crash report metadata \"" + key + "\" can only be set on the main thread; ignored");
        return;
    }
    // The main thread still needs the lock, because OnLog copies the map from whichever thread
    // logs.
    std::lock_guard lock(S().mutex);
    S().metadata[key] = value;
}

std::map<std::string, std::string> CrashReporter::userMetadata() {
    std::lock_guard lock(S().mutex);
    return S().metadata;
}

void CrashReporter::SetReportFolder(std::string folder) {
    std::lock_guard lock(S().mutex);
    S().folder = std::move(folder);
}

std::string CrashReporter::reportFolder() {
    {
        std::lock_guard lock(S().mutex);
        if (!S().folder.empty()) return S().folder;
    }
    // Must stay the same fallback as in OnLog, or this would name a folder the reports do not go
    // to.
    return AppInfo::DataFilePath("crash-reports");
}

std::uint64_t CrashReporter::reportsWritten() { return S().written.load(); }

void CrashReporter::WaitForReports() { Writer().WaitIdle(); }

void CrashReporter::ResetForTests() {
    // Waits first, because a report still being written would raise the counter after it was set
    // to zero.
    WaitForReports();
    S().capture.store(false);
    S().written.store(0);
    std::lock_guard lock(S().mutex);
    S().metadata.clear();
    S().folder.clear();
}

}  // namespace engine
