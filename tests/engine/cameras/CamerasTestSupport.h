#pragma once
// Fixture of the camera tests: a clean loop of fixed 0.1 s frames, scene, asset store, render and
// camera types, no impulses, a 1000 x 500 screen and a recording log.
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

namespace camtest {

// Runs a function in its per-frame hook: things the game does during Update.
class OnUpdate : public engine::Component {
public:
    std::function<void()> fn;
    void Update() override {
        if (fn) fn();
    }
};

class CamerasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        logId_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            log_.emplace_back(type, text);
        });
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        engine::RenderModule::ResetForTests();
        engine::RenderModule::Install();
        engine::RegisterCameraTypes();
        engine::cameras::ResetForTests();
        engine::Screen::SetSize(1000, 500, 0);
    }

    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::cameras::ResetForTests();
        engine::RenderModule::ResetForTests();
        engine::AssetStore::Reset();
        engine::Screen::ResetForTests();
        engine::Log::RemoveCallback(logId_);
        engine::Log::SetEchoToStderr(true);
        engine::Loop::ResetForTests();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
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

    std::vector<std::string> Messages(engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& [t, text] : log_)
            if (t == type) out.push_back(text);
        return out;
    }

private:
    engine::Log::CallbackId logId_ = 0;
    std::vector<std::pair<engine::LogType, std::string>> log_;
};

}  // namespace camtest
