#pragma once
// --start-run: once the menu is up, presses its play button the way the UI does (a submit on the
// button), so the run starts through the same command as a player's press. Once.
#include "engine/loop/Loop.h"

namespace Brivo {

class RunStarter {
public:
    RunStarter();
    ~RunStarter();
    RunStarter(const RunStarter&) = delete;
    RunStarter& operator=(const RunStarter&) = delete;

    bool pressed() const { return pressed_; }

    // True when the play button could be pressed this frame (what the end-of-frame handler runs).
    bool TryPress();

private:
    engine::Loop::HandlerId handler_ = 0;
    bool pressed_ = false;
};

}  // namespace Brivo
