#pragma once
// The meta game's part of the first scene's loading: blackboard, localisation following the
// system language, event kit, purchase delivery listening for payments, then the four start-up
// commands (login, archive, UI, remote configuration) in one queue. `complete` runs the rest of
// the loading sequence.
#include <functional>
#include <memory>

#include "framework/command/TaskCommandQueue.h"

namespace Brivo {

class MetaStartUp {
public:
    static std::shared_ptr<MorvaneUtils::TaskCommandQueue> Run(std::function<void()> complete,
                                                                std::function<void(float)> onProcessChanged = {});
};

}  // namespace Brivo
