#include "level/LevelManager.h"

#include "app/root/Main.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"

namespace Brivo {

void LevelManager::Awake() {
    instance = this;
    if (!energyController) energyController = gameObject()->GetComponent<EnergyController>();
    engine::Routine initialize = Initialize();
    initializeRoutine = engine::StartRoutine(this, std::move(initialize));
}

void LevelManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

engine::Routine LevelManager::Initialize() {
    if (Main* root = Main::instance.Get()) root->SetGameState(Enums::GAMESTATE::Game);
    // Stays up for a frame, as the run's set-up does, so that a menu load can still stop it.
    co_await nullptr;
    initializeRoutine.Reset();
}

}  // namespace Brivo
