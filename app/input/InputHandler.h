#pragma once
// The game's input handler; every other part reaches it through `instance`.
#include "app/input/InputHandlerBase.h"
#include "engine/core/Ref.h"

namespace Brivo {

class InputHandler : public Varnel::Input::InputHandlerBase {
public:
    static inline engine::Ref<InputHandler> instance;

    void Awake() override {
        instance = this;
        InputHandlerBase::Awake();
    }
};

}  // namespace Brivo
