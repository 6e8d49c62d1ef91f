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

#include "engine/loop/Loop.h"
#include "game/RunTrace.h"

namespace Brivo {

class RunRecorder {
public:
    enum class Ending : std::uint8_t { NotStarted, StillOn, Death, Quit };

    // `tracePath` empty: no trace.
    explicit RunRecorder(const std::string& tracePath);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // One frame's look at the run (what the end-of-frame handler runs).
    void Observe();

    Ending ending() const { return ending_; }
    // The summary line, newline included; empty when no run started.
    std::string Summary() const;
    // Writes the trace; empty when there is none or it was written, else the reason.
    std::string WriteTrace();

private:
    void Sample(std::int64_t frame);
    void End(Ending how);

    engine::Loop::HandlerId handler_ = 0;
    std::optional<RunTrace> trace_;
    Ending ending_ = Ending::NotStarted;
    bool on_ = false;
    std::string deathCause_;  // collision, drop, ... when the character died
    bool died_ = false;
    float startZ_ = 0;
    float distance_ = 0;
    int coins_ = 0;
    std::int64_t firstFrame_ = 0, lastFrame_ = 0;
};

}  // namespace Brivo
