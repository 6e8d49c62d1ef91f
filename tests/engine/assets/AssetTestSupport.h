/*
 * Resets the engine's global state around each test and gives tests real files on disk to load.
 * The loop, scenes, log and asset store are reached through static calls, so tests in one process
 * share them, and AssetsTest clears them both before and after the test body. Tests then set a
 * content root from a TempContent, drive time by hand through Frames, and read what was logged
 * through Errors. A derived fixture that overrides SetUp has to call the one here first, because
 * it resets the store.
 */
#pragma once
// Fixture of the asset tests: a clean loop, scene and store for every test, a recording log, and
// throw-away content folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/engine/content/TestComponents.h"

namespace assettest {

// A content folder in the temporary directory, removed again with the object.
class TempContent {
public:
    // Lets a test write its files as a braced list. The list passes through a map, so a key given
    // twice keeps its first text.
    TempContent(std::initializer_list<std::pair<const std::string, std::string>> files)
        : TempContent(std::map<std::string, std::string>(files)) {}
    explicit TempContent(const std::map<std::string, std::string>& files) {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for several folders within one process.
        static int counter = 0;
        base_ = std::filesystem::temp_directory_path() /
                ("brivo-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        root_ = base_ / "content";
        std::filesystem::create_directories(root_);
        for (const auto& [key, text] : files) Write(key, text);
    }
    ~TempContent() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor, which would end the program.
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    // A copy would remove the same folder a second time, while the other object may still be using
    // it.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& key, const std::string& text) const {
        const auto path = root_ / key;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as given. The temporary stream closes at the end of the
        // statement, so the file is complete when Write returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string root() const { return root_.string(); }
    // The folder holding the content folder (for files a bad key would reach).
    std::filesystem::path outside() const { return base_; }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

// Equal JSON, numbers within float rounding (rotations pass through quaternions).
inline void ExpectJsonNear(const nlohmann::json& a, const nlohmann::json& b, const std::string& at = "") {
    // Integers and floats meet here as doubles, so 1 and 1.0 count as equal.
    if (a.is_number() && b.is_number()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-4) << "at " << at;
    } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) ExpectJsonNear(a[i], b[i], at + "/" + std::to_string(i));
    } else if (a.is_object() && b.is_object() && a.size() == b.size()) {
        // Both objects have the same size at this point, so finding each key of a in b is enough
        // to prove that b has no extra ones.
        for (auto& [k, v] : a.items()) {
            if (!b.contains(k)) {
                ADD_FAILURE() << "missing " << at << "/" << k;
                continue;
            }
            ExpectJsonNear(v, b.at(k), at + "/" + k);
        }
    } else {
        // Differing kinds or sizes also end here, and the failure prints both whole values along
        // with the path, such as "/objects/0".
        EXPECT_EQ(a, b) << "at " << at;
    }
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The callback holds this, so it must be removed before the fixture goes away. The mutex
        // lets messages arrive from a thread other than the one calling Errors.
        logId_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(type, text);
        });
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        testcontent::RegisterTestComponents();
        testcontent::HookLog().clear();
    }

    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        // Removed last, so errors logged during the resets above still have a live list to go to.
        engine::Log::RemoveCallback(logId_);
    }

    // Returns a copy made under the lock, so the caller can walk it while more messages arrive.
    // Warnings and plain messages are left out.
    std::vector<std::string> Errors() {
        std::lock_guard lock(logMutex_);
        std::vector<std::string> out;
        for (auto& [type, text] : log_)
            if (type == engine::LogType::Error || type == engine::LogType::Exception) out.push_back(text);
        return out;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }

private:
    engine::Log::CallbackId logId_ = 0;
    std::mutex logMutex_;
    std::vector<std::pair<engine::LogType, std::string>> log_;
};

}  // namespace assettest
