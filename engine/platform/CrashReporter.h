#pragma once
// Local crash reports. While exception capture is on, every exception written to the engine log
// (LogType::Exception, from any thread) becomes one JSON file in the report folder
// ("<data folder>/crash-reports/" unless set): the UTC time, the log type, the text, the stack trace
// and the user metadata at that moment. Report files are written atomically and synced, on a writer
// thread of their own (the logging thread only takes the values), in the order they were logged; a
// report that cannot be written is logged as an error from that thread (errors are never captured,
// so a broken disk cannot loop).
// Only the newest kKeptReports reports stay: every start logs an exception or two, so the folder
// would otherwise grow for ever. A report folder that is a symbolic link is not used.
//
// User metadata is set on the main thread only; a call from another thread is refused with a warning.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace engine {

class CrashReporter {
public:
    static constexpr std::size_t kKeptReports = 20;

    static void SetCaptureExceptions(bool capture);
    static bool captureExceptions();

    static void SetUserMetadata(const std::string& key, const std::string& value);
    static std::map<std::string, std::string> userMetadata();

    // Empty: "<data folder>/crash-reports".
    static void SetReportFolder(std::string folder);
    static std::string reportFolder();
    // Reports written since start-up (or the last reset).
    static std::uint64_t reportsWritten();
    // Blocks until every report asked for so far is on disk (or failed).
    static void WaitForReports();

    static void ResetForTests();
};

}  // namespace engine
