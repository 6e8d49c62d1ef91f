/*
 * Fills the input handler table and carries out its commands: start a run, return to the menu,
 * quit. Start enters the game's own handlers first and the base class's after them. A start
 * request must pass checks on the player, the root and the game state; it then writes the run's
 * statistics, blocks further input and has the root load the level. The root owns the state these
 * commands share, so each looks it up anew and does nothing without it.
 */
#include "scenes/EventHandler.h"

#include <charconv>
#include <limits>

#include "app/config/GameConstant.h"
#include "app/logging/Log.h"
#include "app/root/Main.h"
#include "app/resources/ResLoad.h"
#include "app/logging/RuntimeStatisticsBase.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/data/MissionDetailsSO.h"
#include "level/data/MissionsAsset.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "scenes/MainMenuCamera.h"

namespace Brivo {

namespace {

using Enums::GAMESTATE;
using Varnel::Input::ID;
using Varnel::UserDataHandling::IntValues;

// Without statistics the state counts as DatabaseLoad, which is not MainMenu, so a start is
// refused that early.
GAMESTATE CurrentGameState(const Main& root) {
    return root.RuntimeStatisticsBaseValues ? root.RuntimeStatisticsBaseValues->GameState : GAMESTATE::DatabaseLoad;
}

// The selected mission becomes the run's: its index, its type by its goal, one more attempt.
void PrepareMission(RuntimeStatisticsData& stats, UserData* userData) {
    if (!userData) return;
    stats.CurrentMissionIndex = userData->getInt(IntValues::SelectedMissionIndex);
    userData->setInt(IntValues::CurrentMissionAttempts, userData->getInt(IntValues::CurrentMissionAttempts) + 1);
    const ResLoad* registry = ResLoad::instance.Get();
    if (!registry || !registry->missionsAsset || !registry->missionDetailsSo) return;
    const auto& missions = registry->missionsAsset->Missions;
    // The index comes from saved data and may not fit the list. With 5 missions, 0 to 4 pass; 5 or
    // -1 leaves MissionType untouched.
    if (stats.CurrentMissionIndex < 0 || stats.CurrentMissionIndex >= static_cast<std::int32_t>(missions.size())) return;
    const Mission& mission = missions[static_cast<std::size_t>(stats.CurrentMissionIndex)];
    stats.MissionType = registry->missionDetailsSo->GetMissionType(mission.MissionGoal);
}

}  // namespace

void EventHandler::Awake() {
    EventHandlerBase::Awake();
    instance = this;
}

void EventHandler::OnDestroy() {
    // A newer handler may have taken the reference in its own Awake; it must survive the
    // destruction of this one.
    if (instance.Get() == this) instance.Reset();
}

void EventHandler::Start() {
    SetHandlers();
    SetHandlersBase();
}

void EventHandler::SetHandlers() {
    auto set = [this](ID id, DBehaviour handler) { handlers[static_cast<std::size_t>(id)] = std::move(handler); };
    set(ID::Button_StartGame, [this](ID, const std::string& arg, engine::Transform*) { Button_StartGame(arg); });
    set(ID::Button_Menu, [this](ID, const std::string& arg, engine::Transform*) { Button_Menu(arg); });
    set(ID::Button_BackToMenu, [this](ID, const std::string&, engine::Transform*) { Button_BackToMenu(); });
    set(ID::Button_QuitGame, [](ID, const std::string&, engine::Transform*) { Varnel::MainBase::quit(); });
}

void EventHandler::Button_StartGame(const std::string& arg) {
    engine::Transform* player = GameConstant::PlayerTransform.Get();
    if (!player || !player->gameObject()->activeInHierarchy()) return;
    Main* root = Main::instance.Get();
    if (!root || !root->runtimeStatisticsDataValues) return;
    const GAMESTATE state = CurrentGameState(*root);
    // A start counts only from the main menu, so a repeated command during a run is logged and
    // dropped before any statistics change.
    if (state != GAMESTATE::MainMenu) {
        Varnel::Log::WriteError("Bad GameState to enter level " + std::to_string(static_cast<int>(state)) + " " +
                                Enums::ToString(state));
        return;
    }
    int playMode = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), playMode);
    // The whole text must be a number: "2" gives 2, while "2x" or an empty text is logged and
    // falls back to 0, a free run.
    if (error != std::errc() || end != arg.data() + arg.size()) {
        Varnel::Log::WriteError("int parse failed " + arg);
        playMode = 0;
    }
    RuntimeStatisticsData& stats = *root->runtimeStatisticsDataValues;
    UserData* userData = Main::UserDataInstance();
    // Clearing comes before PrepareMission, which writes the mission's index and type into this
    // same record.
    stats.ClearMissionStatistics();
    if (playMode == static_cast<int>(PLAYMODE::mission)) PrepareMission(stats, userData);
    root->StartingGameMode = Enums::GameMode::Default;
    stats.PlayMode = playMode == 0 ? PLAYMODE::free_run : static_cast<PLAYMODE>(playMode);
    if (MainMenuCamera* menu = MainMenuCamera::instance.Get()) menu->ShowMenuCharacter(false);
    stats.AddValue(Varnel::RuntimeStatisticsBase::RUNTIMESTAT::CountRuns, 1);
    // Every later user event is refused until the teleport into the run lifts this.
    inputPressDelay = std::numeric_limits<float>::infinity();
    // The score is noted before the level loads, so that it is the value from before the run.
    if (userData) stats.PlayerLeaderboardScoreBeforeRun = userData->getInt(IntValues::UserLeaderboard_Score);
    root->loadLevel();
}

void EventHandler::Button_Menu(const std::string& arg) {
    Main* root = Main::instance.Get();
    if (!root) return;
    const GAMESTATE state = CurrentGameState(*root);
    // The state was read before RunEnded, so whatever that call changes does not affect the test
    // below, and a run that has ended goes on to loadMenu.
    if (state == GAMESTATE::Game) {
        if (LevelManager* level = LevelManager::Instance()) level->RunEnded();
    }
    if (state == GAMESTATE::MainMenu) {
        root->DestroyLoadingScreenObjects();
        return;
    }
    root->loadMenu(arg, GAMESTATE::MainMenu);
}

void EventHandler::Button_BackToMenu() {
    if (Main* root = Main::instance.Get()) root->loadMenu("", GAMESTATE::MainMenu);
}

}  // namespace Brivo
