/*
 * Puts the engine's global state into a known condition before a test, puts it back afterwards,
 * and gives the test helpers to work the archive service by hand. A test opens an archive, changes
 * the live record, saves and runs frames; the helpers then read the data folder directly, so the
 * stored text can be compared with the record in memory. The write-stage hook and the log callback
 * hold a pointer to the fixture and fill its counter and its list of lines, so both must be
 * detached in TearDown before the fixture dies.
 */
#pragma once
// An archive in a fresh data folder: fixed frames of 0.1 s, a fixed wall clock, asynchronous writes
// done inside the call (their completions still come in the next frame), every log line recorded.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/archive/Archive.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "meta/archive/ArchiveVer1001.h"
#include "meta/archive/Binding.h"
#include "meta/app/App.h"
#include "tests/engine/platform/TempFolder.h"

namespace ArchiveTests {

inline constexpr double kWallClock = 1700000000.0;  // 2023-11-14 22:13:20 UTC
// The same moment as kWallClock, 1700000000 s times 1000. It is a whole number of seconds, so no
// rounding enters the comparisons.
inline constexpr std::int64_t kWallClockMs = 1700000000000;

struct LoggedLine {
    engine::LogType type;
    std::string text;
};

class ArchiveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        // The offset of 0 makes local time equal UTC; a test about time zones sets its own offset.
        engine::Time::SetWallClock([] { return kWallClock; }, 0);
        engine::AppInfo::ResetForTests();
        engine::AppInfo::SetPersistentDataPath(folder.path());
        engine::Prefs::OpenShared(folder / "prefs.json");
        engine::Files::SetAsyncWritesInline(true);
        // One write passes through several stages. Counting at Opened alone adds one per write,
        // whatever stages follow.
        engine::Files::SetWriteStageHookForTests([this](engine::Files::WriteStage s) {
            if (s == engine::Files::WriteStage::Opened) ++writes;
        });
        MorvaneArchive::Binding::RegisterByName();
        MorvaneArchive::ArchiveInRuntime::SetBindingTypeNameForTests({});
        Brivo::App::SDKUserID = "sdk_user_player";
        engine::Log::SetEchoToStderr(false);
        logCallback = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            logged.push_back({type, text});
        });
    }

    void TearDown() override {
        // The service stores what it still buffers here, into this test's folder.
        engine::SceneManager::ResetAll();
        // Destroyed objects and outstanding writes are finished while the hook and the inline
        // setting are still in place, so nothing runs on into the next test's settings.
        engine::Frame::FlushDestroyed();
        engine::Files::WaitForAsyncWrites();
        engine::Files::SetWriteStageHookForTests({});
        engine::Files::SetAsyncWritesInline(false);
        engine::Log::RemoveCallback(logCallback);
        engine::Log::SetEchoToStderr(true);
        MorvaneArchive::ArchiveInRuntime::SetBindingTypeNameForTests({});
        engine::Loop::ResetForTests();
        engine::Time::SetWallClock({});
        engine::AppInfo::ResetForTests();
    }

    static MorvaneArchive::ArchiveInRuntime* Runtime() { return MorvaneArchive::ArchiveInRuntime::Instance(); }
    // Asks for the record on each call, because opening an archive can put another record in its
    // place and leave a kept pointer stale.
    static MorvaneArchive::ArchiveVer1001* Record() { return MorvaneArchive::Archive::DataAs<MorvaneArchive::ArchiveVer1001>(); }

    static void Open(const std::string& user) {
        MorvaneArchive::Archive::Initialize({.DateTimeNow = MorvaneArchive::DateTime{kWallClock, MorvaneArchive::DateTimeKind::Utc},
                                             .User = user});
    }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }
    // A save stored: the write starts in the next frame and completes in the one after.
    static void SaveAndStore() {
        MorvaneArchive::Archive::Save();
        Frames(2);
    }

    std::string SavePath(const std::string& user) const { return folder / ("__morvane.archive." + user + ".bin"); }
    std::optional<std::string> Stored(const std::string& user) const { return engine::Files::ReadAllText(SavePath(user)); }
    // A missing file gives a JSON null. Indexing that returned temporary gives null again, so a
    // comparison fails as a normal expectation; a file that is there but is not JSON throws out of
    // parse.
    nlohmann::json StoredJson(const std::string& user) const {
        const auto text = Stored(user);
        if (!text) return nullptr;
        return nlohmann::json::parse(*text);
    }
    // Returns void because the ASSERT macros need it. A failure leaves this helper only; the
    // calling test runs on.
    void Put(const std::string& user, const std::string& text) const {
        ASSERT_TRUE(engine::Files::WriteAllText(SavePath(user), text));
    }
    // Every file of the data folder but the preferences file, by name.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& path : engine::Files::ListFiles(folder.path(), false)) {
            std::string name = std::filesystem::path(path).filename().string();
            if (name != "prefs.json") names.push_back(name);
        }
        return names;
    }
    std::vector<std::string> LoggedTexts(engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& line : logged)
            if (line.type == type) out.push_back(line.text);
        return out;
    }

    testing_support::TempFolder folder;
    std::atomic<int> writes{0};
    std::vector<LoggedLine> logged;
    engine::Log::CallbackId logCallback = 0;
};

}  // namespace ArchiveTests
