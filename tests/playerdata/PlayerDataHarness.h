#pragma once
// A temporary data folder and a whole player-data start-up as the loading sequence runs it:
// the settings, the "db" object with its two start-up loads, the root object with the data
// handler, the save-row read, the two start-up calls of the settings and the frame of the plug-in
// start. Quit ends it the way the engine does. Game stands on the test host (PlayerDataTestHost.h):
// the tables, the generator and the run's statistics are the host's.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/config/FeatureOnOffAssetBase.h"
#include "core/logging/Log.h"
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
#include "tests/engine/platform/TempFolder.h"
#include "tests/playerdata/PlayerDataTestHost.h"

namespace testing_support {

// The start-up itself, whoever plays the root: the root's side is made first (what the data reads
// as it wakes: the start-up speed and the save's limits), then AddHandler puts the data handler on
// the root object.
class PlayerDataStartUp {
public:
    ~PlayerDataStartUp() { Quit(); }
    PlayerDataStartUp(const PlayerDataStartUp&) = delete;
    PlayerDataStartUp& operator=(const PlayerDataStartUp&) = delete;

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
        auto job = Varnel::Database::Job::Make<Varnel::Database::ReadSaveData>(Varnel::Database::selectedAccount->accountId);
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
    // True when this call ended it.
    bool Quit() {
        if (quit_) return false;
        quit_ = true;
        engine::Loop::Quit();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Loop::ResetForTests();
        Varnel::Database::selectedAccount.reset();
        return true;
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
    engine::SceneObject* root = nullptr;
    Brivo::DataHandler* handler = nullptr;

protected:
    explicit PlayerDataStartUp(const std::string& folder) {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        engine::AppInfo::SetPersistentDataPath(folder);
        Varnel::Database::selectedAccount.reset();
        features = std::make_shared<Varnel::FeatureOnOffAssetBase>();
        settingsObject = engine::SceneObject::Create("Settings");
        settings = settingsObject->AddComponent<Varnel::Settings>(features);
        engine::SceneObject* db = engine::SceneObject::Create("db");
        database = db->AddComponent<Varnel::Database::Database>();
        root = engine::SceneObject::Create("Main");
    }
    void AddHandler() { handler = root->AddComponent<Brivo::DataHandler>(); }

private:
    bool quit_ = false;
};

// The test host made fresh, with the default save limits, before the start-up wakes anything.
struct FreshTestHost {
    explicit FreshTestHost(bool fastStartup) {
        host.Reset();
        host.fastStartup = fastStartup;
        host.tables.saveValueLimitsAsset = Varnel::UserDataHandling::SaveValueLimitsAsset::CreateDefault();
    }
    PlayerDataTestHost& host = PlayerDataTestHost::Given();
    Tables* registry = &host.tables;
};

// The start-up with the test host as the game above the data; the host ends fresh at the quit.
class Game : public FreshTestHost, public PlayerDataStartUp {
public:
    explicit Game(const std::string& folder, bool fastStartup = true)
        : FreshTestHost(fastStartup), PlayerDataStartUp(folder) {
        AddHandler();
    }
    ~Game() { Quit(); }
    void Quit() {
        if (PlayerDataStartUp::Quit()) host.Reset();
    }
};

}  // namespace testing_support
