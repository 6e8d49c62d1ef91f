#pragma once
// The power-up skill runner, as far as the application root needs it: the scheduler of resumable
// routines its skills run on, which the root assigns when it is created. Skills come with the
// run modes.
#include <memory>

#include "app/enums/GLOBALTYPE.h"

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace Brivo {
class ItemAsset;
}  // namespace Brivo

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

    // A power-up picked up again while it runs restarts instead of stacking; until the skills come,
    // nothing runs and an activation starts nothing.
    virtual bool IsFirstSkillGroupRunning(Brivo::Enums::GLOBALTYPE globalType) const {
        static_cast<void>(globalType);
        return false;
    }
    // Sets the first skill's elapsed time back to 0 when it is 0 or more.
    virtual void RestartFirstSkill(Brivo::Enums::GLOBALTYPE globalType) { static_cast<void>(globalType); }
    virtual void ActivateNewItemAssetSkills(std::shared_ptr<Brivo::ItemAsset> itemAsset) { static_cast<void>(itemAsset); }

private:
    std::unique_ptr<engine::RoutineScheduler> ownScheduler_;
};

}  // namespace Varnel::Skills
