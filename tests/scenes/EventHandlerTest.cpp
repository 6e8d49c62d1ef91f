// The game's legacy command table: what each command does with its argument, which ids are bound,
// what mission data and UI data may reach, and the repair resource purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/config/GameConstant.h"
#include "app/input/InputHandler.h"
#include "scenes/input/InputListener.h"
#include "app/root/Main.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetStore.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/EventData.h"
#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "scenes/notifications/NotificationListener.h"
#include "scenes/legacyui/RegisterLegacyUIComponents.h"
#include "tests/scenes/CommandTableTestSupport.h"

namespace commandtest {
namespace {

using Brivo::Enums::GLOBALTYPE;
using Varnel::Input::ID;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

// Each case reads its measure, runs the command and expects the measure to have moved by exactly
// the given change, so a command that does nothing and one that acts twice both fail. The order of
// the cases matters: the collectable tutorial has to come before the letter tutorial, which
// expects to find a tutorial system already there.
TEST_F(CommandTable, EachCommandRunsItsActionOnceWithItsArgument) {
    auto* fixes = game->main->gameObject()->AddComponent<RecordingFixes>();
    // Counts the components on the root object rather than asking for the shared instance, so that
    // a second tutorial system made by mistake would show as 2.
    const auto tutorialSystems = [&] {
        return static_cast<int>(game->main->gameObject()->GetComponents<Brivo::TutorialSystem>().size());
    };
    // measure is a state or a counter read before and after the command; change is the expected
    // difference, and 0 means that the command must add nothing.
    struct Case {
        const char* name;
        ID id;
        std::string arg;
        std::function<int()> measure;
        int change;
    };
    const Case cases[] = {
        {"music", ID::Button_ToggleMusic, "", [&] { return data().getIntFlag(IntValueFlag::MusicMuted) ? 1 : 0; }, 1},
        {"effects", ID::Button_ToggleEffects, "", [&] { return data().getIntFlag(IntValueFlag::SoundsMuted) ? 1 : 0; }, 1},
        {"notifications", ID::Button_ToggleNotifications, "",
         [&] { return data().getIntFlag(IntValueFlag::NotificationsDisabled) ? 1 : 0; }, 1},
        {"fix mission asset", ID::Event_FixMissionAsset, "", [&] { return fixes->testFixes; }, 1},
        {"try to do repairs", ID::Button_TryToDoRepairs, "7", [&] { return fixes->repairs; }, 1},
        {"close application", ID::Button_CloseApplication, "", [&] { return quits; }, 1},
        {"collectable tutorial makes the tutorials", ID::Event_Mission_Collectable_Tutorial, "", tutorialSystems, 1},
        {"letter tutorial keeps the one there", ID::Event_Mission_Letter_Tutorial, "", tutorialSystems, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a case needs no particular starting value. The letter
        // tutorial reads 1 here, left by the case before it, and must read 1 + 0 afterwards.
        const int before = c.measure();
        Run(c.id, c.arg);
        EXPECT_EQ(c.measure(), before + c.change);
    }
    // Set by the close application case. The flag is static and outlives the fixture, which is why
    // TearDown puts it back to false.
    EXPECT_TRUE(Varnel::MainBase::quitting);
    // Covers all the commands of the table together, since the log was last cleared at the end of
    // SetUp.
    EXPECT_EQ(log.Errors(), 0) << log.All();

    // A toggle twice leaves the flag as it was.
    const bool music = handler().isMusicEnabled();
    // The table above has already toggled music once, so the check compares with the state found
    // here and not with a fixed value.
    Run(ID::Button_ToggleMusic, "");
    Run(ID::Button_ToggleMusic, "");
    EXPECT_EQ(handler().isMusicEnabled(), music);
}

// The command runs twice around the change of the done flag. The count must reach 1 on the first
// run and stay at 1 on the second, so the flag alone decides whether the lesson starts.
TEST_F(CommandTable, TheStuntLessonStartsOnlyUntilItIsDone) {
    auto* tutorials = game->main->gameObject()->AddComponent<RecordingTutorials>();
    Brivo::TutorialSystem::SetInstance(tutorials);
    Run(ID::Event_Mission_StuntTutorial, "");
    EXPECT_EQ(tutorials->stuntStarts, 1);
    handler().SetStuntTutorialDone(true);
    Run(ID::Event_Mission_StuntTutorial, "");
    EXPECT_EQ(tutorials->stuntStarts, 1);
}

// A case with a text expects exactly one error, the one that holds the text; a case with nullptr
// expects none, even where the argument is plainly no number, such as "abc" for Event_OpenPanel.
TEST_F(CommandTable, ArgumentsThatDoNotReadAreReportedByTheCommandsThatSayWhy) {
    struct Case {
        ID id;
        std::string arg;
        const char* logged;  // nullptr: silent
    };
    // 99999999999 is all digits but lies above 2147483647, the largest 32-bit int, so it must fail
    // like "x1". For Event_MainMenuCharacterClicked the number of comma-separated parts decides:
    // one or two parts pass silently, even "a,b", while three are reported, and ",," counts as
    // three empty ones.
    const Case cases[] = {
        {ID::Event_ClosePanel, "3", nullptr},
        {ID::Event_ClosePanel, "-12", nullptr},
        {ID::Event_ClosePanel, "x1", "Event_ClosePanel int parse failed 'x1'"},
        {ID::Event_ClosePanel, "", "Event_ClosePanel int parse failed ''"},
        {ID::Event_ClosePanel, "99999999999", "Event_ClosePanel int parse failed '99999999999'"},
        {ID::Event_MainMenuCharacterClicked, "4", nullptr},
        {ID::Event_MainMenuCharacterClicked, "4,2", nullptr},
        {ID::Event_MainMenuCharacterClicked, "a,b", nullptr},
        {ID::Event_MainMenuCharacterClicked, "1,2,3", "Invalid arguments '1,2,3'"},
        {ID::Event_MainMenuCharacterClicked, ",,", "Invalid arguments ',,'"},
        {ID::Event_Open_MissionsArea, "", "legacy event"},
        {ID::Event_OpenPanel, "abc", nullptr},
        {ID::Button_CancelDailyMission, "", nullptr},
        {ID::Button_GiveUp, "whatever", nullptr},
        {ID::Button_Settings, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Brivo::Enums::ToString(c.id) + " '" + c.arg + "'");
        // Without this the counts below would include the errors of earlier cases.
        log.Clear();
        Run(c.id, c.arg);
        if (c.logged) {
            // The first check finds the expected message once; the second makes sure that no other
            // error came with it.
            EXPECT_EQ(log.Count(c.logged), 1) << log.All();
            EXPECT_EQ(log.Errors(), 1) << log.All();
        } else {
            EXPECT_EQ(log.Errors(), 0) << log.All();
        }
    }
}

// The set lists the ids without a handler: ten single ones and the sixteen from 7 to 22. The
// comparison works both ways, so a handler added for a listed id fails just as one missing for an
// unlisted id does. Whoever binds or unbinds a command has to change this set too.
TEST_F(CommandTable, OnlyTheLegacyMenusCommandsAreBoundAndTheRestAreReported) {
    std::set<int> unbound{3, 4, 5, 59, 60, 61, 62, 63, 64, 67};
    for (int id = 7; id <= 22; ++id) unbound.insert(id);
    for (int id = 0; id < Varnel::Input::EventHandlerBase::kHandlerCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table->HaveHandler(static_cast<ID>(id)), unbound.count(id) == 0);
    }
    // Running an unbound id must be harmless: one error that names the id, and no quit even for
    // Button_QuitGame.
    for (ID id : {ID::Button_Pause, ID::Button_QuitGame, ID::Event_EndLevel}) {
        SCOPED_TRACE(Brivo::Enums::ToString(id));
        log.Clear();
        Run(id, "");
        EXPECT_EQ(log.Count("handler is null " + Brivo::Enums::ToString(id)), 1) << log.All();
        EXPECT_EQ(quits, 0);
    }
}

// Mission data names commands by plain number, so RunMissionEvent has to turn down ids that are
// perfectly good for the menus. Each id is passed as the data would hold it, and the result tells
// whether the command was let through.
TEST_F(CommandTable, MissionDataReachesOnlyTheTutorialStartersAndTheChase) {
    // runs means that the id was accepted, not that the command succeeded: the chase returns true
    // and still logs an error.
    struct Case {
        std::int32_t id;
        bool runs;
        const char* logged;  // what the error log says of it, once
    };
    // The refused menu commands are reported with number and name, such as "2 Button_StartGame".
    // For 123 and -7 the message has the number alone, so a value without a name must not break
    // the report.
    const Case cases[] = {
        {65, true, nullptr},
        {66, true, nullptr},
        {88, true, nullptr},
        // The chase target belongs to a mission's level start; without one it says so.
        {58, true, "Event_Mission_Chase outside a mission's level start"},
        {static_cast<std::int32_t>(ID::Button_StartGame), false, "MissionEvent 2 Button_StartGame is not a mission command"},
        {static_cast<std::int32_t>(ID::Button_CloseApplication), false, "MissionEvent 44 Button_CloseApplication"},
        {static_cast<std::int32_t>(ID::Button_BuyResources), false, "MissionEvent 68 Button_BuyResources"},
        {static_cast<std::int32_t>(ID::Button_Back), false, "MissionEvent 109 Button_Back"},
        {static_cast<std::int32_t>(ID::Event_FixMissionAsset), false, "MissionEvent 34 Event_FixMissionAsset"},
        {123, false, "MissionEvent 123 is not a mission command"},
        {-7, false, "MissionEvent -7 is not a mission command"},
    };
    // Counts the calls that id 34 would make if it were let through; the check after the loop
    // expects none.
    auto* fixes = game->main->gameObject()->AddComponent<RecordingFixes>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        log.Clear();
        EXPECT_EQ(Brivo::EventHandler::RunMissionEvent(c.id, game->main->transform()), c.runs);
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1) << log.All();
        } else {
            EXPECT_EQ(log.Errors(), 0) << log.All();
        }
    }
    // The return value alone would not show a command that ran and was then reported as refused.
    // The quit counter covers id 44 and the repair counter id 34.
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(fixes->testFixes, 0);
    EXPECT_NE(Brivo::TutorialSystem::Instance(), nullptr) << "the tutorial starters did run";
}

// A listener finds its target by component and method name, both of which come from UI data. Names
// of real methods are refused unless registered; the registered eventReceivedTarget puts the
// command in a queue, and the next frame runs it.
TEST_F(CommandTable, UiDataReachesOnlyTheRegisteredOperations) {
    Brivo::RegisterLegacyUIComponents();
    engine::SceneObject* button = engine::SceneObject::Create("Button");
    auto* listener = button->AddComponent<Varnel::Input::InputListener>();
    listener->target = game->main->gameObject();
    // The command that a click hands over. It is the same in all cases, so only the method name
    // decides whether the music changes.
    listener->arg2 = ID::Button_ToggleMusic;
    // A started run sets this delay to infinity to hold back user input; zero leaves the click
    // free to pass.
    table->inputPressDelay = 0;
    // Read once for the whole table. This works because the only case that reaches the command
    // comes last; a refused case placed after it would find the flag already toggled and fail.
    const bool music = handler().isMusicEnabled();
    struct Case {
        const char* component;
        const char* method;
        bool reached;
    };
    const Case cases[] = {
        {"EventHandler", "Button_ToggleMusic", false},
        {"EventHandler", "DefaultBehaviour", false},
        {"EventHandler", "SetHandlers", false},
        {"EventHandler", "eventReceivedTarget", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        log.Clear();
        listener->componentName = c.component;
        listener->methodName = c.method;
        // Each case is a new click, so the mark left by an earlier one is cleared first.
        if (Brivo::InputHandler* input = Brivo::InputHandler::instance.Get()) input->inputUsedForFrame = 0;
        engine::PointerEventData pointer(nullptr);
        listener->OnPointerClick(pointer);
        // Checked before the frame runs: a click that gets through only leaves one entry in the
        // queue, and a refused one leaves none.
        EXPECT_EQ(table->cachedEventsList.size(), c.reached ? 1u : 0u);
        if (!c.reached) {
            EXPECT_EQ(log.Count(std::string("method is null. ") + c.method), 1) << log.All();
        }
        // The queued command takes effect here and not in the click itself.
        game->Frame();
        EXPECT_EQ(handler().isMusicEnabled(), c.reached ? !music : music);
    }
}

// The argument is read as an int and only its low byte picks the mode: 258 is 0x102, its low byte
// is 2, so it starts a mission; 256 is 0x100, its low byte is 0, so it is a free run. An argument
// that does not parse is reported, yet still starts a free run.
TEST_F(CommandTable, StartGameTakesThePlayModeFromTheArgumentsLowByte) {
    res->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
    // Three missions make the selected index 2 used below the last valid one.
    res->missionsAsset->Missions.resize(3);
    engine::SceneObject* player = engine::SceneObject::Create("Player");
    // The command needs an active player character, as the end of this test shows.
    Brivo::GameConstant::PlayerTransform = player->transform();
    struct Case {
        std::string arg;
        Brivo::PLAYMODE mode;
        bool parseFails;
    };
    const Case cases[] = {
        {"2", Brivo::PLAYMODE::mission, false}, {"1", Brivo::PLAYMODE::free_run, false},
        {"", Brivo::PLAYMODE::free_run, true},  {"abc", Brivo::PLAYMODE::free_run, true},
        {"258", Brivo::PLAYMODE::mission, false}, {"0", Brivo::PLAYMODE::free_run, false},
        {"256", Brivo::PLAYMODE::free_run, false},
    };
    Brivo::RuntimeStatisticsData& stats = *game->main->runtimeStatisticsDataValues;
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.arg + "'");
        log.Clear();
        // The case before left the game in LoadingScreen, so each case has to go back to the menu.
        game->main->SetGameState(Brivo::Enums::GAMESTATE::MainMenu);
        // Clears the run counter, which would otherwise grow from case to case instead of being 1
        // each time.
        stats.SaveAndClearRuntimeStatistics(true, false);
        data().setInt(IntValues::SelectedMissionIndex, 2);
        data().setInt(IntValues::CurrentMissionAttempts, 5);
        // The previous start left the delay at infinity, and the check for infinity below would
        // pass without this case having done anything.
        table->inputPressDelay = 0;
        Run(ID::Button_StartGame, c.arg);
        const bool mission = c.mode == Brivo::PLAYMODE::mission;
        EXPECT_EQ(stats.PlayMode, c.mode);
        // A free run belongs to no mission and holds -1, although a mission is selected in the
        // player data.
        EXPECT_EQ(stats.CurrentMissionIndex, mission ? 2 : -1);
        // Only a mission start counts as an attempt, so 5 becomes 6 there and stays 5 for a free
        // run.
        EXPECT_EQ(data().getInt(IntValues::CurrentMissionAttempts), mission ? 6 : 5);
        EXPECT_EQ(stats.GetValue(Brivo::Enums::RUNTIMESTAT::CountRuns), 1);
        EXPECT_TRUE(std::isinf(table->inputPressDelay)) << "user input waits for the run";
        EXPECT_EQ(game->main->RuntimeStatisticsBaseValues->GameState, Brivo::Enums::GAMESTATE::LoadingScreen);
        EXPECT_EQ(log.Count("int parse failed " + c.arg), c.parseFails ? 1 : 0) << log.All();
        // Ends the routines of this start, so that they do not run on into the next case.
        engine::RoutineScheduler::StopEverywhere();
    }

    // Without an active player character nothing starts, silently.
    log.Clear();
    game->main->SetGameState(Brivo::Enums::GAMESTATE::MainMenu);
    player->SetActive(false);
    // The argument "2" started a mission above, so here only the inactive player can be what stops
    // it.
    Run(ID::Button_StartGame, "2");
    EXPECT_EQ(game->main->RuntimeStatisticsBaseValues->GameState, Brivo::Enums::GAMESTATE::MainMenu);
    EXPECT_EQ(log.Errors(), 0) << log.All();
    // The player transform is static and would otherwise still refer to this test's player after
    // the test.
    Brivo::GameConstant::PlayerTransform.Reset();
}

// Gives the two repair levels their costs. The base SetUp has to run first, since it creates the
// registry and sizes the list of levels that is filled here.
class BuyResources : public CommandTable {
protected:
    void SetUp() override {
        CommandTable::SetUp();
        auto& levels = res->MissionFixesAsset->RepairableLevels;
        // Wood is listed twice on purpose: the later entry decides, so the first level needs 5
        // wood and not 3 or 8.
        levels[0].Costs = {{GLOBALTYPE::Resource_Wood, 3}, {GLOBALTYPE::Resource_Wire, 2}, {GLOBALTYPE::Resource_Wood, 5}};
        levels[1].Costs = {{GLOBALTYPE::Resource_Bricks, 4}};
    }
    std::int32_t Held(GLOBALTYPE type) { return handler().GetResourceAmount(type); }
};

// The number of levels done is also the index of the next level, whose cost sets the required
// amount. The missing part is bought at 1000 coins each, the base cost set by the fixture, and
// either the whole part is bought or nothing.
TEST_F(BuyResources, TheMissingAmountOfTheNextLevelIsBoughtForCoins) {
    struct Case {
        const char* name;
        std::int32_t levelsDone;
        std::string arg;
        std::int32_t coins;
        std::int32_t wood;
        std::int32_t bricks;
        std::int32_t coinsAfter;
        std::int32_t woodAfter;
        std::int32_t bricksAfter;
        const char* logged;
    };
    // Argument 140 is wood and 142 is bricks. In the first case 5 wood are required and 1 is held,
    // so 4 x 1000 coins go and 6000 remain. On the second level 4 bricks less 1 held cost 3000;
    // with 2999 coins nothing changes and nothing is logged. With 2 levels done, index 2 lies past
    // the list and is reported, as are 40 and -1.
    const Case cases[] = {
        {"the last matching cost counts", 0, "140", 10000, 1, 0, 6000, 5, 0, nullptr},
        {"already held", 0, "140", 10000, 5, 0, 10000, 5, 0,
         "Button_BuyResources error, resourceType: Resource_Wood current: 5 required: 5"},
        {"not needed by the next level", 0, "142", 10000, 0, 0, 10000, 0, 0,
         "Button_BuyResources error, resourceType: Resource_Bricks current: 0 required: 0"},
        {"the second level", 1, "142", 10000, 0, 1, 7000, 0, 4, nullptr},
        {"too few coins buys nothing", 1, "142", 2999, 0, 1, 2999, 0, 1, nullptr},
        {"no argument", 0, "", 10000, 0, 0, 10000, 0, 0, nullptr},
        {"every level done", 2, "142", 10000, 0, 0, 10000, 0, 0, "Button_BuyResources no repair level after 2 of 2 done"},
        {"far past the last level", 40, "140", 10000, 0, 0, 10000, 0, 0, "no repair level after 40 of 2 done"},
        {"a broken counter", -1, "140", 10000, 0, 0, 10000, 0, 0, "no repair level after -1 of 2 done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        data().setInt(IntValues::MissionFixesDoneCount, c.levelsDone);
        data().setInt(IntValues::Coins, c.coins);
        data().setInt(IntValues::Resource_Wood, c.wood);
        data().setInt(IntValues::Resource_Bricks, c.bricks);
        Run(ID::Button_BuyResources, c.arg);
        // All three balances are checked in every case, so a refusal that still took coins or gave
        // out the other resource would fail.
        EXPECT_EQ(Held(GLOBALTYPE::Currency_Coins), c.coinsAfter);
        EXPECT_EQ(Held(GLOBALTYPE::Resource_Wood), c.woodAfter);
        EXPECT_EQ(Held(GLOBALTYPE::Resource_Bricks), c.bricksAfter);
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1) << log.All();
        } else {
            EXPECT_EQ(log.Errors(), 0) << log.All();
        }
    }
}

// 2000000000 wood at 1000 coins each make 2000000000000, far above the 32-bit limit of 2147483647.
// Cut to 32 bits the price would be -1454759936, which a balance of 0 already covers, so it must
// be refused before it is compared with the coins.
TEST_F(BuyResources, APriceBeyondTheCoinCounterIsRefused) {
    res->MissionFixesAsset->RepairableLevels[0].Costs = {{GLOBALTYPE::Resource_Wood, 2000000000}};
    data().setInt(IntValues::MissionFixesDoneCount, 0);
    data().setInt(IntValues::Resource_Wood, 0);
    // The test sets no coins, so the balance is read first and must be the same afterwards.
    const std::int32_t coins = Held(GLOBALTYPE::Currency_Coins);
    Run(ID::Button_BuyResources, "140");
    EXPECT_EQ(log.Count("Button_BuyResources price out of range"), 1) << log.All();
    EXPECT_EQ(Held(GLOBALTYPE::Resource_Wood), 0);
    EXPECT_EQ(Held(GLOBALTYPE::Currency_Coins), coins);
}

}  // namespace
}  // namespace commandtest

namespace commandtest {
namespace {

// The level start loads each mission object from the missions folder + a path from mission data.
TEST(MissionObjectKeys, PathsThatLeaveTheMissionFolderAreRefused) {
    testing_support::LogCapture log;
    const std::string folder = "Prefabs/Missions/";
    // Four ways out of the folder: climbing with "..", a path with a leading slash, climbing after
    // a normal subfolder, and the backslash as separator. The third goes down one level and up
    // three, so it ends beside Prefabs and not below Missions.
    for (const char* path : {"../../Secret", "/etc/passwd", "Chaser/../../../Secret", "..\\Secret"}) {
        SCOPED_TRACE(path);
        std::string why;
        EXPECT_FALSE(engine::AssetKey::Check(folder + path + ".prefab", &why));
        EXPECT_NE(why.find("refused asset key"), std::string::npos) << why;
    }
    // A plain name and a name in a subfolder must still pass, so the check cannot simply refuse
    // each slash.
    for (const char* path : {"Chaser", "Chasers/Dog"}) EXPECT_TRUE(engine::AssetKey::Check(folder + path + ".prefab")) << path;
    log.Clear();
    // The store checks the key itself: a caller that has not asked AssetKey::Check gets nullptr
    // and one error.
    EXPECT_EQ(engine::AssetStore::LoadAs(folder + "../../Secret.prefab", engine::AssetType{}), nullptr);
    EXPECT_EQ(log.Count("refused asset key"), 1) << log.All();
}

}  // namespace
}  // namespace commandtest
