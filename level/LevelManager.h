#pragma once
// The run's level orchestrator, as far as touch gestures reach it: the player facade of the run.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

class LevelManager : public engine::Component {
public:
    // None outside a run.
    static inline engine::Ref<LevelManager> instance;

    // None until the character is taken over for the run.
    engine::Ref<Brivo::MainCharacterController> MainCharacterController;

    void Awake() override { instance = this; }
};

}  // namespace Brivo
