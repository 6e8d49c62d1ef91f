#pragma once
// Fixture of the scene helper tests: the camera fixture (a clean loop of fixed 0.1 s frames, scene,
// asset store, render module, the camera types, no impulses and a recording log) plus the scene
// helpers' components and a time scale of 1 again after every test.
#include <gtest/gtest.h>

#include "app/root/RegisterSceneFlowComponents.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "tests/engine/cameras/CamerasTestSupport.h"

namespace scenestest {

class ScenesTest : public camtest::CamerasTest {
protected:
    void SetUp() override {
        CamerasTest::SetUp();
        Brivo::RegisterSceneFlowComponents();
        engine::Time::setTimeScale(1.0f);
        // One frame first, so that the frame time is the fixed 0.1 s for calls made between frames.
        Frames(1);
    }

    void TearDown() override {
        engine::RoutineScheduler::StopEverywhere();
        engine::Time::setTimeScale(1.0f);
        CamerasTest::TearDown();
    }
};

}  // namespace scenestest
