/*
 * Puts the engine's static state into a known condition around each test and gives tests the means
 * to drive and observe it. A test steps the loop with Frames, reads what was recorded through
 * Backend, and searches the log lines gathered since SetUp with Messages or Logged. TempContent
 * belongs inside a test body: it points the asset store at its folder, after SetUp has reset that
 * store.
 */
#pragma once
// Fixture of the render tests: a clean loop (fixed 0.1 s frames), scene, asset store and render
// module for every test, a 1000 x 500 screen, the null back end and a recording log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace rendertest {

// A content folder in the temporary directory, removed again with the object.
class TempContent {
public:
    // Process id and counter together keep folder names apart, both between test programs running
    // at once and between objects in one program. Keys may contain folders: "Textures/Bg.png"
    // first creates Textures.
    explicit TempContent(const std::map<std::string, std::string>& files) {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("brivo-render-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        for (const auto& [key, bytes] : files) {
            const auto path = root_ / key;
            std::filesystem::create_directories(path.parent_path());
            // The unnamed stream closes at the end of the statement, so the bytes are on disk
            // before a load; binary mode keeps image bytes unchanged.
            std::ofstream(path, std::ios::binary) << bytes;
        }
        engine::AssetStore::SetContentRoot(root_.string());
    }
    ~TempContent() {
        // The error_code overload reports a failed removal without throwing, which would end the
        // program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the same folder a second time, while the other object still relies on
    // it.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

private:
    std::filesystem::path root_;
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The callback captures this, so TearDown must remove it before the fixture goes.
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
        engine::Screen::SetSize(1000, 500, 0);
    }

    void TearDown() override {
        // The scene is emptied first, while the render module and asset store its objects may use
        // are still there.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::RenderModule::ResetForTests();
        engine::AssetStore::Reset();
        engine::Screen::ResetForTests();
        engine::Log::RemoveCallback(logId_);
        engine::Log::SetEchoToStderr(true);
        engine::Loop::ResetForTests();
    }

    static engine::NullRenderBackend& Backend() { return *engine::RenderModule::nullBackend(); }

    // Ten frames make one second.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }

    static engine::Camera* MakeCamera(const std::string& name, glm::vec3 position = {0, 0, 0},
                                      glm::vec3 euler = {0, 0, 0}) {
        auto* o = engine::SceneObject::Create(name);
        o->transform()->setPosition(position);
        o->transform()->setEulerAngles(euler);
        return o->AddComponent<engine::Camera>();
    }

    std::vector<std::string> Messages(engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& [t, text] : log_)
            if (t == type) out.push_back(text);
        return out;
    }
    // Matches any part of a message, so tests need not repeat its whole wording.
    bool Logged(engine::LogType type, const std::string& part) const {
        for (const auto& text : Messages(type))
            if (text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    engine::Log::CallbackId logId_ = 0;
    std::vector<std::pair<engine::LogType, std::string>> log_;
};

}  // namespace rendertest
