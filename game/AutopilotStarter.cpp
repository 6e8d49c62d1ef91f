/*
 * Watches the current level at the end of each frame and starts its character's autopilot once the
 * level reports itself initialised.
 */
#include "game/AutopilotStarter.h"

#include "engine/core/Log.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

AutopilotStarter::AutopilotStarter() {
    handler_ = engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [this] { Observe(); });
}

// The handler captures this, so it must not outlive the object.
AutopilotStarter::~AutopilotStarter() { engine::Loop::RemovePhaseHandler(handler_); }

bool AutopilotStarter::Observe() {
    LevelManager* level = LevelManager::Instance();
    if (!level || level == started_.Get() || !level->InitializeDone()) return false;
    MainCharacterController* character = level->MainCharacterController.Get();
    if (!character) return false;
    // Recorded only once a character exists; until then the next frame tries again.
    started_ = level;
    character->StartAutopilot();
    engine::Log::Info("brivo: the autopilot plays the run");
    return true;
}

}  // namespace Brivo
