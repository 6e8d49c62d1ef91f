#pragma once
// Runs the skills of used items: each use is an item activation whose skill groups step once per
// frame until they end; an item activation goes the frame after its last group ended. The
// application root holds one (and a second that nothing gives work to); its activations survive
// scene loads, and the menu's run-value clearing kills them all.
#include <memory>
#include <optional>
#include <vector>

#include "core/enums/GLOBALTYPE.h"
#include "core/enums/ITEMACTION.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "runmodes/skills/ItemAssetActivations.h"

namespace Brivo {
class ItemAsset;
}  // namespace Brivo

namespace Varnel::Skills {

class SkillExecuterBase : public engine::Component {
public:
    // The root's routine scheduler, assigned by the root; the executer steps its skills' routines
    // itself and does not use it.
    engine::RoutineScheduler* routineScheduler = nullptr;
    std::vector<std::shared_ptr<ItemAssetActivations>> itemAssetActivations;

    void UseScheduler(engine::RoutineScheduler& scheduler) { routineScheduler = &scheduler; }
    // A scheduler of its own: stopping every routine of the shared one leaves these running.
    void UseOwnScheduler() {
        ownScheduler_ = std::make_unique<engine::RoutineScheduler>();
        routineScheduler = ownScheduler_.get();
    }

    void Awake() override;
    // One frame of every item activation, last to first.
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<ItemAssetActivations> ActivateNewItemAssetSkills(
        std::shared_ptr<const Brivo::ItemAsset> itemAsset, Brivo::Enums::ITEMACTION action,
        SkillActivationBase* sharedSkillActivationData, std::optional<ItemAssetActivations::SkillEnableSet> skillsEnabled,
        SkillData skillDataProvided);
    // The first in list order whose item has that global type.
    virtual ItemAssetActivations* FindItemAssetActivations(Brivo::Enums::GLOBALTYPE globalType) const;
    // Ends and removes every activation at once, each pending end hook called once.
    virtual void KillAllSkills();
    // One frame of one item activation; true when it was removed.
    bool ProcessItemActivations(std::size_t index);
    void Cleanup(ItemAssetActivations& activations);

    // Picking up a power-up: one whose first group still runs restarts its timer instead of
    // stacking; otherwise the item starts anew (OnActivate).
    virtual bool IsFirstSkillGroupRunning(Brivo::Enums::GLOBALTYPE globalType) const;
    virtual void RestartFirstSkill(Brivo::Enums::GLOBALTYPE globalType);
    virtual void ActivateNewItemAssetSkills(std::shared_ptr<Brivo::ItemAsset> itemAsset);

private:
    std::unique_ptr<engine::RoutineScheduler> ownScheduler_;
};

class SkillExecuter : public SkillExecuterBase {
public:
    void Awake() override;
    void KillAllSkills() override { SkillExecuterBase::KillAllSkills(); }
};

}  // namespace Varnel::Skills
