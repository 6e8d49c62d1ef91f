// Linked only into brivo_test_host: with BRIVO_TEST_HUD_PICTURE=FILE a window run pictures the HUD
// 1.5 s of game time after the hand-over, or in the frame the character dies if that comes sooner
// (before the revive offer covers it), prints "test host: frame F hud pictured FILE after M m" with
// the mission's metres run by then, and quits a few frames later. The shipping binary has none of this.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "meta/panels/GamePanelMediator.h"
#include "runner/MainCharacterController.h"
#include "ui/UIManagerImpl.h"
#include "ui/UIManger.h"

namespace {

constexpr float kRunSeconds = 1.5f;
constexpr long long kQuitDelay = 3;

struct Picture {
    std::string file;
    float handedOver = -1.0f;
    long long quitAt = -1;
};

Picture& P() {
    static Picture p;
    return p;
}

bool HudShows() {
    if (!MorvaneUI::UIManagerImpl::Existing()) return false;
    const Brivo::GamePanelMediator* hud = MorvaneUI::UIManger::GetPanel<Brivo::GamePanelMediator>();
    return hud && hud->IsVisible;
}

void Observe() {
    Picture& p = P();
    const auto frame = static_cast<long long>(engine::Time::frameCount());
    if (p.quitAt >= 0) {
        if (frame >= p.quitAt && !engine::Loop::isQuitting()) engine::Loop::Quit(0);
        return;
    }
    const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    const Brivo::MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
    if (!level || !level->InitializeDone() || !player || !HudShows()) return;
    if (p.handedOver < 0) p.handedOver = engine::Time::time();
    const bool dead = player->State() == Brivo::MainCharacterController::CharacterState::Dead;
    if (!dead && engine::Time::time() - p.handedOver < kRunSeconds) return;
    auto* gl = dynamic_cast<engine::GLRenderBackend*>(&engine::RenderModule::backend());
    if (gl) gl->RequestScreenshot(p.file);
    const int metres = Varnel::RuntimeStatisticsBase::Get(Brivo::Enums::RUNTIMESTAT::MissionDistanceRan);
    std::printf("test host: frame %lld hud pictured %s after %d m%s\n", frame, gl ? p.file.c_str() : "nowhere (no window)",
                metres, dead ? " as the character died" : "");
    p.quitAt = frame + kQuitDelay;
}

const bool kInstalled = [] {
    const char* file = std::getenv("BRIVO_TEST_HUD_PICTURE");
    if (!file || !*file) return false;
    P().file = file;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] { Observe(); });
    return true;
}();

}  // namespace
