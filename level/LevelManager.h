#pragma once
// The run's level orchestrator (the "Level" scene's singleton), as far as touch gestures, the
// loading screen's report and the scene flow reach it: the player facade of the run, its
// initialisation routine (which puts the app into the game state Game) with the handle a menu load
// stops it by, and the run's energy controller. The run itself comes with the level's own steps.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "level/EnergyController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

class LevelManager : public engine::Component {
public:
    // None outside a run.
    static inline engine::Ref<LevelManager> instance;

    // None until the character is taken over for the run.
    engine::Ref<Brivo::MainCharacterController> MainCharacterController;
    engine::Ref<EnergyController> energyController;
    // The running Initialize; empty once it ended or a menu load stopped it.
    engine::RoutineHandle initializeRoutine;
    bool runEnded = false;
    // Pick-ups of this run (not amounts), raised by the player data and shown by the HUD.
    std::int32_t currentLevelGetCoinNum = 0;
    std::int32_t currentLevelGetSkinFragmentNum = 0;

    void Awake() override;
    void OnDestroy() override;

    // Sets the game state Game and takes the run's set-up values of the application root.
    engine::Routine Initialize();
    // Closes the running run.
    virtual void RunEnded() { runEnded = true; }
};

}  // namespace Brivo
