// The loading routine of the start-up component.
#include <memory>

#include "core/config/FeatureOnOffAssetBase.h"
#include "app/loading/LoadingBase.h"
#include "core/logging/Log.h"
#include "app/root/Main.h"
#include "app/root/MainBase.h"
#include "app/resources/ResLoadBase.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Utf8.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/tables/TableHelper.h"
#include "playerdata/db/Database.h"
#include "playerdata/settings/SettingsBase.h"

namespace Varnel {

namespace {

constexpr const char* kFeaturesPath = "ScriptObjectAssets/Features";
constexpr const char* kTablesFile = "TableTool/allInOne.json";
constexpr const char* kFeaturesExtension = ".asset";

// Releases what nothing references and waits for it; the engine's memory has no collector to force.
engine::Routine ReleaseUnusedAssets() {
    std::shared_ptr<engine::AsyncOperation> unload = engine::AssetStore::UnloadUnusedAssets();
    co_await unload;
}

}  // namespace

engine::Routine LoadingBase::InitLoad() {
    // Background loads have one priority here.
    if (!ResLoadBase::asyncLoadQueue) ResLoadBase::CreateAsyncLoadQueues();
    gameObject()->setTag("Untagged");

    engine::SceneObject* dbObject = engine::SceneObject::Create("db");
    engine::SceneObject::DontDestroyOnLoad(dbObject);
    auto* database = dbObject->AddComponent<Database::Database>();
    engine::Ref<Database::Database> db = database;

    engine::Routine load1 = database->load1();
    co_await std::move(load1);
    if (!db || db->startupFailed) {
        // The database has said why.
        StopStartup(db ? db->startupFailReason
                       : "The local database " + std::string(Database::DatabaseBase::kFileName) +
                             " could not be opened: start-up stops",
                    db != nullptr);
        co_return;
    }
    LoadDone(LoadProgress::LoadDatabase1);
    engine::Routine load2 = db->load2();
    co_await std::move(load2);
    LoadDone(LoadProgress::LoadDatabase2);

    engine::Routine release = ReleaseUnusedAssets();
    co_await std::move(release);
    const engine::WaitForSeconds settle(0.25f);
    co_await settle;

    DetachAudioListener();

    loadScene = ResLoadBase::LoadBundledSceneAsync("Init");
    if (!loadScene) {
        StopStartup("The scene Init could not be loaded: start-up stops");
        co_return;
    }
    loadScene->setAllowSceneActivation(false);
    LoadDone(LoadProgress::InitSceneLoadDone);
    loadScene->setAllowSceneActivation(true);
    const engine::WaitUntil sceneActive([operation = loadScene] { return operation->isDone(); });
    co_await sceneActive;
    if (const std::string failed = loadScene->failure(); !failed.empty()) {
        // Its services (settings, resources, audio) are what everything after this needs.
        loadScene.reset();
        StopStartup("The " + failed + ": start-up stops");
        co_return;
    }
    loadScene.reset();
    release = ReleaseUnusedAssets();
    co_await std::move(release);
    co_await nullptr;

    SettingsBase* settings = SettingsBase::_instance.Get();
    auto features = ResLoadBase::LoadBundleAsset<FeatureOnOffAssetBase>(kFeaturesPath, kFeaturesExtension);
    if (!features || !settings) {
        // Without the switches nothing later knows what is on; quitting beats guessing.
        StopStartup(std::string("The feature switches ") + kFeaturesPath + kFeaturesExtension +
                    (features ? " have no settings to go to" : " could not be loaded") + ": the game quits");
        co_return;
    }
    settings->featuresAssetBase = features;
    // The configuration tables hold the map, the rewards and the shop. They are otherwise read at their
    // first use, deep in a run or a payout, where a broken file would only drop what it should pay.
    try {
        Morvane::Excel2Json::Export::TableHelper::AllTables();
    } catch (const std::exception& e) {
        StopStartup(std::string("The configuration tables ") + kTablesFile + " could not be read (" +
                    engine::Utf8::Excerpt(e.what(), 200) + "): the game quits");
        co_return;
    }

    WarmupInput();
    engine::Routine shaders = WarmupShaders();
    co_await std::move(shaders);
    loadTranslations();

    const engine::WaitUntil allDone([this] { return InitSceneAllDone(); });
    co_await allDone;

    if (ResLoadBase* registry = ResLoadBase::_instance.Get(); registry && db)
        db->gameObject()->transform()->SetParent(registry->gameObject()->transform());

    engine::Routine apply = ApplySettingsFromDatabase();
    co_await std::move(apply);
    // A start-up that stopped saves nothing: default data must never replace a save it could not read.
    if (!StopReason().empty()) co_return;
    LoadDone(LoadProgress::InitSceneActivated);

    settings = SettingsBase::_instance.Get();
    if (!settings) {
        StopStartup("The settings went away during start-up: the game quits");
        co_return;
    }
    settings->saveDataLoaded(true, true, true);
    Log::SetCustomMetaData();
    LoadDone(LoadProgress::ConnectedToServer);

    if (features->SplashScreenExtraTime > 0.1f) {
        float waited = 0;
        const float extra = features->SplashScreenExtraTime;
        const engine::WaitUntil extraTime([&waited, extra] {
            waited += engine::Time::unscaledDeltaTime();
            return waited >= extra;
        });
        co_await extraTime;
    }

    Log::SetCustomMetaData();
    if ((settings = SettingsBase::_instance.Get())) settings->saveDataLoaded(false, false, false);

    engine::Routine menu = RunMenuLoading();
    co_await std::move(menu);
    if (!StopReason().empty()) co_return;
    co_await nullptr;

    release = ReleaseUnusedAssets();
    co_await std::move(release);
    co_await nullptr;

    Log::SetCustomMetaData();
    engine::Routine done = LoadingDone();
    if (done.IsValid()) co_await std::move(done);

    fastStartup = false;
    _instance.Reset();
    LoadDone(LoadProgress::MainMenuActivated);
    if (printLoadTimes) PrintActualLoadTimes();
    LoadDone(LoadProgress::Done);

    engine::SceneObject::Destroy(gameObject());
    DestroyLoadingCanvas();
}

}  // namespace Varnel
