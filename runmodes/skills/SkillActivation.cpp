/*
 * Answers a record's questions by following its back pointer to the group, and from there to the
 * item, the skill or the state. A record without a group answers null, false or 0, and setting its
 * state does nothing.
 */
#include "runmodes/skills/SkillActivation.h"

#include "runmodes/skills/ItemAssetActivations.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

const Brivo::ItemAsset* SkillActivationBase::MyItemAsset() const {
    return skillGroupActivation && skillGroupActivation->itemAssetActivations
               ? skillGroupActivation->itemAssetActivations->itemAsset.get()
               : nullptr;
}

BaseSkill* SkillActivationBase::MySkill() const {
    return skillGroupActivation ? skillGroupActivation->GetSkill(skillIndex) : nullptr;
}

// Done and cleanup are separate bits of one field, tested apart here and in CleanupDone;
// skillIndex must be a valid slot of the group.
bool SkillActivationBase::ExecutionEnded() const {
    return skillGroupActivation &&
           (skillGroupActivation->skillExecutionDatas[skillIndex].skillActivationEnded & SkillGroupActivationBase::BitDone) != 0;
}

bool SkillActivationBase::CleanupDone() const {
    return skillGroupActivation &&
           (skillGroupActivation->skillExecutionDatas[skillIndex].skillActivationEnded & SkillGroupActivationBase::BitCleanup) != 0;
}

std::uint8_t SkillActivationBase::State() const { return skillGroupActivation ? skillGroupActivation->GetState(skillIndex) : 0; }

void SkillActivationBase::State(std::uint8_t value) {
    if (skillGroupActivation) skillGroupActivation->SetState(skillIndex, value);
}

}  // namespace Varnel::Skills
