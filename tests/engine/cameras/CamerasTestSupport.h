#pragma once
// Fixture of the camera tests: the render fixture (a clean loop of fixed 0.1 s frames, scene, asset
// store, render module, a 1000 x 500 screen and a recording log) plus the camera types and no impulses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/Cameras.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace camtest {

// Runs a function in its per-frame hook: things the game does during Update.
class OnUpdate : public engine::Component {
public:
    std::function<void()> fn;
    void Update() override {
        if (fn) fn();
    }
};

class CamerasTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::RegisterCameraTypes();
        engine::cameras::ResetForTests();
    }

    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::cameras::ResetForTests();
        RenderTest::TearDown();
    }

    static engine::VirtualCamera* MakeVirtualCamera(const std::string& name, glm::vec3 position, int priority) {
        auto* o = engine::SceneObject::Create(name);
        o->transform()->setPosition(position);
        auto* c = o->AddComponent<engine::VirtualCamera>();
        c->setPriority(priority);
        return c;
    }

    // The real camera with a brain on it.
    static engine::CameraBrain* MakeBrain(engine::CameraBlendDefinition blend, const std::string& name = "Main Camera") {
        auto* o = engine::SceneObject::Create(name);
        o->AddComponent<engine::Camera>();
        auto* brain = o->AddComponent<engine::CameraBrain>();
        brain->defaultBlend = blend;
        return brain;
    }

    static std::string LiveName(const engine::CameraBrain& brain) {
        auto* c = brain.activeVirtualCamera();
        return c ? c->gameObject()->name() : "none";
    }
};

}  // namespace camtest
