#pragma once
// A temporary data folder and a whole player-data start-up as the loading sequence runs it:
// the settings, the "db" object with its two start-up loads, the application root with the data
// handler, the save-row read, the two start-up calls of the settings and the frame of the plug-in
// start. Quit ends it the way the engine does.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/config/FeatureOnOffAssetBase.h"
#include "app/loading/LoadingBase.h"
#include "core/logging/Log.h"
#include "app/root/Main.h"
#include "app/resources/ResLoadBase.h"
#include "core/tools/Tools.h"
#include "engine/platform/AppInfo.h"
#include "engine/loop/Loop.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/SaveValueLimitsAsset.h"
#include "playerdata/db/AccountData.h"
#include "playerdata/db/Database.h"
#include "playerdata/db/SaveDataJobs.h"
#include "playerdata/settings/Settings.h"

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brivo-playerdata-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class Game {
public:
    explicit Game(const std::string& folder, bool fastStartup = true) {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        engine::AppInfo::SetPersistentDataPath(folder);
        Varnel::LoadingBase::fastStartup = fastStartup;
        Varnel::MainBase::account.reset();
        Varnel::MainBase::quitting = false;
        features = std::make_shared<Varnel::FeatureOnOffAssetBase>();
        settingsObject = engine::SceneObject::Create("Settings");
        settings = settingsObject->AddComponent<Varnel::Settings>(features);
        engine::SceneObject* db = engine::SceneObject::Create("db");
        database = db->AddComponent<Varnel::Database::Database>();
        engine::SceneObject* root = engine::SceneObject::Create("Main");
        main = root->AddComponent<Brivo::Main>();
        registry = root->AddComponent<Varnel::ResLoadBase>();
        registry->saveValueLimitsAsset = Varnel::UserDataHandling::SaveValueLimitsAsset::CreateDefault();
        handler = root->AddComponent<Brivo::DataHandler>();
    }
    ~Game() { Quit(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Both start-up loads to their end; false when start-up stopped.
    bool StartDatabase() {
        for (auto load : {&Varnel::Database::Database::load1, &Varnel::Database::Database::load2}) {
            const engine::RoutineHandle routine = engine::RoutineScheduler::Shared().Start((database->*load)(), database);
            while (routine.IsValid()) Frame();
            if (database->startupFailed) return false;
        }
        return true;
    }

    // The loading sequence's save-row read for the selected account. A job's code is final a moment
    // before the job is handed back, and the save reaches the slot store only at the hand-back: wait
    // for that, not for the code.
    std::shared_ptr<Varnel::Database::ReadSaveData> ReadSave() {
        auto job = Varnel::Database::Job::Make<Varnel::Database::ReadSaveData>(Varnel::MainBase::account->accountId);
        database->executeAsync(job);
        Settle();
        return job;
    }

    // The settings' two start-up calls and the frame in which the plug-in start counts the launch.
    void StartSession() {
        settings->saveDataLoaded(true, true, true);
        settings->saveDataLoaded(false, false, false);
        Frame();
    }

    // The whole start: database, save row, session.
    void Launch() {
        if (!StartDatabase()) return;
        ReadSave();
        StartSession();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine::Loop::RunFrame();
    }

    // Lets the worker write and hand back everything that is queued.
    void Settle() {
        WaitFor([&] {
            database->checkFinishedJobs();
            return database->allJobsDone();
        });
    }

    // The engine's quit: the data handler closes the session (saving synchronously) and shuts the
    // database down; then every object goes.
    void Quit() {
        if (quit_) return;
        quit_ = true;
        engine::Loop::Quit();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Loop::ResetForTests();
        Varnel::MainBase::account.reset();
        Varnel::MainBase::quitting = false;
    }

    Brivo::UserData& data() { return *handler->getUserData(); }

    template <class F>
    static void WaitFor(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::shared_ptr<Varnel::FeatureOnOffAssetBase> features;
    engine::SceneObject* settingsObject = nullptr;
    Varnel::Settings* settings = nullptr;
    Varnel::Database::Database* database = nullptr;
    Brivo::Main* main = nullptr;
    Varnel::ResLoadBase* registry = nullptr;
    Brivo::DataHandler* handler = nullptr;

private:
    bool quit_ = false;
};

}  // namespace testing_support
