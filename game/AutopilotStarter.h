#pragma once
// --autopilot: once a run is handed over to the player, starts the character's autopilot, so the
// run plays itself. Once per run.
#include "engine/core/Ref.h"
#include "engine/loop/Loop.h"

namespace Brivo {

class LevelManager;

class AutopilotStarter {
public:
    AutopilotStarter();
    ~AutopilotStarter();
    AutopilotStarter(const AutopilotStarter&) = delete;
    AutopilotStarter& operator=(const AutopilotStarter&) = delete;

    // True when it started the autopilot this frame (what the end-of-frame handler runs).
    bool Observe();

private:
    engine::Loop::HandlerId handler_ = 0;
    engine::Ref<LevelManager> started_;  // the level whose run it started on
};

}  // namespace Brivo
