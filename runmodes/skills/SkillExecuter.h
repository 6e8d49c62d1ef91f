#pragma once
// The power-up skill runner, as far as the application root needs it: the scheduler of resumable
// routines its skills run on, which the root assigns when it is created. Skills come with the
// run modes.
#include <memory>

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace Varnel::Skills {

class SkillExecuter : public engine::Component {
public:
    engine::RoutineScheduler* routineScheduler = nullptr;

    void UseScheduler(engine::RoutineScheduler& scheduler) { routineScheduler = &scheduler; }
    // A scheduler of its own: stopping every routine of the shared one leaves these running.
    void UseOwnScheduler() {
        ownScheduler_ = std::make_unique<engine::RoutineScheduler>();
        routineScheduler = ownScheduler_.get();
    }

    // Ends every running skill activation at once.
    virtual void KillAllSkills() {}

private:
    std::unique_ptr<engine::RoutineScheduler> ownScheduler_;
};

}  // namespace Varnel::Skills
