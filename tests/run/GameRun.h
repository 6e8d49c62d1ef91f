#pragma once
// Starting the real game from a test, and reading what it left in its data folder.
#include <filesystem>
#include <string>

namespace brivo_test {

struct RunResult {
    int exitCode = -1;  // -1 when it did not exit by itself (a signal)
    std::string output;  // stdout and stderr together
};

// `binary`: the shipping game, or BRIVO_TEST_HOST for the hooks only tests may use.
RunResult RunBrivo(const std::string& args, const std::string& environment = {}, const char* binary = BRIVO_BINARY);

std::string ReadFile(const std::filesystem::path& path);

// Every save row, bytes included, as one text.
std::string SaveRows(const std::filesystem::path& database);

// The number after "launch count " in a run's summary; -1 when there is none.
int LaunchCount(const std::string& output);

}  // namespace brivo_test
