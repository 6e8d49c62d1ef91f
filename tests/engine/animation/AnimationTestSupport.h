/*
 * Gives the animation tests a shared starting point: a small controller with its clips, written as
 * files, and a fixture that resets the engine's global state around a test. SetUp resets loop,
 * scene and store, points the store at the temporary folder and installs the animation module;
 * after that a test can write more files, load them, and step time with Frames. Clips here are
 * little more than lengths, since the controller's states are timed by them. Tests trace their
 * numbers back to this controller, so changing a length or a condition affects expectations in
 * several of them.
 */
#pragma once
// Fixture of the animation tests: a clean loop on a 1/60 s fixed clock, a clean store reading a
// throw-away content folder with the animation loaders, and a log of warnings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace animtest {

// Run 0.625 s (loops), Jump 0.25 s then Air (loops) until Land 0.25 s, Slide 0.25 s, Hit 0.5 s;
// Quick 0.125 s straight into Roll 0.25 s; parameters of every type.
inline const char* kRunnerController = R"({
  "parameters": [
    {"name": "Jump", "type": "Trigger"}, {"name": "Land", "type": "Trigger"}, {"name": "Slide", "type": "Trigger"},
    {"name": "Hit", "type": "Trigger"}, {"name": "Quick", "type": "Trigger"}, {"name": "Blend", "type": "Trigger"},
    {"name": "OnGround", "type": "Bool", "default": true}, {"name": "JumpType", "type": "Int", "default": 3},
    {"name": "FlySpeed", "type": "Float", "default": 0.5}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Run",
    "states": [
      {"name": "Run", "clip": "Clips/Run.anim"}, {"name": "Jump", "clip": "Clips/Jump.anim"},
      {"name": "Air", "clip": "Clips/Air.anim"}, {"name": "Land", "clip": "Clips/Land.anim"},
      {"name": "Slide", "clip": "Clips/Slide.anim"}, {"name": "Hit", "clip": "Clips/Super_Zib_Hit.anim"},
      {"name": "Quick", "clip": "Clips/Quick.anim"}, {"name": "Roll", "clip": "Clips/Roll.anim"},
      {"name": "High Jump", "clip": "Clips/Jump.anim"}
    ],
    "transitions": [
      {"to": "Jump", "conditions": [{"parameter": "Jump"}, {"parameter": "JumpType", "mode": "Less", "threshold": 5}]},
      {"to": "High Jump", "conditions": [{"parameter": "Jump"}, {"parameter": "JumpType", "mode": "Equals", "threshold": 5}]},
      {"to": "Slide", "conditions": [{"parameter": "Slide"}, {"parameter": "OnGround"}]},
      {"to": "Hit", "conditions": [{"parameter": "Hit"}]},
      {"to": "Quick", "conditions": [{"parameter": "Quick"}]},
      {"from": "Run", "to": "Land", "conditions": [{"parameter": "Blend"}], "duration": 0.1},
      {"from": "Jump", "to": "Air", "exitTime": 1},
      {"from": "Air", "to": "Land", "conditions": [{"parameter": "Land"}]},
      {"from": "Land", "to": "Run", "exitTime": 1},
      {"from": "Slide", "to": "Run", "exitTime": 1},
      {"from": "Hit", "to": "Run", "exitTime": 1},
      {"from": "Quick", "to": "Roll", "exitTime": 1},
      {"from": "Roll", "to": "Run", "exitTime": 1}
    ]}]
})";

// A derived fixture that overrides SetUp has to call this one first, as the loads and helpers rely
// on it.
class AnimationTest : public ::testing::Test {
protected:
    // Super_Zib_Hit and Custom_Hit differ in length (0.5 and 0.75 s) so that a test can tell by
    // time alone which of them is playing. Custom_Hit is used by no state of the controller.
    AnimationTest()
        : content_({{"Clips/Run.anim", R"({"length": 0.625, "loop": true})"},
                    {"Clips/Jump.anim", R"({"length": 0.25})"},
                    {"Clips/Air.anim", R"({"length": 0.5, "loop": true})"},
                    {"Clips/Land.anim", R"({"length": 0.25})"},
                    {"Clips/Slide.anim", R"({"length": 0.25})"},
                    {"Clips/Super_Zib_Hit.anim", R"({"length": 0.5})"},
                    {"Clips/Quick.anim", R"({"length": 0.125})"},
                    {"Clips/Roll.anim", R"({"length": 0.25})"},
                    {"Clips/Custom_Hit.anim", R"({"length": 0.75})"},
                    {"Runner.controller", kRunnerController}}) {}

    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Loop::ResetForTests();
        // Set after the loop's reset. With this step 15 frames make 0.25 s, the length of several
        // clips above.
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        // The root is set after the store's reset, so the reset cannot undo it.
        engine::AssetStore::SetContentRoot(content_.root());
        engine::AnimationModule::Install();
        // Collects whatever is not a plain log line, errors included, although echoing to stderr
        // is off. The callback holds this fixture's pointer, so it must be removed before the
        // fixture goes away.
        logId_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type != engine::LogType::Log) warnings.push_back(text);
        });
    }
    void TearDown() override {
        // Comes first, so that messages from the teardown below no longer reach this fixture.
        engine::Log::RemoveCallback(logId_);
        // The time scale is global; a test that left it at 0 would freeze the ones after it.
        engine::Time::setTimeScale(1.0f);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
    }

    // Files may be added at any point in a test, but before the load that needs them, including
    // loads made through a reference from another file.
    void Write(const std::string& key, const std::string& text) { content_.Write(key, text); }

    // For files that are expected to load. A failure is recorded with the store's message and null
    // is returned, so a test that goes on to use the asset should assert it. Broken files are
    // loaded through the store directly.
    template <class T = engine::Asset>
    std::shared_ptr<T> Load(const std::string& key) {
        std::string error;
        auto asset = engine::AssetStore::Load<T>(key, &error);
        EXPECT_NE(asset, nullptr) << error;
        return asset;
    }

    // An animator on a fresh active object, playing the runner controller.
    engine::Animator* MakeAnimator(const std::string& name = "Zib") {
        // The object belongs to the scene. A test may destroy it early; otherwise the teardown
        // clears it with the scene.
        auto* a = engine::SceneObject::Create(name)->AddComponent<engine::Animator>();
        a->setRuntimeAnimatorController(Load<engine::RuntimeAnimatorController>("Runner.controller"));
        return a;
    }

    // Looks at layer 0, the one layer this controller has.
    static bool In(const engine::Animator& a, const std::string& state) {
        return a.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Runs whole engine frames, so other active objects move as well. To move one animator alone,
    // call its Update.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }
    // Matches part of a message and searches the whole list since it was last cleared, so an older
    // warning can satisfy it.
    bool Warned(const std::string& part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> warnings;

private:
    assettest::TempContent content_;
    engine::Log::CallbackId logId_ = 0;
};

}  // namespace animtest
