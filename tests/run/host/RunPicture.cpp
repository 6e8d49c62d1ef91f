// Linked only into brivo_test_host: with BRIVO_TEST_RUN_PICTURE=FILE a window run is pictured while
// the character still runs: 2 s and 5 s of game time after the hand-over (FILE with "-2s" and "-5s"
// before its extension) and 8 s after it, or in the frame it dies if that comes sooner (before any
// panel of its end covers the track), written to FILE; the game quits a few frames later. A window
// run follows real time, so what stands ahead differs run to run: an obstacle right in front of the
// camera hides the far track in one picture, seldom in all. The shipping binary has none of this.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/loop/Loop.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"

namespace {

constexpr float kRunSeconds = 8.0f;
constexpr float kEarlierSeconds[] = {2.0f, 5.0f};
constexpr long long kQuitDelay = 3;

struct Picture {
    std::string file;
    float handedOver = -1.0f;
    std::size_t earlierTaken = 0;
    long long quitAt = -1;
};

// FILE with "-<seconds>s" before its extension.
std::string EarlierFile(const std::string& file, float seconds) {
    const std::string mark = "-" + std::to_string(static_cast<int>(seconds)) + "s";
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + mark;
    return file.substr(0, dot) + mark + file.substr(dot);
}

Picture& P() {
    static Picture p;
    return p;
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
    if (!level || !level->InitializeDone() || !player) return;
    if (p.handedOver < 0) p.handedOver = engine::Time::time();
    const bool dead = player->State() == Brivo::MainCharacterController::CharacterState::Dead;
    const float ran = engine::Time::time() - p.handedOver;
    auto* gl = dynamic_cast<engine::GLRenderBackend*>(&engine::RenderModule::backend());
    if (!dead && p.earlierTaken < std::size(kEarlierSeconds) && ran >= kEarlierSeconds[p.earlierTaken]) {
        const std::string file = EarlierFile(p.file, kEarlierSeconds[p.earlierTaken++]);
        if (gl) gl->RequestScreenshot(file);
        std::printf("test host: frame %lld run pictured %s\n", frame, gl ? file.c_str() : "nowhere (no window)");
        return;
    }
    if (!dead && ran < kRunSeconds) return;
    if (gl) gl->RequestScreenshot(p.file);
    std::printf("test host: frame %lld run pictured %s%s\n", frame, gl ? p.file.c_str() : "nowhere (no window)",
                dead ? " as the character died" : "");
    p.quitAt = frame + kQuitDelay;
}

const bool kInstalled = [] {
    const char* file = std::getenv("BRIVO_TEST_RUN_PICTURE");
    if (!file || !*file) return false;
    P().file = file;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] { Observe(); });
    return true;
}();

}  // namespace
