/*
 * Runs the meta game's start-up commands, then lets the inherited loading routine take over.
 * Control goes from Start through OnComplete to LoadingBase::OnStart, whose InitLoad calls back
 * into the overrides here for the registry check, the save read and the menu music. Failures go to
 * StopStartup, and InitLoad looks at StopReason after the save read before it goes on.
 */
#include "app/loading/Loading.h"

#include <exception>
#include <string>

#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "app/resources/ResLoad.h"
#include "scenes/audio/AudioSystem.h"
#include "engine/loop/Loop.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "framework/command/TaskCommandQueue.h"
#include "meta/startup/MetaStartUp.h"
#include "playerdata/db/Database.h"
#include "playerdata/db/SaveDataJobs.h"
#include "playerdata/db/AccountData.h"
#include "sdk/config/AppConfigAsset.h"

namespace Brivo {

engine::Ref<Loading> Loading::instance;

void Loading::Awake() {
    // The base fills the bar weights through the virtual SetLoadInfoValues, so the estimates of
    // this class are the ones used.
    LoadingBase::Awake();
    instance = this;
}

void Loading::Start() {
    engine::Loop::SetTargetFrameRate(60);
    try {
        MetaStartUp::Prelude(&MetaStartUp::SystemLanguageName);
        // Nothing goes on until the last command completes; login retries on its own.
        queue_ = MetaStartUp::RunCommands([this] { OnComplete(); }, [this](float p) { OnProcessChanged(p); });
    } catch (const std::exception& e) {
        // A localisation document or a channel that cannot be built leaves nothing to wait for.
        std::string reason = std::string("The start-up could not begin: ") + e.what();
        // The channel comes from the build configuration; a broken one falls back to the default.
        if (const std::string& config = Pellon::AppConfigAsset::LoadError(); !config.empty())
            reason += " (the build configuration " + std::string(Pellon::AppConfigAsset::kContentKey) +
                      " could not be loaded: " + config + ")";
        StopStartup(reason + ": the game quits");
    }
}

void Loading::OnComplete() { OnStart(); }

// InitLoad polls this; a registry that does not exist yet counts as not done and keeps it waiting.
bool Loading::InitSceneAllDone() {
    const ResLoad* registry = ResLoad::instance.Get();
    return registry && registry->FirstLoadDone;
}

engine::Routine Loading::InitLoad_ConsentScreen() { co_await nullptr; }

void Loading::SetLoadInfoValues() {
    // Indexed by milestone number. The sum is 7780, so InitSceneActivated (5070) takes about 65 %
    // of the bar.
    static constexpr std::int32_t kEstimates[kLoadInfoCount] = {0, 125, 13, 2050, 5070, 15, 0, 0, 507};
    for (int i = 0; i < kLoadInfoCount; ++i) loadInfos[i].estimatedMillis = kEstimates[i];
}

// A plain function, not a coroutine: the music starts on the call itself, even though the base may
// return an invalid routine that InitLoad never awaits.
engine::Routine Loading::LoadingDone() {
    StartMenuMusic();
    return LoadingBase::LoadingDone();
}

void Loading::StartMenuMusic() {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get())
        audio->playBackgroundMusic(BackgroundMusic::Menu, -1.0f, ".wav", true);
}

engine::Routine Loading::ApplySettingsFromDatabase() {
    Varnel::Database::Database* database = Varnel::Database::Database::instance.Get();
    const auto& account = Varnel::MainBase::account;
    if (!database || !account) {
        StopStartup("The save data cannot be read: no database or no account after the database loads");
        co_return;
    }
    auto job = Varnel::Database::Job::Make<Varnel::Database::ReadSaveData>(account->accountId);
    // The job's code is final before its hand-back has loaded the save: wait for the hand-back.
    auto handedBack = std::make_shared<bool>(false);
    // The original callback does the loading, so the wrapper must run it before raising the flag.
    // The flag is shared because the job can outlive this routine when the wait is given up.
    Varnel::Database::Job::Callback loadSave = job->onDone;
    job->onDone = [loadSave, handedBack](Varnel::Database::Job& j) {
        if (loadSave) loadSave(j);
        *handedBack = true;
    };
    database->executeAsync(job);
    float elapsed = 0;
    int frames = 0;
    while (!*handedBack) {
        co_await nullptr;
        elapsed += engine::Time::unscaledDeltaTime();
        ++frames;
        // At 30 frames per second 10 s pass after 300 frames, but the wait goes on to frame 601,
        // about 20 s; one long stall alone never counts as stuck.
        if (SaveReadStuck(elapsed, frames)) {
            StopStartup(kSaveDataStuck);
            co_await nullptr;
            co_return;
        }
    }
    co_await nullptr;
}

}  // namespace Brivo
