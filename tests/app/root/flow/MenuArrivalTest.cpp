// What the menu shows on arrival, by the stored override and its argument; and the guard against a
// second menu load on top of a running one.
#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "scenes/menu/MainMenuCamera.h"
#include "tests/app/root/flow/FlowFixture.h"

namespace {

using Brivo::Enums::GAMESTATE;

// Checks what the menu shows on arrival against the recorded panels, the visibility of the menu
// character and the log. Each ArrivalCase is one row: its argument and override state go into
// loadMenu, and the rest of the row is compared once the menu has been reached. The single tests
// cover the calls around a load: a stored override that meets a new call, further calls during a
// running load, and a level manager that is still initialising. Panels are judged after
// RunUntilMenu, since they open frames after loadMenu has returned.
struct ArrivalCase {
    const char* name;
    GAMESTATE overrideState;
    const char* arg;
    std::vector<std::string> panels;
    bool menuCharacterShown;
    const char* report;  // "" for none
};

// The flow fixture is set up anew for every row, so each case starts with a fresh root and an
// empty panel list.
class MenuArrival : public flowtest::Flow, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(MenuArrival, OpensThePanelsOfTheOverride) {
    const ArrivalCase& c = GetParam();
    root->loadMenu(c.arg, c.overrideState);
    ASSERT_TRUE(RunUntilMenu()) << log.All();
    EXPECT_EQ(panels->events, c.panels);
    ASSERT_TRUE(Brivo::MainMenuCamera::instance);
    EXPECT_EQ(Brivo::MainMenuCamera::instance->MenuCharacterController->gameObject()->activeSelf(), c.menuCharacterShown);
    // A row with a report wants exactly that message once; a row without one searches for the
    // beginning shared by all these messages, so that no variant slips through.
    if (*c.report)
        EXPECT_EQ(log.Count(c.report), 1) << log.All();
    else
        EXPECT_EQ(log.Count("Invalid override argument"), 0) << log.All();
    EXPECT_EQ(root->OverrideGameStateOnMenuLoaded, GAMESTATE::MainMenu) << "an override serves one arrival";
    EXPECT_EQ(root->OverrideGameStateOnMenuLoadedArg, "");
}

// The vectors are compared element by element, so the order of opening counts as well as the
// panels.
const std::vector<std::string> kHome{"open Main", "open Toast"};

// For MainMenu the argument is only checked: "7" passes, "x1" is reported, and the home opens
// either way. For MenuWithoutHome it decides: "11" opens the map, "0" and "map" are reported and
// open nothing, and an empty one also hides the character without a report. The names become part
// of the test names, so they must be unique and hold only characters that gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Overrides, MenuArrival,
    ::testing::Values(
        ArrivalCase{"HomeWithoutArgument", GAMESTATE::MainMenu, "", kHome, true, ""},
        ArrivalCase{"HomeWithNumber", GAMESTATE::MainMenu, "7", kHome, true, ""},
        ArrivalCase{"HomeWithText", GAMESTATE::MainMenu, "x1", kHome, true,
                    "Invalid override argument on menu loaded. Arg was: x1"},
        ArrivalCase{"MapForMissionCompleted", GAMESTATE::MenuWithoutHome, "11", {"open Map"}, true, ""},
        ArrivalCase{"NothingForZero", GAMESTATE::MenuWithoutHome, "0", {}, true,
                    "Invalid override argument on menu loaded. Arg was: '0'"},
        ArrivalCase{"NothingForText", GAMESTATE::MenuWithoutHome, "map", {}, true,
                    "Invalid override argument on menu loaded. Arg was: 'map'"},
        ArrivalCase{"NothingAndNoCharacterForEmpty", GAMESTATE::MenuWithoutHome, "", {}, false, ""},
        ArrivalCase{"RestartShowsOnlyTheCharacter", GAMESTATE::RestartMission, "5", {}, true, ""},
        ArrivalCase{"OtherStatesGoHome", GAMESTATE::ModelPreview, "", kHome, true, ""}),
    [](const auto& test) { return std::string(test.param.name); });

using MenuLoad = flowtest::Flow;

TEST_F(MenuLoad, MissionCompletedOpensTheMapNotTheHome) {
    // No state or argument is passed, so the call has to store the override itself; the result
    // equals the table's row for MenuWithoutHome with "11".
    root->loadMenuMissionCompleted();
    ASSERT_TRUE(RunUntilMenu()) << log.All();
    EXPECT_EQ(panels->events, (std::vector<std::string>{"open Map"}));
}

TEST_F(MenuLoad, AMainMenuCallKeepsAStoredOverrideButReplacesItsArgument) {
    // Stored by hand, as an earlier caller would leave it. The MainMenu call then keeps the state
    // but overwrites "11" with "", so the arrival shows neither the map that "11" would open nor
    // the home.
    root->OverrideGameStateOnMenuLoaded = GAMESTATE::MenuWithoutHome;
    root->OverrideGameStateOnMenuLoadedArg = "11";
    root->loadMenu("", GAMESTATE::MainMenu);
    EXPECT_EQ(root->OverrideGameStateOnMenuLoaded, GAMESTATE::MenuWithoutHome);
    EXPECT_EQ(root->OverrideGameStateOnMenuLoadedArg, "");
    ASSERT_TRUE(RunUntilMenu()) << log.All();
    EXPECT_TRUE(panels->events.empty()) << "MenuWithoutHome with no argument opens nothing";
    EXPECT_FALSE(Brivo::MainMenuCamera::instance->MenuCharacterController->gameObject()->activeSelf());
}

TEST_F(MenuLoad, ASecondLoadWhileOneRunsIsReportedOnceAndIgnored) {
    root->loadMenu("", GAMESTATE::MainMenu);
    Frames(1);
    // Three more calls follow, with another state, with default arguments and one frame later;
    // together they may write one report only. Had this one replaced the stored override, the
    // arrival would open the map instead of the home.
    root->loadMenu("11", GAMESTATE::MenuWithoutHome);
    root->loadMenu();
    Frames(1);
    root->loadMenu("", GAMESTATE::MainMenu);
    EXPECT_EQ(log.Count("already loading menu True"), 1);
    ASSERT_TRUE(RunUntilMenu()) << log.All();
    EXPECT_EQ(scenes, (std::vector<std::string>{"Untitled", "LoadingScreen", "MainMenu"})) << "one menu load";
    EXPECT_EQ(panels->events, (std::vector<std::string>{"open Main", "open Toast"})) << "the first call's arrival";
    Frames(60);
    EXPECT_EQ(scenes.size(), 3u) << "no second load follows";

    // Once the menu is there a new load is accepted again (and reported as a reload).
    root->loadMenu("", GAMESTATE::MainMenu);
    EXPECT_EQ(log.Count("GameState already MainMenu"), 1);
    EXPECT_TRUE(root->menuIsLoading);
    ASSERT_TRUE(RunUntilMenu()) << log.All();
    // The three scenes from before, then "LoadingScreen" and "MainMenu" once more for the accepted
    // reload.
    EXPECT_EQ(scenes.size(), 5u);
}

TEST_F(MenuLoad, StopsTheLevelManagersInitialisation) {
    engine::SceneObject* level = engine::SceneObject::Create("LevelManager");
    auto* manager = level->AddComponent<Brivo::LevelManager>();
    // The routine is running as soon as the component is added, before any frame, so the stop
    // below really has something to stop.
    ASSERT_TRUE(manager->InitializeRoutine.IsValid());
    root->loadMenu("", GAMESTATE::MainMenu);
    EXPECT_FALSE(manager->InitializeRoutine.IsValid());
    // The handle must be cleared as well as stopped, and both within the loadMenu call, as no
    // frame runs in between.
    EXPECT_TRUE(manager->InitializeRoutine.IsEmpty());
}

}  // namespace
