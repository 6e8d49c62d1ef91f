// The menu loading with a loading screen (its fades hold the scene activation) and at the end of
// start-up (no "LoadingScreen" scene, the splash canvas destroyed), and the arrival that starts a
// new run at once.
#include <gtest/gtest.h>

#include "app/loading/LoadingBase.h"
#include "app/loading/LoadingScreenBase.h"
#include "engine/routines/Routines.h"
#include "engine/ui/Image.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "tests/app/root/flow/FlowFixture.h"

namespace {

using Brivo::Enums::GAMESTATE;

// Runs the menu loading on its two paths and checks the order of scenes, fades, states and panels.
// loadMenu goes through the "LoadingScreen" scene and darkens the screen first, while MenuLoading
// started directly as a routine goes straight to the menu and has the loader destroy its canvas.
// The loader used here only counts that request, and the loading screen is built by hand so that
// its fade can be read frame by frame. A Game override carries on from the arrival into a level.
class RecordingLoader : public Varnel::LoadingBase {
public:
    void DestroyLoadingCanvas() override { ++canvasDestroyed; }
    int canvasDestroyed = 0;
};

class MenuLoading : public flowtest::Flow {
protected:
    // A loading screen whose darkening canvas starts hidden.
    Varnel::LoadingScreenBase* CreateLoadingScreen() {
        engine::SceneObject* holder = engine::SceneObject::Create("LoadingScreen");
        // The menu load changes the active scene twice; without this the screen would go with the
        // first scene and leave the test's pointer dangling. The canvas is its child and so stays
        // with it.
        engine::SceneObject::DontDestroyOnLoad(holder);
        auto* screen = holder->AddComponent<Varnel::LoadingScreenBase>();
        engine::SceneObject* canvas = engine::SceneObject::Create("LoadingCanvas");
        canvas->transform()->SetParent(holder->transform(), false);
        screen->LoadingCanvas = canvas;
        screen->darkenLerpImage = canvas->AddComponent<engine::Image>();
        // Hidden only after the image is attached and wired up, so that a visible screen later on
        // is the work of loadMenu.
        canvas->SetActive(false);
        return screen;
    }
};

TEST_F(MenuLoading, TheScreenDarkensBeforeAnySceneActivatesAndClearsAfterTheMenu) {
    Varnel::LoadingScreenBase* screen = CreateLoadingScreen();
    root->loadMenu("", GAMESTATE::MainMenu);
    // Checked before any frame runs: the darkening begins inside the loadMenu call.
    EXPECT_TRUE(screen->darkenLerpEnabled);
    EXPECT_TRUE(screen->LoadingScreenVisible());
    int framesDark = 0;
    bool activatedWhileFading = false;
    ASSERT_TRUE(RunUntil([&] {
        // The zero check makes this block run once, on the first look at which "LoadingScreen" is
        // active. framesDark then holds the frame counter itself, which includes the fixture's
        // set-up frame, and not a difference.
        if (!scenes.empty() && scenes.back() == "LoadingScreen" && framesDark == 0) {
            framesDark = static_cast<int>(engine::Time::frameCount());
            // A target alpha of 1 means darkening and 0 means clearing, so the flag is set only if
            // the scene became active before the darkening was over.
            activatedWhileFading = screen->darkenLerpEnabled && screen->darkenLerpColorTo[3] == 1.0f;
        }
        return !root->menuIsLoading;
    })) << log.All();
    EXPECT_FALSE(activatedWhileFading) << "no scene activates while the screen still darkens";
    // At 60 frames per second 0.25 s is 15 frames.
    EXPECT_GE(framesDark, 15) << "the default fade lasts 0.25 s";
    EXPECT_EQ(scenes.back(), "MainMenu");
    EXPECT_TRUE(screen->darkenLerpEnabled) << "the fade back starts at the end";
    EXPECT_EQ(screen->darkenLerpColorTo, glm::vec4(0, 0, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return !screen->LoadingScreenVisible(); }, 60)) << "hidden once clear";
}

TEST_F(MenuLoading, AtTheEndOfStartUpItSkipsTheLoadingScreenSceneAndDestroysTheSplashCanvas) {
    auto* loader = engine::SceneObject::Create("Loading")->AddComponent<RecordingLoader>();
    Varnel::LoadingScreenBase* screen = CreateLoadingScreen();
    std::vector<GAMESTATE> states;
    // Starts the routine without loadMenu, as the end of start-up does; this is the path that
    // leaves out the "LoadingScreen" scene.
    engine::RoutineHandle menu = engine::StartRoutine(root, root->MenuLoading());
    Frames(1);
    root->loadMenu("", GAMESTATE::MainMenu);  // e.g. a back command while start-up still loads the menu
    EXPECT_EQ(log.Count("already loading menu True"), 1);
    ASSERT_TRUE(RunUntil([&] {
        // The state is noted before the handle is tested, so the state in which the routine ends
        // is recorded too. The list must go from Init to MainMenu with nothing in between.
        if (states.empty() || states.back() != State()) states.push_back(State());
        return !menu.IsValid();
    })) << log.All();
    EXPECT_EQ(scenes, (std::vector<std::string>{"Untitled", "MainMenu"}));
    EXPECT_EQ(states, (std::vector<GAMESTATE>{GAMESTATE::Init, GAMESTATE::MainMenu}));
    EXPECT_EQ(loader->canvasDestroyed, 1);
    EXPECT_FALSE(screen->LoadingScreenVisible()) << "start-up's screen is not darkened";
    EXPECT_EQ(panels->events, (std::vector<std::string>{"open Main", "open Toast"}));
    // A second of further frames, in which a request that was queued instead of refused would show
    // up as another scene.
    Frames(60);
    EXPECT_EQ(scenes.size(), 2u) << "the request during start-up's menu load started no second one";
}

TEST_F(MenuLoading, AGameOverrideStartsANewRunOnArrival) {
    // The argument "2" serves the new run, which ends up in mission mode just as the start command
    // with "2" does.
    root->loadMenu("2", GAMESTATE::Game);
    ASSERT_TRUE(RunUntil([this] { return State() == GAMESTATE::Game; })) << log.All();
    EXPECT_EQ(scenes, (std::vector<std::string>{"Untitled", "LoadingScreen", "MainMenu", "LoadingScreen", "Level"}));
    EXPECT_EQ(root->OverrideGameStateOnMenuLoaded, GAMESTATE::MainMenu);
    EXPECT_EQ(root->runtimeStatisticsDataValues->PlayMode, Brivo::PLAYMODE::mission);
    // "close Main" comes from the level start and has no "open Main" before it, which shows that
    // the arrival skipped the home.
    EXPECT_EQ(panels->events, (std::vector<std::string>{"close Main", "open LevelLoading", "open Game"}))
        << "no home panel on the way through";
}

}  // namespace
