// The pause screen on its real template: continue brings normal time back (also over a slow motion
// that was running) and closes; home gives the run up and loads the menu, time still stopped.
#include "RunPanelRig.h"
#include "core/enums/GAMESTATE.h"
#include "engine/routines/RoutineScheduler.h"
#include "meta/panels/PausePanelMediator.h"
#include "meta/views/PausePanel.h"
#include "scenes/legacyui/EventHandler.h"
#include "level/tools/GameUtil.h"

namespace paneltest {
namespace {

using Brivo::PausePanelMediator;
using Brivo::UIPanelType;

class PausePanel : public RunPanelRig {
protected:
    void SetUp() override {
        RunPanelRig::SetUp();
        engine::SceneObject::Create("EventHandler")->AddComponent<Brivo::EventHandler>();
        root->SetGameState(Brivo::Enums::GAMESTATE::Game);
        root->GameStartTiming = true;
        Frame();
    }
    void TearDown() override {
        if (Brivo::GameUtil::SlowMotionHandle.IsValid()) engine::RoutineScheduler::Shared().Kill(Brivo::GameUtil::SlowMotionHandle);
        Brivo::GameUtil::SlowMotionHandle = {};
        // A menu load still on its way fails here, not in the next test.
        engine::AssetStore::Reset();
        Frame();
        RunPanelRig::TearDown();
    }
    // Pauses as the HUD's pause button does: time stopped, then the panel.
    PausePanelMediator* Pause() {
        Brivo::Main::SetTimescale(0.0f, true);
        return Open<PausePanelMediator>(UIPanelType::PausePanel);
    }
};

TEST_F(PausePanel, ContinueRestoresNormalTimeAndCloses) {
    struct Case {
        const char* name;
        bool slowMotion;
    };
    for (const Case c : {Case{"plain pause", false}, Case{"a slow motion started while paused", true}}) {
        SCOPED_TRACE(c.name);
        PausePanelMediator* panel = Pause();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->View(), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        if (c.slowMotion) Brivo::GameUtil::PlaySlowMotion(5.0f, 0.3f, 1.0f);
        Frames(30);
        Press(panel->View()->BtnContinue.Get());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(Brivo::GameUtil::SlowMotionHandle.IsValid()) << "the slow motion is stopped";
        EXPECT_FALSE(Visible<PausePanelMediator>());
        Frames(60);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "nothing brings the slow motion back";
        EXPECT_EQ(runner->Count("ended"), 0);
    }
}

TEST_F(PausePanel, HomeEndsTheRunAndLoadsTheMenuWithTimeStillStopped) {
    PausePanelMediator* panel = Pause();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_FALSE(level->StuntCoinsPaid());
    Press(panel->View()->BtnHome.Get());
    EXPECT_TRUE(level->StuntCoinsPaid()) << "the level closed the run";
    EXPECT_TRUE(root->menuIsLoading);
    EXPECT_FALSE(root->GameStartTiming);
    EXPECT_FALSE(Visible<PausePanelMediator>());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the menu loading sets it back";
}

}  // namespace
}  // namespace paneltest
