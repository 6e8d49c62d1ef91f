// The legacy command table's back-to-menu commands, the start sites of mission runs, and a quit
// while a level loads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "core/config/GameConstant.h"
#include "app/resources/ResLoad.h"
#include "level/LevelManager.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "tests/app/root/flow/FlowFixture.h"

namespace {

using Brivo::Enums::GAMESTATE;
using Brivo::Enums::Site;
using Brivo::Enums::SiteFlags;
using Varnel::Input::ID;

using Commands = flowtest::Flow;

// Puts a live application root through its legacy command table and checks what each command
// leaves in the game state, the scene list, the panel events and the log. Commands go in through
// DefaultBehaviour, which acts within the call, or through EventReceivedTarget, which queues them
// for the end of the frame. Tests that need the menu load it first and wait with RunUntilMenu,
// because the load goes on over many frames. The mission tests share the root's statistics object
// and a small mission table, and draw the start site many times because the choice is random.
TEST_F(Commands, MenuInTheGameEndsTheRunAndGoesBack) {
    auto* level = engine::SceneObject::Create("LevelManager")->AddComponent<Brivo::LevelManager>();
    // The new level manager brings the state to Game within a few frames, not at once; the loop
    // stops at the first frame that shows it and gives up after ten.
    for (int i = 0; i < 10 && State() != GAMESTATE::Game; ++i) Frames(1);
    ASSERT_EQ(State(), GAMESTATE::Game);
    events->DefaultBehaviour(ID::Button_Menu, "", root->transform());
    EXPECT_TRUE(level->StuntCoinsPaid());
    EXPECT_TRUE(root->menuIsLoading);
    ASSERT_TRUE(RunUntilMenu()) << log.All();
}

TEST_F(Commands, MenuInTheMenuOnlyClearsWhatTheLastRunCarried) {
    root->loadMenu("", GAMESTATE::MainMenu);
    ASSERT_TRUE(RunUntilMenu());
    engine::SceneObject* carried = engine::SceneObject::Create("Carried");
    // The Ref turns false once its object is destroyed, so it can still be asked after the frames
    // below, when the raw pointer may dangle.
    engine::Ref<engine::SceneObject> carriedRef = carried;
    root->LoadingScreenObjects.emplace_back(carried->transform());
    // The recorder adds a name only when the active scene's name changes, so an unchanged size
    // after the frames below means that no loading screen came up in between.
    const std::size_t scenesBefore = scenes.size();
    events->DefaultBehaviour(ID::Button_Menu, "", root->transform());
    EXPECT_FALSE(root->menuIsLoading) << "no menu load";
    EXPECT_TRUE(root->LoadingScreenObjects.empty());
    // The list is empty as soon as the command returns, but the object itself need only be gone
    // some frames later.
    Frames(5);
    EXPECT_FALSE(carriedRef);
    EXPECT_EQ(scenes.size(), scenesBefore);
}

TEST_F(Commands, StartGameOutsideTheMenuIsRefusedWithTheStateNamed) {
    root->loadMenu("", GAMESTATE::MainMenu);
    ASSERT_TRUE(RunUntilMenu());
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Brivo::GameConstant::PlayerTransform); }));
    // Only the state is switched while the menu and its player stay in place, so the state alone
    // can be the reason for the refusal.
    root->SetGameState(GAMESTATE::Game);
    events->DefaultBehaviour(ID::Button_StartGame, "2", root->transform());
    EXPECT_EQ(log.Count("Bad GameState to enter level 4 Game"), 1);
    EXPECT_EQ(root->runtimeStatisticsDataValues->GetValue(Brivo::Enums::RUNTIMESTAT::CountRuns), 0) << "no run counted";
    // An accepted start sets this delay to infinity until the teleport lifts it. After a refusal
    // no teleport follows, so an infinite value here would block input for good.
    EXPECT_FALSE(std::isinf(events->inputPressDelay)) << "input is not blocked";
}

class MissionSites : public flowtest::Flow {
protected:
    void SetUp() override {
        Flow::SetUp();
        registry = engine::SceneObject::Create("ResLoad")->AddComponent<Brivo::ResLoad>();
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        // Mission 0 keeps its defaults and only mission 1, the current one, is ever restricted;
        // reading the wrong index would show up as extra start sites.
        registry->missionsAsset->Missions.resize(2);
        stats = root->runtimeStatisticsDataValues;
        stats->MissionType = Brivo::Enums::MissionType::Run;
        stats->CurrentMissionIndex = 1;
    }
    // Each LevelLoading_Start stores a newly chosen site in the shared statistics, and the set
    // keeps the distinct ones. A comparison with the full set of allowed sites therefore needs
    // enough runs for every site to turn up.
    std::set<Site> StartSites(int runs) {
        std::set<Site> sites;
        for (int i = 0; i < runs; ++i) {
            root->LevelLoading_Start();
            sites.insert(stats->levelStartingSite);
        }
        return sites;
    }
    Brivo::ResLoad* registry = nullptr;
    Brivo::RuntimeStatisticsData* stats = nullptr;
};

TEST_F(MissionSites, ARestrictedMissionAlwaysStartsOnItsSite) {
    registry->missionsAsset->Missions[1].SiteRestrictions = SiteFlags::FossilMuseum;
    stats->PlayMode = Brivo::PLAYMODE::mission;
    EXPECT_EQ(StartSites(50), (std::set<Site>{Site::MiniScene_FossilMuseum}));
    EXPECT_EQ(stats->levelStartType, Brivo::LevelStartType::TeleportToTargetSite);
}

TEST_F(MissionSites, NoRestrictionOrFreePlayCanStartAnywhere) {
    const std::set<Site> all{Site::MiniScene_MiniTown, Site::MiniScene_SweetTown, Site::MiniScene_FossilMuseum,
                             Site::MiniScene_YouLeYuan, Site::MiniScene_Plante};
    stats->PlayMode = Brivo::PLAYMODE::mission;
    // If the five sites are equally likely, one given site is missed in 200 draws with a chance of
    // 0.8^200, about 4e-20, so the equality does not fail by bad luck.
    EXPECT_EQ(StartSites(200), all) << "restriction 0";
    // The restriction is now set but the play mode is not mission, so getting all five sites again
    // shows that the mode is looked at before the mission's mask.
    registry->missionsAsset->Missions[1].SiteRestrictions = SiteFlags::SweetTown;
    stats->PlayMode = Brivo::PLAYMODE::free_run;
    EXPECT_EQ(StartSites(200), all) << "outside mission play the mission's sites do not count";
}

TEST_F(Commands, AQuitWhileTheLevelLoadsSkipsItsCompletion) {
    root->loadMenu("", GAMESTATE::MainMenu);
    ASSERT_TRUE(RunUntilMenu());
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Brivo::GameConstant::PlayerTransform); }));
    // Drops the panels of the menu's arrival, so that the list compared at the end holds only what
    // the start command caused.
    panels->events.clear();
    events->DefaultBehaviour(ID::Button_StartGame, "1", root->transform());
    ASSERT_TRUE(RunUntil([this] { return !scenes.empty() && scenes.back() == "LoadingScreen"; }));
    // Raised while the loading screen is the active scene and "Level" is still to come. The level
    // scene still activates, but the steps after it are skipped: no "open Game", no start of the
    // timing, and ResStartLoad keeps the value that a completed load would clear.
    Varnel::MainBase::quitting = true;
    ASSERT_TRUE(RunUntil([this] { return scenes.back() == "Level"; }));
    Frames(30);
    EXPECT_EQ(panels->events, (std::vector<std::string>{"close Main", "open LevelLoading"})) << "no HUD";
    EXPECT_FALSE(root->GameStartTiming);
    EXPECT_TRUE(root->ResStartLoad) << "the loading's end is not reached";
}

TEST_F(Commands, ARunStartedWithoutTheMenuCharactersStillLiftsTheInputBlock) {
    root->SetGameState(GAMESTATE::MainMenu);  // no MainMenu scene, so no menu characters
    // Puts the block in place by hand, because loadLevel is called directly here and not through
    // the start command.
    events->inputPressDelay = std::numeric_limits<float>::infinity();
    root->loadLevel();
    ASSERT_TRUE(RunUntil([this] { return State() == GAMESTATE::Game && root->GameStartTiming; })) << log.All();
    EXPECT_EQ(log.Count("no menu character controller"), 1);
    EXPECT_FALSE(std::isinf(events->inputPressDelay));
    EXPECT_EQ(scenes.back(), "Level");
}

TEST_F(Commands, TheFrameOfALevelOrMenuLoadRunsNoQueuedUserEvent) {
    int ran = 0;
    const auto probe = ID::Button_Settings;
    // Handlers are indexed by the numeric value of the command ID; replacing this one slot makes
    // every run of the event countable.
    events->handlers[static_cast<std::size_t>(probe)] = [&](ID, const std::string&, engine::Transform*) { ++ran; };
    events->inputPressDelay = 0;
    events->EventReceivedTarget(probe, "", root->transform());
    Frames(1);
    ASSERT_EQ(ran, 1) << "a queued event runs at the end of its frame";

    root->SetGameState(GAMESTATE::MainMenu);
    // Queued before the load is requested in the same frame, so the event is already waiting when
    // loadLevel is called; the count staying at 1 shows that it was dropped and not merely late.
    events->EventReceivedTarget(probe, "", root->transform());
    root->loadLevel();
    Frames(1);
    EXPECT_EQ(ran, 1) << "loadLevel's frame drops the queue";

    ASSERT_TRUE(RunUntil([this] { return State() == GAMESTATE::Game; }));
    // Zeroed again after the level start, so that an event that does not run cannot be put down to
    // the input delay.
    events->inputPressDelay = 0;
    events->EventReceivedTarget(probe, "", root->transform());
    root->loadMenu("", GAMESTATE::MainMenu);
    Frames(1);
    EXPECT_EQ(ran, 1) << "loadMenu's frame drops the queue";
}

}  // namespace
