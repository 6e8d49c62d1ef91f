// Every test program gets a data home of its own under the temporary folder, removed when it ends, so
// nothing a test reads through the game's default data folder (preferences, the language) makes or
// touches one in the user's home: $XDG_DATA_HOME points there, which also holds after a test resets
// the chosen folder and for the game programs a test starts. Tests that need a folder still set one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "brivo-test-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;  // the usual home stays; the tests still run
        folder_ = pattern;
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new PrivateDataFolder);

}  // namespace
