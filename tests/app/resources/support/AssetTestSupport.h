#pragma once
// Fixture of the asset-loading tests: a clean loop, scene, asset store and registry state for every
// test, the log recorded (and kept off stderr), and content either in a throw-away folder or the
// game's own pack with the game's asset types registered.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/resources/AssetRegistryTypes.h"
#include "core/resources/AsyncABLoader.h"
#include "app/resources/AsyncLoadQueue.h"
#include "app/loading/LoadingScreenBase.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "app/resources/ResLoad.h"
#include "app/resources/ResLoadBase.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/animation/AnimationModule.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioModule.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/playerdata/LogCapture.h"

namespace apptest {

using assettest::TempContent;

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        engine::RenderModule::Install();
        engine::AudioModule::Install();
        engine::AnimationModule::Install();
        Brivo::RegisterAssetRegistryTypes();
        Varnel::MainBase::ludraMainThread = std::this_thread::get_id();
        Varnel::MainBase::unscaledDeltaTimeMillis = 0;
        Varnel::Log::FrameCount = 0;
        Varnel::ResLoadBase::asyncLoadQueue.reset();
        Varnel::ResLoadBase::bundledScenes.reset();
        Brivo::SpriteRuntimeLoadHandler::ResetForTests();
        savedStarter_ = Varnel::AsyncABLoader::startLoad;
        // Whatever the code under test stores (preferences, crash reports) stays in the test's folder.
        engine::AppInfo::ResetForTests();
        ASSERT_TRUE(engine::AppInfo::SetPersistentDataPath(data_ / "data"));
        engine::Prefs::OpenShared(data_ / "data/prefs.json");
    }
    void TearDown() override {
        Varnel::AsyncABLoader::startLoad = savedStarter_;
        Varnel::ResLoadBase::asyncLoadQueue.reset();
        Varnel::ResLoadBase::bundledScenes.reset();
        Brivo::SpriteRuntimeLoadHandler::ResetForTests();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        engine::Loop::SetFixedFrameTime(0);
        engine::AppInfo::ResetForTests();
    }

    // The game's own content pack.
    static void UseGameContent() { engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content"); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }

    testing_support::LogCapture log;

private:
    testing_support::TempFolder data_;
    Varnel::AsyncABLoader::Starter savedStarter_;
};

}  // namespace apptest
