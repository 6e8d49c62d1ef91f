#pragma once
// Starting the real game from a test, and reading what it left in its data folder.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brivo_test {

struct RunResult {
    int exitCode = -1;  // -1 when it did not exit by itself (a signal)
    std::string output;  // stdout and stderr together
};

// The environment of a start on the test host that finds the player past the first run: the
// tutorial done and the first level won, so that play starts the second level.
inline constexpr const char* kPastFirstRun = "BRIVO_TEST_PAST_FIRST_RUN=1";

// `binary`: the shipping game, or BRIVO_TEST_HOST for the hooks only tests may use.
RunResult RunBrivo(const std::string& args, const std::string& environment = {}, const char* binary = BRIVO_BINARY);

std::string ReadFile(const std::filesystem::path& path);

// Rows of a query, one text per row with its columns joined by "|"; an error as its text. Opened
// for writing when asked, so that closing it removes the journal files it made.
std::vector<std::string> Query(const std::filesystem::path& database, const char* sql, bool writable = false);

// Every save row, bytes included, as one text.
std::string SaveRows(const std::filesystem::path& database, bool writable = false);

// The number after "launch count " in a run's summary; -1 when there is none.
int LaunchCount(const std::string& output);

// The rest of the first line of `text` after `mark`; empty when there is none.
std::string After(const std::string& text, const std::string& mark);

// The meta archive a start left in `dataDir`; null when there is none.
nlohmann::json MetaArchive(const std::filesystem::path& dataDir);

}  // namespace brivo_test
