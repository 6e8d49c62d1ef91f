#include "runmodes/skills/ModifyStatSkill.h"

#include <string>

#include "core/logging/Log.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/ItemAssetActivations.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

BaseSkill::UPDATE_STATUS ModifyStatSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t) {
    const ItemAssetActivations* activations = groupActivation.itemAssetActivations;
    if (!activations || !activations->itemAsset) return UPDATE_STATUS::Done;
    switch (action) {
        case Action::Increment:
        case Action::Set:
        case Action::Multiply: break;
        case Action::Divide:
            // A zero divisor would leave an infinite stat in the asset for the rest of the session.
            if (value != 0.0f) break;
            Log::WriteError("ModifyStatSkill divides by 0 " + SkillName());
            return UPDATE_STATUS::Done;
        default:
            Log::WriteError("Unhandled case " + std::to_string(static_cast<std::int32_t>(action)) + " " +
                            Brivo::Enums::ToString(action));
            return UPDATE_STATUS::Done;
    }
    // Activations see their item as read-only; this skill alone writes the run-time addend of the
    // shared asset, which the registry holds as a plain (non-const) object.
    auto& item = const_cast<Brivo::ItemAsset&>(*activations->itemAsset);
    for (Brivo::ItemAssetBase::ItemStat& stat : item.stats) {
        if (stat.statType != statType) continue;
        float& flat = stat.value.runtimeValueFlat;
        if (action == Action::Increment) flat += value;
        else if (action == Action::Set) flat = value;
        else if (action == Action::Multiply) flat *= value;
        else flat /= value;
    }
    return UPDATE_STATUS::Done;
}

}  // namespace Varnel::Skills
