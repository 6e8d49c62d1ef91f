// Linked only into brivo_test_host: a run that ends in a death at a known moment, watched panel by
// panel. The shipping binary has none of this.
// - BRIVO_TEST_DEATH_AFTER=N: N frames after the run is handed to the player the character dies of
//   a collision, as a lethal hit kills it, wherever the track put it;
// - prints "test host: frame F <what>" when the HUD, the revive offer and the run's result show and
//   when the menu is back after the run (with the panels then open), and quits 10 frames later;
// - BRIVO_TEST_SHOTS=PREFIX (window only): writes PREFIXhud.png during the run, PREFIXrevive.png
//   once the countdown shows its second digit and PREFIXresult.png once the run's result has shown
//   for half a second, then quits;
// - prints the coins and skin fragments the result paid.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/root/Main.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "meta/panels/GamePanelMediator.h"
#include "meta/panels/MainPanelMediator.h"
#include "meta/panels/RevivePanelMediator.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runner/MainCharacterController.h"
#include "ui/UIManagerImpl.h"
#include "ui/UIManger.h"

namespace {

constexpr long long kHudShotFrame = 45;       // run frames
constexpr long long kResultShotDelay = 30;    // frames the result has shown
constexpr long long kQuitDelay = 10;

struct Watch {
    long long deathAfter = -1;
    std::string shots;
    long long runFrames = 0;
    bool hudSeen = false, reviveSeen = false, resultSeen = false, menuBack = false, died = false;
    bool hudShot = false, reviveShot = false, resultShot = false;
    long long resultFrames = 0;
    long long quitAt = -1;
};

Watch& W() {
    static Watch w;
    return w;
}

long long Frame() { return static_cast<long long>(engine::Time::frameCount()); }

template <class T>
T* VisiblePanel() {
    if (!MorvaneUI::UIManagerImpl::Existing()) return nullptr;
    T* panel = MorvaneUI::UIManger::GetPanel<T>();
    return panel && panel->IsVisible ? panel : nullptr;
}

void Say(const std::string& what) { std::printf("test host: frame %lld %s\n", Frame(), what.c_str()); }

void Shot(const char* name, bool& done) {
    if (done || W().shots.empty()) return;
    done = true;
    auto* gl = dynamic_cast<engine::GLRenderBackend*>(&engine::RenderModule::backend());
    if (!gl) {
        Say(std::string("no window to picture ") + name);
        return;
    }
    const std::string path = W().shots + name + ".png";
    gl->RequestScreenshot(path);
    Say(std::string("picture ") + path);
}

std::string OpenPanels() {
    std::string names;
    if (const MorvaneUI::UIManagerImpl* ui = MorvaneUI::UIManagerImpl::Existing())
        for (const auto& [name, ref] : ui->Panels())
            if (const MorvaneUI::UIPanel* panel = ref.Get(); panel && panel->IsVisible) names += " " + name;
    return names;
}

void Observe() {
    Watch& w = W();
    if (w.quitAt >= 0) {
        if (Frame() >= w.quitAt && !engine::Loop::isQuitting()) engine::Loop::Quit(0);
        return;
    }
    Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    if (level && level->InitializeDone() && level->MainCharacterController.Get()) {
        ++w.runFrames;
        if (!w.hudSeen && VisiblePanel<Brivo::GamePanelMediator>()) {
            w.hudSeen = true;
            Say("the HUD shows");
        }
        if (w.runFrames == kHudShotFrame) Shot("hud", w.hudShot);
        if (!w.died && w.deathAfter >= 0 && w.runFrames >= w.deathAfter) {
            w.died = true;
            Say("the character dies");
            level->MainCharacterController.Get()->ZeroEnergy(Brivo::MainCharacterController::EndGameSituation::Collision);
        }
    }
    if (const Brivo::RevivePanelMediator* revive = VisiblePanel<Brivo::RevivePanelMediator>()) {
        if (!w.reviveSeen) {
            w.reviveSeen = true;
            Say("the revive offer shows");
        }
        if (revive->IconIndex() == 0) Shot("revive", w.reviveShot);
    }
    if (const Brivo::SettlementPanelMediator* result = VisiblePanel<Brivo::SettlementPanelMediator>()) {
        if (!w.resultSeen) {
            w.resultSeen = true;
            Say("the run's result shows, paid " + std::to_string(result->CoinReward()) + " coins and " +
                std::to_string(result->SkinFragmentReward()) + " skin fragments");
        }
        if (++w.resultFrames == kResultShotDelay && !w.shots.empty()) {
            Shot("result", w.resultShot);
            w.quitAt = Frame() + kQuitDelay;
        }
    }
    if (w.resultSeen && !w.menuBack && !level && VisiblePanel<Brivo::MainPanelMediator>()) {
        w.menuBack = true;
        Say("the menu is back, open panels:" + OpenPanels());
        w.quitAt = Frame() + kQuitDelay;
    }
}

const bool kInstalled = [] {
    const char* after = std::getenv("BRIVO_TEST_DEATH_AFTER");
    const char* shots = std::getenv("BRIVO_TEST_SHOTS");
    if (!after && !shots) return false;
    if (after) W().deathAfter = std::atoll(after);
    if (shots) W().shots = shots;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] { Observe(); });
    return true;
}();

}  // namespace
