#pragma once
// Watches the run from the end of each frame: it starts when the level hands the character to the
// player and ends when the level reports the run's end, when the level goes away (back to the menu)
// or when the game quits. While it is on, every frame becomes a trace row (when a trace is asked
// for). At the end the summary line says how the run ended, how far it went and how many coins it
// picked up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/loop/Loop.h"
#include "game/RunTrace.h"

namespace Brivo {

class LevelManager;

class RunRecorder {
public:
    // `tracePath` empty: no trace.
    explicit RunRecorder(const std::string& tracePath);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // One frame's look at the run (what the end-of-frame handler runs).
    void Observe();
    // The game stops: a run still on ends as quit.
    void Finish();

    bool runOn() const { return on_; }
    // A line per run that ended, newline included; empty when none started.
    const std::string& Summary() const { return summary_; }
    // Writes the trace; empty when there is none or it was written, else the reason.
    std::string WriteTrace();

private:
    void Sample(LevelManager& level);
    // `quit`: how it ended when the character is not dead.
    void End(const char* quit);

    engine::Loop::HandlerId handler_ = 0;
    std::optional<RunTrace> trace_;
    bool on_ = false;
    engine::Ref<LevelManager> level_;       // the level of the run on
    engine::Ref<LevelManager> endedLevel_;  // the level of the last run that ended
    bool died_ = false;
    bool won_ = false;
    std::string deathCause_;  // drop, collision with ..., out of energy
    std::int32_t distance_ = 0;
    std::int32_t coins_ = 0;
    std::int64_t firstFrame_ = 0, lastFrame_ = 0;
    std::string summary_;
};

}  // namespace Brivo
