/*
 * Watches the level at the end of each frame and turns every run into one summary line, plus one
 * trace row per sampled frame when a trace path was given. Observe opens a run once a level is
 * initialized and has a character, samples it, and closes it when the level goes or reports its
 * end. End writes the line from the figures of the last sample. Finish closes a run still open, so
 * it has to come before the summary is read.
 */
#include "game/RunRecorder.h"

#include <cstdio>

#include "app/root/Main.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

using Enums::RUNTIMESTAT;
using MOVEMENTSTATE = BaseMovementController::MOVEMENTSTATE;
using CharacterState = MainCharacterController::CharacterState;

// Fixed names, so a row formats without building a text.
const char* StateName(MOVEMENTSTATE state) {
    // No default case: a value outside the list falls through to the "?" below.
    switch (state) {
        case MOVEMENTSTATE::Running: return "Running";
        case MOVEMENTSTATE::Jumping: return "Jumping";
        case MOVEMENTSTATE::Dropping: return "Dropping";
        case MOVEMENTSTATE::Sliding: return "Sliding";
        case MOVEMENTSTATE::QuickLanding: return "QuickLanding";
        case MOVEMENTSTATE::Rolling: return "Rolling";
        case MOVEMENTSTATE::FreeFalling: return "FreeFalling";
        case MOVEMENTSTATE::ClimbingRamp: return "ClimbingRamp";
        case MOVEMENTSTATE::Dead: return "Dead";
    }
    return "?";
}

const RuntimeStatisticsData* RunStats() {
    const Main* root = Main::instance.Get();
    return root ? root->runtimeStatisticsDataValues : nullptr;
}

MainCharacterController* CharacterOf(const LevelManager& level) { return level.MainCharacterController.Get(); }

}  // namespace

RunRecorder::RunRecorder(const std::string& tracePath) {
    if (!tracePath.empty()) trace_.emplace(tracePath);
    // The handler captures this, so the recorder must stay at its address until the destructor
    // removes it.
    handler_ = engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [this] { Observe(); });
}

RunRecorder::~RunRecorder() { engine::Loop::RemovePhaseHandler(handler_); }

void RunRecorder::Observe() {
    LevelManager* level = LevelManager::Instance();
    if (!on_) {
        // One run per level: a level whose run ended does not start another.
        if (!level || level == endedLevel_.Get() || !level->InitializeDone() || !CharacterOf(*level)) return;
        // The opening frame goes on to be sampled below, so a run of one frame has equal first and
        // last frames.
        on_ = true;
        level_ = level;
        died_ = false;
        deathCause_.clear();
        distance_ = 0;
        coins_ = 0;
        firstFrame_ = engine::Time::frameCount();
    }
    // The level went (back to the menu) or reported the end of its run.
    if (!level || level != level_.Get()) {
        // No sample is taken here, as the level may be gone; the line keeps the figures of the
        // frame before. A new level found in this frame starts its run in the next one.
        End("quit to the menu");
        return;
    }
    Sample(*level);
    // Checked after the sample, so the closing frame's figures are in the line.
    if (level->StuntCoinsPaid()) End("quit to the menu");
}

void RunRecorder::Sample(LevelManager& level) {
    lastFrame_ = engine::Time::frameCount();
    MainCharacterController* character = CharacterOf(level);
    const BaseMovementController* mode = character ? character->ActiveController.Get() : nullptr;
    const RuntimeStatisticsData* stats = RunStats();
    distance_ = level.CurrentRunScore();
    // The run's own count of coins picked up (the rewards fold amounts into the statistics later).
    coins_ = level.currentLevelGetCoinNum;

    // died_ still holds the previous sample's value, so the cause is built once per death and not
    // in every frame the character lies dead.
    const bool dead = character && character->State() == CharacterState::Dead;
    if (dead && !died_) {
        // Read in the frame of the death: the run's end report rewrites the obstacle's name.
        const bool hole = level.reasonOfDeath == LevelManager::ReasonOfDeath_Hole;
        // The hole is tested first, whatever the movement state. A collision with a reasonOfDeath
        // of "Crate" in frame 812 gives "collision with Crate in frame 812".
        if (hole || (mode && mode->MovementState == MOVEMENTSTATE::FreeFalling))
            deathCause_ = "drop";
        else if (mode && mode->MovementState == MOVEMENTSTATE::Dead)
            deathCause_ = level.reasonOfDeath.empty() ? "collision" : "collision with " + level.reasonOfDeath;
        else
            deathCause_ = "out of energy";
        deathCause_ += " in frame " + std::to_string(lastFrame_);
    }
    // A revive brings the character back: the run goes on.
    died_ = dead;
    // A mission won holds the character.
    won_ = character && character->State() == CharacterState::Paused;

    // The figures above are kept for the summary even without a trace; a row leaves its defaults
    // where the character, controller or statistics are missing.
    if (!trace_) return;
    RunTrace::Row row;
    row.frame = lastFrame_;
    if (character) {
        const glm::vec3 p = character->transform()->position();
        row.x = p.x;
        row.y = p.y;
        row.z = p.z;
        // Track left in front of the character: a last block at z 120 and a character at z 95 give
        // 25.
        row.ahead = level.LastActiveBlockPosZ() - p.z;
        row.site = level.CurrentSite();
        row.speed = character->GetMovementSpeed();
    }
    if (mode) {
        row.lane = static_cast<int>(mode->CurrentLane);
        row.state = StateName(mode->MovementState);
    }
    if (stats) {
        row.step = stats->GetValue(RUNTIMESTAT::SpeedIncreaseCount);
        row.life = stats->GetFloatValue(RUNTIMESTAT::CountLifeRemain);
    }
    row.coins = coins_;
    if (const EnergyController* energy = level.energyController.Get())
        row.power = energy->GetRuntimeEnergy(EnergyType::Power).curValueInt;
    trace_->Add(row);
}

void RunRecorder::End(const char* quit) {
    // Makes a second call harmless, as when Finish follows a run that has already ended.
    if (!on_) return;
    on_ = false;
    // Remembered before level_ is reset, so that Observe does not open a second run on the same
    // level.
    endedLevel_ = level_;
    level_.Reset();
    char line[256];
    // A death outranks a reached goal, and both outrank the quit text passed in. The temporary
    // string behind c_str() lives until the call returns.
    std::snprintf(line, sizeof line, "brivo: run ended by %s after %d m with %d coins (run frames %lld to %lld)\n",
                  died_ ? ("death: " + deathCause_).c_str() : won_ ? "the mission's goal reached" : quit, distance_, coins_, static_cast<long long>(firstFrame_),
                  static_cast<long long>(lastFrame_));
    summary_ += line;
    died_ = false;
    won_ = false;
}

void RunRecorder::Finish() {
    End("quit: the game stopped during the run");
}

// Empty when there is no trace to write, which the caller reads as no error.
std::string RunRecorder::WriteTrace() { return trace_ ? trace_->Write() : std::string(); }

}  // namespace Brivo
