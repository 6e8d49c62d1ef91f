/*
 * Drives the application root, Main on top of MainBase, as the engine would: a test creates it as
 * a scene component, runs loop frames of fixed length and reads back clocks, game state and queued
 * calls. The Root fixture resets the engine and the MainBase statics around each test, since the
 * clocks and the current root are shared by the whole process; its aliases only group tests into
 * suites. The host tests come from the other side: RunHost and MetaHost exist without a root, and
 * their calls act on whatever root is up at that moment. Tests that install a context, host or
 * quit hook undo it themselves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "app/root/RegisterAppRootComponents.h"
#include "scenes/input/EventHandlerBase.h"
#include "app/root/LocalNotificationsControllerBase.h"
#include "app/input/InputHandler.h"
#include "app/loading/LoadingBase.h"
#include "core/logging/Log.h"
#include "app/root/Main.h"
#include "core/logging/RenderTimeCollector.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFormat.h"
#include "engine/time/Time.h"
#include "level/tools/GameUtil.h"
#include "level/context/RunCameras.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "meta/host/MetaHost.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::Main;
using Brivo::Enums::GAMESTATE;
using Varnel::MainBase;

// The override replaces the real handling of touches with a counter. The root makes this call when
// its game state changes, so the count tells how many changes took place.
class RecordingInput : public Brivo::InputHandler {
public:
    int ignored = 0;
    void IgnoreAllCurrentTouches() override { ++ignored; }
};

// Frames of a fixed length whose real clock the test moves.
class Root : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Time::ResetForTests();
        engine::Input::ResetForTests();
        engine::Input::Install();
        MainBase::ResetStaticsForTests();
        // Every frame is 20 ms long, the figure behind the sums in the frame tests below.
        engine::Loop::SetFixedFrameTime(0.02);
    }
    void TearDown() override {
        // Scene objects are destroyed and flushed first, while the input module and the statics
        // they may use are still in place.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Loop::SetFixedFrameTime(0);
        engine::Input::Uninstall();
        engine::Input::ResetForTests();
        MainBase::SetLocaleSource(nullptr);
        MainBase::ResetStaticsForTests();
        // A metadata test installs this callback for the whole process; left in place, it would
        // run in later tests after their root is gone.
        Varnel::Log::CallbackSetCustomMetadata = nullptr;
        engine::Time::ResetForTests();
    }
    // AddComponent sets the root up at once: the creation tests check its state without running a
    // frame.
    Main* CreateRoot() { return engine::SceneObject::Create("Main")->AddComponent<Main>(); }
    testing_support::LogCapture log_;
};

using FrameClocks = Root;

// Each frame is 16.5 ms. The first reports 16 and keeps 0.5, the second adds that to reach 17 with
// nothing left, and the third is back at 16. Without the carry, every frame would lose half a
// millisecond.
TEST_F(FrameClocks, WholeMillisecondsCarryTheirFraction) {
    std::vector<std::int32_t> millis;
    for (int i = 0; i < 3; ++i) {
        MainBase::FirstUpdate(0.0165f, 0.0165f);
        millis.push_back(MainBase::deltaTimeMillis);
        EXPECT_EQ(MainBase::unscaledDeltaTimeMillis, millis.back());
    }
    EXPECT_EQ(millis, (std::vector<std::int32_t>{16, 17, 16}));

    // Summed whole milliseconds never drift a millisecond from the summed frame time.
    MainBase::ResetStaticsForTests();
    std::int64_t summed = 0;
    double exact = 0;
    for (int i = 0; i < 1000; ++i) {
        // The lengths run through 23 different values between 7.31 and 29.31 ms, each with a
        // fraction to carry.
        const float dt = 0.001f * static_cast<float>(7 + (i * 37) % 23) + 0.00031f;
        MainBase::FirstUpdate(dt, dt);
        summed += MainBase::deltaTimeMillis;
        exact += static_cast<double>(dt) * 1000.0;
        // At most one unfinished millisecond is held back at any time, so the gap stays below 1 on
        // every frame, not just at the end.
        ASSERT_LT(std::abs(exact - static_cast<double>(summed)), 1.0) << i;
    }
}

TEST_F(FrameClocks, OnlyTheUnscaledClockIsCappedAtOneSecond) {
    // After a hitch of 2.5 s the unscaled clock reports 1 s in both units, while the scaled one
    // reports the full length.
    MainBase::FirstUpdate(2.5f, 2.5f);
    EXPECT_EQ(MainBase::unscaledDeltaTime, 1.0f);
    EXPECT_EQ(MainBase::unscaledDeltaTimeMillis, 1000);
    EXPECT_EQ(MainBase::deltaTime, 2.5f);
    EXPECT_EQ(MainBase::deltaTimeMillis, 2500);
}

TEST_F(FrameClocks, TheByteCounterRunsOneToOneHundredTwentySevenAndNeverZero) {
    // The log's frame count is not compared with a fixed start but by its growth. It gains one per
    // update and does not wrap with the byte counter.
    const auto before = Varnel::Log::FrameCount.load();
    std::vector<int> seen;
    // A full round takes 127 steps, so 260 updates cover two rounds and a little more.
    for (int i = 0; i < 260; ++i) {
        MainBase::FirstUpdate(0.016f, 0.016f);
        seen.push_back(MainBase::byteFrameCounter);
    }
    // The counter stands at 1 after the reset, so the first update gives 2. Update 126 reaches
    // 127, and the next goes to 1, skipping 0.
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[125], 127);
    EXPECT_EQ(seen[126], 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 127);
    EXPECT_EQ(Varnel::Log::FrameCount.load() - before, 260);
}

using Creation = Root;

TEST_F(Creation, TheRootStartsInInitSurvivesSceneLoadsAndTakesTheStartCamera) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
    // The root finds the start camera by this tag, so object and tag must exist before the root is
    // created.
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Fixed before creation because the root seeds its random generator from it. The half second
    // is dropped: the seed is 1'700'000'000.
    engine::Time::SetWallClock([] { return 1'700'000'000.5; });
    // The input handler has to be there before the root, or the state change made during creation
    // would go uncounted.
    auto* input = engine::SceneObject::Create("input")->AddComponent<RecordingInput>();
    Main* root = CreateRoot();

    EXPECT_EQ(root->RuntimeStatisticsBaseValues->GameState, GAMESTATE::Init);
    EXPECT_EQ(input->ignored, 1);  // DatabaseLoad -> Init
    EXPECT_EQ(MainBase::_instance.Get(), root);
    EXPECT_EQ(Main::instance.Get(), root);
    EXPECT_EQ(MainBase::ActiveCamera.Get(), camera);
    EXPECT_NE(root->notificationLog, nullptr);
    EXPECT_EQ(root->RandomGenerator.NextUInt32(), engine::MT19937(1'700'000'000u).NextUInt32());
    EXPECT_EQ(root->errorReportingMetaDatas.capacity(), 7u);

    engine::Ref<Main> ref(root);
    engine::Ref<engine::Camera> cameraRef(camera);
    // Replacing the scenes destroys what belongs to them. The camera goes with its scene, while
    // the root has to outlive every scene load.
    engine::SceneManager::ReplaceScenes("Other", "");
    // Destroyed objects are really removed at the flush, so the references are checked after it.
    engine::Frame::FlushDestroyed();
    EXPECT_TRUE(ref);
    EXPECT_FALSE(cameraRef);
}

TEST_F(Creation, SettingTheCurrentStateChangesNothing) {
    auto* input = engine::SceneObject::Create("input")->AddComponent<RecordingInput>();
    Main* root = CreateRoot();
    // The root is already in Init, so this call must return early: a repeated state would
    // otherwise discard the player's touches again.
    root->SetGameState(GAMESTATE::Init);
    EXPECT_EQ(input->ignored, 1);
    root->SetGameState(GAMESTATE::MainMenu);
    EXPECT_EQ(input->ignored, 2);
    EXPECT_EQ(root->RuntimeStatisticsBaseValues->GameState, GAMESTATE::MainMenu);
}

TEST_F(Creation, TheCultureIsLanguageAndCountryOrExWhenTheBridgeFails) {
    struct Case {
        std::string language, country;
        bool fails;
        const char* culture;
    };
    Main* root = CreateRoot();
    for (const Case& c : {Case{"ja", "JP", false, "ja_JP"}, Case{"de", "", false, "de"}, Case{"", "", false, "??"},
                          Case{"", "CN", false, "??_CN"}, Case{"", "", true, "ex_ex"}}) {
        SCOPED_TRACE(c.culture);
        // The source stays installed after the loop moves on, so it holds its own copy of the
        // case.
        MainBase::SetLocaleSource([c]() -> std::pair<std::string, std::string> {
            if (c.fails) throw std::runtime_error("no bridge");
            return {c.language, c.country};
        });
        root->GetCurrentCultureString();
        EXPECT_EQ(root->currentCulture, c.culture);
    }
    // The throwing source is an expected situation and must not show up as an error.
    EXPECT_EQ(log_.Errors(), 0);
}

TEST_F(Creation, QuitMarksFailuresAsExpectedAndAsksTheEngine) {
    int quits = 0;
    // The hook takes the place of the real exit, so the test can count the request and carry on.
    engine::AppInfo::SetQuitHook([&](int) { ++quits; });
    Main* root = CreateRoot();
    MainBase::quit();
    EXPECT_TRUE(MainBase::quitting);
    // Quitting also raises the flag for a loading menu, the second sign by which failures on the
    // way out are told apart from real ones.
    EXPECT_TRUE(root->menuIsLoading);
    EXPECT_EQ(quits, 1);
    // The hook refers to a local counter and must be removed before the test returns.
    engine::AppInfo::SetQuitHook(nullptr);
}

TEST_F(Creation, TheRootHostsTheRunThroughItsGivenHostAndLeavesTheCameraRigInTheContext) {
    // The context is global, so the earlier one is kept here and put back at the end.
    const Brivo::RunContext previous = Brivo::RunContext::Current();
    struct Rig : Brivo::RunCameras {} rig;
    // The camera rig is in the context before the root exists, so creating the root must not
    // replace it.
    Brivo::RunContext::Install({.cameras = &rig, .host = nullptr});
    Main* root = CreateRoot();
    const Brivo::RunContext& context = Brivo::RunContext::Current();
    EXPECT_EQ(context.cameras, &rig);
    EXPECT_EQ(context.host, nullptr) << "the root puts no host of its own into the context";
    // With no host in the context, Host() falls back on the given one and not on the empty None
    // host.
    Brivo::RunHost& host = context.Host();
    ASSERT_NE(&host, &Brivo::RunHost::None());
    EXPECT_EQ(&host, &Brivo::RunHost::Given());

    // The run's set-up as the root prepared it, and the drawn seed back on the root for a restart.
    root->StartingGameMode = Brivo::Enums::GameMode::WallRun;
    root->StartingLevelGenZPos = 12.5f;
    EXPECT_EQ(host.StartingGameMode(), Brivo::Enums::GameMode::WallRun);
    EXPECT_EQ(host.StartingLevelGenZPos(), 12.5f);
    // A seed set through the host is stored on the root and read back from there, which is how a
    // restart can use the same level again.
    host.SetLevelGenerationSeed(4711);
    EXPECT_EQ(root->LevelGenerationSeed, 4711u);
    EXPECT_EQ(host.LevelGenerationSeed(), 4711u);
    host.SetGameState(GAMESTATE::Game);
    EXPECT_EQ(root->RuntimeStatisticsBaseValues->GameState, GAMESTATE::Game);

    // The menu objects carried into the run go last first, one per call, and only theirs.
    engine::SceneObject* base = engine::SceneObject::Create("ZibBase");
    engine::SceneObject* character = engine::SceneObject::Create("MenuCharacter");
    engine::SceneObject* other = engine::SceneObject::Create("Other");
    // The order of the list matters: the host removes from the back, so the character goes before
    // the base.
    root->LoadingScreenObjects = {base->transform(), character->transform()};
    EXPECT_EQ(host.LoadingScreenObjects().size(), 2u);
    // These references turn false once their object is gone, which the raw pointers could not
    // show.
    engine::Ref<engine::SceneObject> baseRef(base), characterRef(character), otherRef(other);
    EXPECT_TRUE(host.DestroyLastLoadingScreenObject());
    engine::Frame::FlushDestroyed();
    EXPECT_TRUE(baseRef);
    EXPECT_FALSE(characterRef);
    EXPECT_TRUE(host.DestroyLastLoadingScreenObject());
    // The third call finds the list empty and says so with false, so a caller can loop until
    // nothing is left.
    EXPECT_FALSE(host.DestroyLastLoadingScreenObject());
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(otherRef);
    EXPECT_TRUE(root->LoadingScreenObjects.empty());

    // Quitting makes the run's failures expected.
    EXPECT_FALSE(host.Quitting());
    EXPECT_FALSE(host.MenuIsLoading());
    // Without a hook, quit would go through to the real exit.
    engine::AppInfo::SetQuitHook([](int) {});
    MainBase::quit();
    EXPECT_TRUE(host.Quitting());
    EXPECT_TRUE(host.MenuIsLoading());
    engine::AppInfo::SetQuitHook(nullptr);
    // Must happen before the test returns, since the installed context points at the local rig.
    Brivo::RunContext::Install(previous);
}

// Before the root is up the run is hosted by the root's given host all the same, which then has
// nowhere to keep the run's set-up.
TEST_F(Creation, WithoutARootTheRunsHostKeepsNothing) {
    const Brivo::RunContext previous = Brivo::RunContext::Current();
    // Clears out whatever an earlier test left, so that Host() has only the given host to fall
    // back on.
    Brivo::RunContext::Clear();
    Brivo::RunHost& host = Brivo::RunContext::Current().Host();
    ASSERT_NE(&host, &Brivo::RunHost::None()) << "the root's library gives its host as it loads";
    EXPECT_EQ(&host, &Brivo::RunHost::Given());
    host.SetLevelGenerationSeed(9);
    // The 9 is lost without an error. Zero is what a reader gets when no seed is stored.
    EXPECT_EQ(host.LevelGenerationSeed(), 0u) << "nowhere to keep it: the level draws again";
    EXPECT_FALSE(host.DestroyLastLoadingScreenObject());
    // The time scale still reaches the engine, at once.
    host.SetTimescale(0.25f, false);
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
    Brivo::RunContext::Install(previous);
}

// The scenes above the run reach the root through the run's context, which holds the host the
// root's library gives as it loads: before the root is up they find nothing to act on, and from
// then on the root in place.
TEST_F(Creation, TheScenesReachTheRootThroughTheContextBeforeAndAfterItIsUp) {
    // The reference is taken once, before any root exists, and used to the end: the host looks up
    // the root on each call instead of remembering one.
    Brivo::RunHost& host = Brivo::RunContext::Current().Host();
    ASSERT_NE(&host, &Brivo::RunHost::None()) << "the root's library gives its host as it loads";

    EXPECT_EQ(host.RootObject(), nullptr);
    EXPECT_EQ(host.RuntimeStatistics(), nullptr);
    EXPECT_EQ(host.NotificationLog(), nullptr);
    // Without a root the state reads as DatabaseLoad, the state the root itself leaves when it is
    // created.
    EXPECT_EQ(host.GameState(), GAMESTATE::DatabaseLoad);
    // These three calls have nothing to act on yet. They must return quietly, with no crash and
    // nothing kept for later.
    host.LoadMenu("", GAMESTATE::MainMenu);
    host.LoadLevel();
    host.SetStartingGameMode(Brivo::Enums::GameMode::WallRun);
    // The frame clocks and the filming camera are the root's statics, there before the root is.
    MainBase::FirstUpdate(0.02f, 0.03f);
    EXPECT_EQ(host.UnscaledDeltaTime(), MainBase::unscaledDeltaTime);
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    host.SetActiveCamera(camera);
    EXPECT_EQ(MainBase::ActiveCamera.Get(), camera);
    EXPECT_EQ(host.ActiveCamera(), camera);
    // Without an input handler no frame's input is used.
    host.SetInputUsedForFrame(1);
    EXPECT_EQ(host.InputUsedForFrame(), 0);

    Main* root = CreateRoot();
    EXPECT_EQ(host.RootObject(), root->gameObject());
    EXPECT_EQ(host.RuntimeStatistics(), root->runtimeStatisticsDataValues);
    EXPECT_EQ(host.NotificationLog(), root->notificationLog.get());
    ASSERT_NE(host.NotificationLog(), nullptr);
    // Set again on purpose: the value given before the root existed was not kept.
    host.SetStartingGameMode(Brivo::Enums::GameMode::WallRun);
    EXPECT_EQ(root->StartingGameMode, Brivo::Enums::GameMode::WallRun);
    // Written directly into the statistics, not through SetGameState, to show that the host reads
    // the live value.
    root->RuntimeStatisticsBaseValues->GameState = GAMESTATE::MainMenu;
    EXPECT_EQ(host.GameState(), GAMESTATE::MainMenu);

    auto* input = engine::SceneObject::Create("input")->AddComponent<RecordingInput>();
    // The same call that had no effect above now reaches the handler, which was created in
    // between.
    host.SetInputUsedForFrame(2);
    EXPECT_EQ(input->inputUsedForFrame, 2);
    EXPECT_EQ(host.InputUsedForFrame(), 2);
}

TEST_F(Creation, TheMetaGameReachesTheRootAndTheStartUpThroughItsHost) {
    const Brivo::MetaHost& host = Brivo::MetaHost::Get();
    Main* root = CreateRoot();
    ASSERT_NE(root->runtimeStatisticsDataValues, nullptr);
    EXPECT_EQ(host.RunStatistics(), root->runtimeStatisticsDataValues);
    host.SetGameStartType("MissionStart");
    EXPECT_EQ(root->GameStartType, "MissionStart");
    // Raised by hand, since no loading runs in this test that would start the timer.
    root->GameStartTiming = true;
    host.StopGameStartTiming();
    EXPECT_FALSE(root->GameStartTiming);

    // The pause panel's time scale is the root's: the legacy slow motion wins unless it is killed.
    Brivo::GameUtil::SlowMotionHandle = engine::RoutineScheduler::Shared().Start([]() -> engine::Routine {
        // The routine never ends by itself, so its handle stays valid until something stops it.
        for (;;) co_await nullptr;
    }());
    // While the slow motion's handle is valid, the request for 0 is ignored and the scale stays at
    // 1. The same request with true stops the routine and then takes effect.
    host.SetTimescale(0.0f, false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    host.SetTimescale(0.0f, true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Brivo::GameUtil::SlowMotionHandle.IsValid());

    // A start-up command that cannot go on stops the start-up: reported, kept, and the app quits.
    int quits = 0;
    engine::AppInfo::SetQuitHook([&](int) { ++quits; });
    EXPECT_FALSE(host.StartupStopped());
    host.StopStartup("no save name");
    EXPECT_TRUE(host.StartupStopped());
    EXPECT_EQ(Varnel::LoadingBase::StopReason(), "no save name");
    // The stop is logged as exactly one error. The count is compared again at the end, to show
    // that calls after the root is gone add none.
    EXPECT_EQ(log_.Errors(), 1);
    EXPECT_EQ(quits, 1);
    engine::AppInfo::SetQuitHook(nullptr);
    // The stop reason is static and would make later tests see a stopped start-up.
    Varnel::LoadingBase::ResetStaticsForTests();

    // Once the root is gone the panels' notes go nowhere.
    engine::SceneObject::Destroy(root->gameObject());
    // Destroy takes effect at the flush, so the root has to be flushed away before the calls
    // below.
    engine::Frame::FlushDestroyed();
    EXPECT_EQ(host.RunStatistics(), nullptr);
    // None of these calls may touch the destroyed root; they do nothing and log nothing.
    host.SetGameStartType("DeathRestart");
    host.StopGameStartTiming();
    host.LoadMenu();
    EXPECT_EQ(log_.Errors(), 1);
}

TEST_F(Creation, WithoutAHostTheMetaGameReachesNothingButTheEngine) {
    const Brivo::MetaHost& given = Brivo::MetaHost::Get();
    Main* root = CreateRoot();
    Brivo::MetaHost::SetHost(nullptr);
    const Brivo::MetaHost& host = Brivo::MetaHost::Get();
    EXPECT_NE(&host, &given);
    EXPECT_EQ(host.RunStatistics(), nullptr);
    host.SetGameStartType("MissionStart");
    EXPECT_EQ(root->GameStartType, "");
    // The time scale still reaches the engine, at once; a stop has no loader to stop and is logged.
    host.SetTimescale(0.25f, false);
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
    host.StopStartup("no save name");
    // Nothing is recorded as stopped and the app does not quit; the single log entry is the only
    // trace.
    EXPECT_FALSE(host.StartupStopped());
    EXPECT_EQ(log_.Errors(), 1);
    EXPECT_FALSE(MainBase::quitting);
    // The host is global, so the given one is put back for the tests that follow.
    Brivo::MetaHost::SetHost(&given);
}

using FrameStep = Root;

TEST_F(FrameStep, ShaderTimeWrapsOnceAtOneHundred) {
    Main* root = CreateRoot();
    // One frame of 0.02 takes 99.99 to 100.01, and taking off 100 leaves 0.01. The same value has
    // to arrive in the shader's global.
    root->customTime = 99.99f;
    engine::Loop::RunFrame();
    EXPECT_NEAR(root->customTime, 0.01f, 1e-4);
    EXPECT_NEAR(engine::Shader::GetGlobalFloat("_CustomTime"), 0.01f, 1e-4);
}

TEST_F(FrameStep, LoadAndPlayTimersRunOnScaledTime) {
    Main* root = CreateRoot();
    root->ResStartLoad = true;
    root->GameStartTiming = true;
    // At half speed a 20 ms frame counts as 10 ms, so ten frames add up to 0.1 s on both timers.
    engine::Time::setTimeScale(0.5f);
    for (int i = 0; i < 10; ++i) engine::Loop::RunFrame();
    EXPECT_NEAR(root->ResLoadTime, 0.1f, 1e-5);
    EXPECT_NEAR(root->GameTime, 0.1f, 1e-5);
}

TEST_F(FrameStep, TheBackKeyQueuesBackUnlessThisFramesInputIsUsed) {
    auto* input = engine::SceneObject::Create("input")->AddComponent<RecordingInput>();
    auto* events = engine::SceneObject::Create("events")->AddComponent<Varnel::Input::EventHandlerBase>();
    // The table runs its queue at the end of the frame: record what reaches the back handler.
    events->inputPressDelay = 0;
    std::vector<Varnel::Input::EventHandlerBase::CachedEvent> backs;
    events->handlers[static_cast<std::size_t>(Varnel::Input::ID::Button_Back)] =
        [&](Varnel::Input::ID id, const std::string& arg, engine::Transform* instance) {
            backs.push_back({id, arg, instance});
        };
    Main* root = CreateRoot();
    // One frame passes before the checks, so the root's first step is already done.
    engine::Loop::RunFrame();

    int drained = 0;
    // With this frame's input marked as used, the root leaves its step early. That skips the back
    // key and the queue of main-thread calls alike.
    input->inputUsedForFrame = 1;
    MainBase::CallOnMainThread([&] { ++drained; });
    engine::Input::QueueEvent(engine::InputEvent::Key(true, engine::KeyCode::Escape));
    engine::Loop::RunFrame();
    EXPECT_EQ(drained, 0) << "the rest of the root's step is skipped";
    EXPECT_TRUE(backs.empty());
    // The queued call was only put off, and runs in the next frame.
    engine::Loop::RunFrame();
    EXPECT_EQ(drained, 1);

    input->inputUsedForFrame = 0;
    // The key is still down from the swallowed press, so it has to be released before a new press
    // can count.
    engine::Input::QueueEvent(engine::InputEvent::Key(false, engine::KeyCode::Escape));
    engine::Loop::RunFrame();
    engine::Input::QueueEvent(engine::InputEvent::Key(true, engine::KeyCode::Escape));
    engine::Loop::RunFrame();
    // Exactly one entry, so the swallowed press was not delivered late either.
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0].id, Varnel::Input::ID::Button_Back);
    EXPECT_EQ(backs[0].arg, "");
    // The event carries the root's transform as its sender.
    EXPECT_EQ(backs[0].instance.Get(), root->transform());

    input->inputUsedForFrame = 0;  // the table's run of the event marked it
    // Called directly, outside a frame, the handler marks the input as used itself, so that
    // nothing else reacts to the same key press.
    root->HandleEscapeButton();
    EXPECT_EQ(input->inputUsedForFrame, 1);
}

TEST_F(FrameStep, SlowMotionEndsOnTheFirstFrameNearItsTarget) {
    Main* root = CreateRoot();
    root->slowDownTime(0.3f, 50);
    int frames = 0;
    float previous = engine::Time::timeScale();
    // The limit of 100 frames stops the loop if the slow motion never ends.
    while (root->slowTime && frames < 100) {
        engine::Loop::RunFrame();
        ++frames;
        if (root->slowTime) {
            EXPECT_LT(engine::Time::timeScale(), previous);
            // While it is still running, the scale is at least 0.1 away from the target. The first
            // frame that comes closer ends the slow motion.
            EXPECT_GE(std::abs(engine::Time::timeScale() - 0.3f), 0.1f);
            previous = engine::Time::timeScale();
        }
    }
    EXPECT_FALSE(root->slowTime);
    EXPECT_GT(frames, 1);
    // The end does not stay at 0.3 but returns to full speed, and the fixed step goes back to 0.02
    // with it.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(FrameStep, TheIgnorePauseWindowClosesWhenItsTimeRunsOut) {
    Main* root = CreateRoot();
    root->_ignoreApplicationPause = true;
    // At 20 ms a frame, two frames leave 0.01 s of the window and the third uses it up.
    root->_ignoreApplicationPauseTime = 0.05f;
    engine::Loop::RunFrame();
    engine::Loop::RunFrame();
    EXPECT_TRUE(root->_ignoreApplicationPause);
    engine::Loop::RunFrame();
    EXPECT_FALSE(root->_ignoreApplicationPause);
}

using HandOver = Root;

TEST_F(HandOver, CallsRunInOrderAThrowIsLoggedAndLateArrivalsRunInTheSameDrain) {
    CreateRoot();
    std::vector<std::string> ran;
    MainBase::CallOnMainThread([&] { ran.push_back("first"); });
    // An empty call in the queue must not keep the later ones from running.
    MainBase::CallOnMainThread(nullptr);
    // The exception is caught and logged for this call alone; "second" still runs after it.
    MainBase::CallOnMainThread([] { throw std::runtime_error("boom"); });
    MainBase::CallOnMainThread([&] {
        ran.push_back("second");
        MainBase::CallOnMainThread([&] { ran.push_back("added by a call"); });
        // The worker adds its call and is joined while the queue is being drained. If the drain
        // held the queue's lock while running a call, this would deadlock.
        std::thread worker([&] { MainBase::CallOnMainThread([&] { ran.push_back("added by a worker"); }); });
        worker.join();
    });
    // A single frame, so calls added during the drain must be picked up by that same drain.
    engine::Loop::RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "added by a call", "added by a worker"}));
    EXPECT_TRUE(log_.Has("Call on main thread exception boom\n")) << log_.All();
}

TEST_F(HandOver, ManyThreadsHandOverWithoutLosingACall) {
    CreateRoot();
    std::atomic<int> ran{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) MainBase::CallOnMainThread([&] { ran.fetch_add(1); });
        });
    // These frames drain the queue while the workers are still filling it.
    for (int i = 0; i < 5; ++i) engine::Loop::RunFrame();
    for (auto& w : workers) w.join();
    // After the join no more calls can arrive, so one last frame takes what is left: 4 x 250 =
    // 1000.
    engine::Loop::RunFrame();
    EXPECT_EQ(ran.load(), 1000);
}

using LowMemory = Root;

TEST_F(LowMemory, AtMostOneCleanUpInTenSecondsAndNoneInTheFirstTen) {
    Main* root = CreateRoot();
    // One frame lasts one second, so frames can be counted as seconds.
    engine::Loop::SetFixedFrameTime(1.0);
    engine::Loop::RunFrame();  // the first frame registers the handler
    engine::Loop::NotifyLowMemory();
    // Every notice is counted, but the time is noted only when a clean-up runs. It is still 0,
    // because the notice came within the first ten seconds.
    EXPECT_EQ(root->onLowMemoryCount, 1);
    EXPECT_EQ(root->onLowMemoryTime, 0);
    // Twelve more frames bring the clock past ten seconds, so the next notice is allowed to clean
    // up.
    for (int i = 0; i < 12; ++i) engine::Loop::RunFrame();
    engine::Loop::NotifyLowMemory();
    EXPECT_EQ(root->onLowMemoryCount, 2);
    const float handledAt = root->onLowMemoryTime;
    EXPECT_GE(handledAt, 10);
    // Only five seconds have passed since the last clean-up, so the third notice raises the count
    // and leaves the time as it was.
    for (int i = 0; i < 5; ++i) engine::Loop::RunFrame();
    engine::Loop::NotifyLowMemory();
    EXPECT_EQ(root->onLowMemoryCount, 3);
    EXPECT_EQ(root->onLowMemoryTime, handledAt);
}

using TimeScale = Root;

TEST_F(TimeScale, TheLegacySlowMotionWinsUnlessKilled) {
    CreateRoot();
    bool stepped = false;
    Brivo::GameUtil::SlowMotionHandle = engine::RoutineScheduler::Shared().Start([&]() -> engine::Routine {
        for (;;) {
            stepped = true;
            co_await nullptr;
        }
    }());
    // Refused while the routine is running, so the scale keeps its value of 1.
    Main::SetTimescale(0.5f, false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Main::SetTimescale(0.5f, true);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(Brivo::GameUtil::SlowMotionHandle.IsValid());
    // With the routine stopped, a plain request goes through again.
    Main::SetTimescale(0.0f, false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // No frame has run in this test: starting the routine already carried it to its first wait.
    EXPECT_TRUE(stepped);
}

using Metadata = Root;

TEST_F(Metadata, TheFrameRateIsShownRoundedHalfToEven) {
    Main* root = CreateRoot();
    auto* collector = engine::SceneObject::Create("camera")->AddComponent<Varnel::RenderTimeCollector>();
    // The callback makes the root fill its metadata list; without it the list would have no
    // "loading" entry to read.
    MainBase::SetCustomMetadataCallback();
    // Halves go to the even neighbour, so 58.5 becomes 58 but 59.5 becomes 60, while 30.2 simply
    // goes down.
    for (auto [fps, text] : {std::pair{58.5f, "fps58 "}, {59.5f, "fps60 "}, {30.2f, "fps30 "}}) {
        // The rate is set by hand, as no frames are run here to measure.
        collector->fps = fps;
        Varnel::Log::SetCustomMetaData();
        std::string loading;
        for (const auto& [key, value] : root->errorReportingMetaDatas)
            if (key == "loading") loading = value;
        // Only the start of the text is compared, since more follows the rate. The space in the
        // expected text keeps a longer number from matching.
        EXPECT_EQ(loading.rfind(text, 0), 0u) << loading;
    }
}

}  // namespace

namespace {

using Content = Root;

TEST_F(Content, TheInitSceneBringsTheRootWithItsNotificationController) {
    // The component types have to be registered first, because the scene text names them only by
    // string.
    Brivo::RegisterAppRootComponents();
    // The root's field refers to the controller by the name of an object that comes later, as its
    // child, so the link can only be made once the whole tree is built.
    const nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Main",
        "components": [{"type": "Main", "fields": {"LocalNotificationControllerBase": "Notifications"}}],
        "children": [{"name": "Notifications", "components": [{"type": "LocalNotificationsControllerBase"}]}]
    })");
    auto trees = engine::TemplateFormat::Build(std::span(&node, 1), engine::SceneManager::GetActiveScene(),
                                               engine::PathBase::Root, "Init");
    // Activation follows the build as a step of its own, and after it Main::instance is set.
    engine::TemplateFormat::Activate(trees);
    Main* root = Main::instance.Get();
    ASSERT_NE(root, nullptr);
    // The controller is found through the hierarchy, independently of the field, so the comparison
    // below proves that the named reference leads to the right object.
    auto* notifications = root->transform()->children().at(0)->gameObject()->GetComponent<Varnel::LocalNotificationsControllerBase>();
    EXPECT_EQ(root->LocalNotificationController.Get(), notifications);
}

}  // namespace
