#pragma once
// The level manager of a run, as far as the loading screen's report needs it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

class LevelManager : public engine::Component {
public:
    static inline engine::Ref<LevelManager> instance;
    engine::Ref<Brivo::MainCharacterController> MainCharacterController;

    void Awake() override { instance = this; }
};

}  // namespace Brivo
