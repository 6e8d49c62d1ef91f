// The way into a run and back: the scripted start-game command from the menu through the loading
// screen into the "Level" scene and back, with the run statistics folded into the saved totals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/config/GameConstant.h"
#include "level/LevelManager.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "scenes/menu/MainMenuCamera.h"
#include "meta/panels/GamePanelMediator.h"
#include "tests/app/root/flow/FlowFixture.h"

namespace {

using Brivo::Enums::GAMESTATE;
using Brivo::Enums::RUNTIMESTAT;
using Varnel::Input::ID;
using Varnel::UserDataHandling::IntValues;

using StartGame = flowtest::Flow;

// Follows one full round from the menu into a run and back, then a start that is refused. The
// start command changes the state and blocks input within the call; the frames after it carry the
// run through "LoadingScreen" into "Level", where the teleport lifts the block. Along the way the
// run statistics are folded into the saved user data, and the player and the menu base outlive the
// menu scene. Checks made right after the command see the run being set up, and those after
// GameStartTiming see it finished.
TEST_F(StartGame, GoesThroughTheLoadingScreenIntoTheLevelAndBackToTheMenu) {
    root->loadMenu("", GAMESTATE::MainMenu);
    ASSERT_TRUE(RunUntilMenu()) << log.All();
    EXPECT_EQ(scenes, (std::vector<std::string>{"Untitled", "LoadingScreen", "MainMenu"}));
    EXPECT_EQ(panels->events, (std::vector<std::string>{"open Main", "open Toast"}));
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Brivo::GameConstant::PlayerTransform); }))
        << "the menu puts the player's character on slot 0";
    // The Refs follow the objects across the scene loads: still true in the level, they prove that
    // the same objects were carried over, and false after the return that they were destroyed.
    engine::Ref<engine::Transform> player = Brivo::GameConstant::PlayerTransform;
    // Taken now because the menu camera, which gives access to it, is gone once the level is
    // active.
    engine::Ref<engine::Transform> zibBase = Brivo::MainMenuCamera::instance->ZibBase;

    // The same 3 must come out as MapId in the data handed to the game panel.
    data->getUserData()->setInt(IntValues::SelectedMissionIndex, 3);
    // These four and the run counted by the start command make the 5 expected in the saved total.
    // The run's own counter must then be back at 0, or the next fold would add them again.
    root->runtimeStatisticsDataValues->AddValue(RUNTIMESTAT::CountRuns, 4);  // counted before, not yet folded
    panels->events.clear();
    events->DefaultBehaviour(ID::Button_StartGame, "2", root->transform());
    EXPECT_EQ(State(), GAMESTATE::LoadingScreen) << "loadLevel runs inside the command";
    // An infinite delay cannot run out however long the loading takes, so it has to be lifted
    // explicitly.
    EXPECT_TRUE(std::isinf(events->inputPressDelay)) << "user input is blocked until the teleport";
    EXPECT_EQ(root->runtimeStatisticsDataValues->PlayMode, Brivo::PLAYMODE::mission);

    // Waits for the timing as well as the state, because the checks below read what the end of the
    // loading leaves: ResStartLoad cleared, the load time cut and the game panel opened.
    ASSERT_TRUE(RunUntil([this] { return State() == GAMESTATE::Game && root->GameStartTiming; })) << log.All();
    EXPECT_EQ(scenes, (std::vector<std::string>{"Untitled", "LoadingScreen", "MainMenu", "LoadingScreen", "Level"}));
    EXPECT_LE(events->inputPressDelay, 0) << "the teleport lifted the block";
    EXPECT_EQ(panels->events,
              (std::vector<std::string>{"close Main", "open LevelLoading", "open Game"}));
    // any_cast throws unless the panel was given exactly this type, so this line also checks the
    // type of the data.
    auto hud = std::any_cast<Brivo::GamePanelMediator::OpenData>(panels->gameData);
    EXPECT_EQ(hud.MapId, 3);
    EXPECT_EQ(hud.RoleId, 1001);

    // Five runs counted in all: folded into the saved totals when the level loaded, zero in the run.
    EXPECT_EQ(data->getUserData()->getStat(RUNTIMESTAT::CountRuns), 5);
    EXPECT_EQ(root->runtimeStatisticsDataValues->GetValue(RUNTIMESTAT::CountRuns), 0);
    EXPECT_FALSE(root->ResStartLoad);
    // Cutting to hundredths again must change nothing: a stored 1.25 stays 1.25, while an uncut
    // 1.257 would become 1.25 and fail.
    EXPECT_EQ(root->ResLoadTime, std::floor(root->ResLoadTime * 100) / 100) << "load time kept to hundredths";

    // What the menu hands over to the run: the player with its shadow and the menu base.
    ASSERT_TRUE(player) << "the player survives the scene loads";
    ASSERT_EQ(Brivo::GameConstant::PlayerTransform.Get(), player.Get());
    // The player must be detached from the menu; as a child of a menu object it would have been
    // destroyed with that scene.
    EXPECT_EQ(player->parent(), nullptr);
    // Only the menu base travels in this list; the player survives without an entry in it.
    ASSERT_EQ(root->LoadingScreenObjects.size(), 1u);
    EXPECT_EQ(root->LoadingScreenObjects[0].Get(), zibBase.Get());
    EXPECT_EQ(root->StartingLevelGenZPos, -5) << "a teleport start begins the track at -5";
    EXPECT_FALSE(Brivo::MainMenuCamera::instance) << "the menu scene is gone";

    panels->events.clear();
    events->DefaultBehaviour(ID::Button_BackToMenu, "", root->transform());
    ASSERT_TRUE(RunUntilMenu()) << log.All();
    EXPECT_EQ(scenes.back(), "MainMenu");
    EXPECT_EQ(scenes[scenes.size() - 2], "LoadingScreen");
    EXPECT_EQ(panels->events, (std::vector<std::string>{"open Main", "open Toast"}));
    EXPECT_TRUE(root->LoadingScreenObjects.empty());
    EXPECT_FALSE(zibBase) << "the carried menu base is destroyed";
    EXPECT_FALSE(player) << "the run's character is destroyed on the way back";
    EXPECT_EQ(root->LevelGenerationSeed, 0u);
}

TEST_F(StartGame, OutsideTheMenuChangesNothing) {
    // This is the state that loadLevel itself sets, so the case also stands for a second start
    // while a level is already loading.
    root->SetGameState(GAMESTATE::LoadingScreen);
    root->loadLevel();
    EXPECT_EQ(log.Count("Bad GameState to enter level 3 LoadingScreen"), 1);
    EXPECT_EQ(State(), GAMESTATE::LoadingScreen);
    // Leaves half a second for a load routine started by mistake to show itself in the flag, the
    // scenes or the panels.
    Frames(30);
    EXPECT_FALSE(root->ResStartLoad) << "no level loading started";
    EXPECT_EQ(scenes, (std::vector<std::string>{"Untitled"}));
    EXPECT_TRUE(panels->events.empty());
}

}  // namespace
