/*
 * Puts the loop, scenes and log into a known state before a routine test and restores them after
 * it. Log lines collect in a vector while the test advances frames by hand, and Count then
 * searches that vector.
 */
#pragma once
// Fixed 0.1 s frames, a clean loop and scene, and a recording log callback.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine::test {

struct LoggedLine {
    std::string text;
    LogType type;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::ResetForTests();
        SceneManager::ResetAll();
        Loop::SetFixedFrameTime(0.1);
        Log::SetEchoToStderr(false);
        callback_ = Log::AddCallback(
            [this](const std::string& text, const std::string&, LogType type) { lines.push_back({text, type}); });
    }

    void TearDown() override {
        // Routines stop first, while the callback still records what their teardown logs. The
        // callback captures this, so it must be removed before the fixture is destroyed.
        RoutineScheduler::StopEverywhere();
        Log::RemoveCallback(callback_);
        Log::SetEchoToStderr(true);
        SceneManager::ResetAll();
        Loop::ResetForTests();
    }

    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Loop::RunFrame();
    }

    // The default empty text is found in any string, so Count(type) counts by type alone.
    std::size_t Count(LogType type, std::string_view containing = {}) const {
        std::size_t n = 0;
        for (auto& l : lines)
            if (l.type == type && l.text.find(containing) != std::string::npos) ++n;
        return n;
    }

    std::vector<LoggedLine> lines;

private:
    Log::CallbackId callback_ = 0;
};

// Sets a flag when destroyed: shows that a routine's frame (its locals) was torn down.
struct DestroyFlag {
    // The flag is written from the destructor, so the bool must outlive the routine that holds
    // this object.
    explicit DestroyFlag(bool* f) : flag(f) {}
    DestroyFlag(const DestroyFlag&) = delete;
    ~DestroyFlag() { *flag = true; }
    bool* flag;
};

}  // namespace engine::test
