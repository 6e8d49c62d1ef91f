// The commands that start a run and leave it.
#include <limits>

#include "core/config/GameConstant.h"
#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "scenes/legacyui/EventHandler.h"
#include "scenes/menu/MainMenuCamera.h"

namespace Brivo {

namespace {

using Enums::GAMESTATE;
using Varnel::UserDataHandling::IntValues;

}  // namespace

void EventHandler::Button_StartGame(const std::string& arg) {
    engine::Transform* player = GameConstant::PlayerTransform.Get();
    if (!player || !player->gameObject()->activeInHierarchy()) return;
    RunHost& root = RunContext::Current().Host();
    if (!root.RuntimeStatistics()) return;
    const GAMESTATE state = root.GameState();
    if (state != GAMESTATE::MainMenu) {
        Varnel::Log::WriteError("Bad GameState to enter level " + std::to_string(static_cast<int>(state)) + " " +
                                Enums::ToString(state));
        return;
    }
    const std::optional<std::int32_t> parsed = ParseInt(arg);
    if (!parsed) Varnel::Log::WriteError("int parse failed " + arg);
    // The play mode is the number's low byte; 0 plays free.
    auto playMode = static_cast<PLAYMODE>(static_cast<std::uint8_t>(parsed.value_or(0) & 0xFF));
    if (playMode == PLAYMODE::None) playMode = PLAYMODE::free_run;

    RuntimeStatisticsData& stats = *root.RuntimeStatistics();
    DataHandler* data = DataHandler::instance.Get();
    UserData* userData = data ? data->getUserData() : nullptr;
    stats.ClearMissionStatistics();
    if (playMode == PLAYMODE::mission && userData) {
        stats.SetupCurrentMission(data->SelectedMissionIndex());
        userData->modifyInt(IntValues::CurrentMissionAttempts, 1);
    }
    root.SetStartingGameMode(Enums::GameMode::Default);
    stats.PlayMode = playMode;
    if (MainMenuCamera* menu = MainMenuCamera::instance.Get()) menu->ShowMenuCharacter(false);
    stats.AddValue(Varnel::RuntimeStatisticsBase::RUNTIMESTAT::CountRuns, 1);
    // Every later user event is refused until the teleport into the run lifts this.
    if (EventHandler* table = instance.Get()) table->inputPressDelay = std::numeric_limits<float>::infinity();
    if (userData) stats.PlayerLeaderboardScoreBeforeRun = data->Leaderboard_UserScore();
    root.LoadLevel();
}

void EventHandler::Button_Menu(const std::string& arg) {
    RunHost& root = RunContext::Current().Host();
    // Without the root's object there is no root to go back with.
    if (!root.RootObject()) return;
    const GAMESTATE state = root.GameState();
    if (state == GAMESTATE::Game) {
        if (LevelManager* level = LevelManager::Instance()) level->RunEnded();
    }
    // Ending the run may change the state; the menu check reads it again.
    if (root.GameState() == GAMESTATE::MainMenu) {
        root.DestroyLoadingScreenObjects();
        return;
    }
    root.LoadMenu(arg, GAMESTATE::MainMenu);
}

void EventHandler::Button_BackToMenu() {
    RunContext::Current().Host().LoadMenu("", GAMESTATE::MainMenu);
}

}  // namespace Brivo
