#pragma once
// Frame driving shared by the HTTP client tests.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/loop/Loop.h"

namespace httptest {

// Runs frames until `done` holds, with a frame cap instead of a clock.
inline bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine::Loop::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

inline void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
}

}  // namespace httptest
