/*
 * Keeps the state bytes and records of one group run and steps the routines its skills queue.
 * Execute runs a skill and FinishSkill closes it, at once or, for a data provider, only as far as
 * BitDone; ExecutionEnded then closes what is left. BitCleanup tells the later closing paths that
 * a hook has already been called. Skills reach the results of earlier ones by looking backward
 * from their own index.
 */
#include "runmodes/skills/SkillGroupActivation.h"

#include <exception>
#include <string>

#include "core/logging/Log.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/ItemAssetActivations.h"
#include "runmodes/skills/SkillGroup.h"

namespace Varnel::Skills {

using S = BaseSkill::UPDATE_STATUS;

void SkillGroupActivationBase::AddCoroutine(SkillRoutine routine, bool blocking, std::uint8_t skillIndexOfRoutine) {
    static_cast<void>(skillIndexOfRoutine);
    // While a blocking routine is queued nothing can be added after it, so a blocking routine is
    // always the last in the list, which AllCoroutinesDone relies on. A refused routine is
    // destroyed on return without having run any of its body.
    if (lastCoroutineBlocking == 1) {
        Log::WriteError(std::string(blocking ? "multiple blocking coroutines. itemAsset "
                                             : "Cannot start coroutine while there is one blocking ") +
                        itemAssetActivations->GetDebugString(*this));
        return;
    }
    lastCoroutineBlocking = blocking ? 1 : 0;
    if (!coroutines) {
        coroutines.emplace();
        coroutines->reserve(3);
    }
    coroutines->push_back(std::move(routine));
}

namespace {

// Steps one routine; false once it has ended. A failing step is reported and ends it.
bool Step(SkillRoutine& routine, const SkillGroupActivationBase& group) {
    if (routine.MoveNext()) return true;
    if (!routine.failure().empty())
        Log::WriteError("Skill routine " + routine.text() + " failed: " + routine.failure() + " " +
                        group.itemAssetActivations->GetDebugString(group));
    return false;
}

}  // namespace

// The newest routine is stepped first because lastCoroutineBlocking describes that one alone. If
// it ends, the result is true even when older ones go on. With three routines and a blocking
// newest still running, older is 2, indexes 1 and 0 are stepped too, and the result is false.
bool SkillGroupActivationBase::AllCoroutinesDone() {
    if (!coroutines || coroutines->empty()) return true;
    std::vector<SkillRoutine>& list = *coroutines;
    bool result;
    std::size_t older;
    if (!Step(list.back(), *this)) {
        list.pop_back();
        lastCoroutineBlocking = 0;
        result = true;
        older = list.size();
    } else {
        result = lastCoroutineBlocking != 1;
        older = list.size() - 1;
    }
    for (std::size_t i = older; i-- > 0;)
        if (!Step(list[i], *this)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return result;
}

void SkillGroupActivationBase::ExecutionEnded() {
    if (coroutines) {
        for (const SkillRoutine& r : *coroutines)
            Log::WriteError("Killing coroutine " + r.text() + " " + itemAssetActivations->GetDebugString(*this));
        DropCoroutines();
    }
    for (std::uint8_t i = 0; i < SkillCount(); ++i) {
        if (skillExecutionDatas[i].skillActivationEnded & BitCleanup) continue;
        // Set before the call, so a hook that leads back here does not run again. Data providers
        // get their postponed hook in this loop.
        skillExecutionDatas[i].skillActivationEnded |= BitCleanup;
        CallEndHook(i);
    }
}

// The nearest earlier skill wins, and its record alone must offer every requested flag; two
// records are not combined. With index 3 and maxDepth 2, skills 2 and 1 are looked at but not 0.
// The item's shared record is the fallback. The caller does not own the result.
SkillActivationBase* SkillGroupActivationBase::FindSkillActivation(SkillData flags, std::uint8_t index, bool printError,
                                                                   std::uint8_t maxDepth) {
    std::uint8_t looked = 0;
    for (std::int32_t i = static_cast<std::int32_t>(index) - 1; i >= 0 && looked < maxDepth; --i, ++looked) {
        const SkillExecutionData& d = skillExecutionDatas[static_cast<std::size_t>(i)];
        const BaseSkill* skill = GetSkill(static_cast<std::uint8_t>(i));
        if (d.skillActivation && skill && HasAll(skill->SkillDataProvided(), flags)) return d.skillActivation.get();
    }
    if (HasAll(itemAssetActivations->skillDataProvided, flags)) return itemAssetActivations->sharedSkillData;
    if (printError)
        Log::WriteError(itemAssetActivations->GetDebugString(*this, index) + " no data found for " + Brivo::Enums::ToString(flags));
    return nullptr;
}

// Bit 0 stands for the skill directly before index, bit 1 for the one before that. For index 3 and
// maxDepth 2, conditional bits on skills 2 and 1 give 3. The limit of 31 keeps the shift out of
// the sign bit.
std::int32_t SkillGroupActivationBase::GetConditionals(std::uint8_t index, std::uint8_t maxDepth) const {
    std::int32_t result = 0;
    for (std::uint8_t d = 0; d < maxDepth && d < index && d < 31; ++d)
        if (skillExecutionDatas[static_cast<std::size_t>(index - 1 - d)].skillActivationEnded & BitConditional) result |= 1 << d;
    return result;
}

std::uint8_t SkillGroupActivationBase::GetState(std::uint8_t index) const {
    return skillExecutionDatas[index].skillActivationEnded & MaskProjectSpecific;
}

void SkillGroupActivationBase::SetState(std::uint8_t index, std::uint8_t value) {
    std::uint8_t& b = skillExecutionDatas[index].skillActivationEnded;
    // Only the low four bits are replaced, so a skill cannot disturb the executer's bits: byte
    // 0xC3 with value 0x15 becomes 0xC5.
    b = static_cast<std::uint8_t>((b & MaskInternalAll) | (value & MaskProjectSpecific));
}

SkillGroupActivation* SkillGroupActivationBase::CallerSkillGroup() const {
    if (callerGroupActivationId == 0) return nullptr;
    const auto& list = itemAssetActivations->skillGroupActivations;
    // Ids count from 1, with 0 meaning no caller, so id 1 is list entry 0. The range check matters
    // because Cleanup empties the list.
    const std::size_t at = callerGroupActivationId - 1u;
    return at < list.size() ? list[at].get() : nullptr;
}

const SkillGroup& SkillGroupActivationBase::GetSkillGroup() const {
    return itemAssetActivations->itemAsset->SkillGroups.at(groupIndex);
}

BaseSkill* SkillGroupActivationBase::GetSkill(std::uint8_t index) const {
    const auto& skills = GetSkillGroup().Skills;
    return index < skills.size() ? skills[index].get() : nullptr;
}

void SkillGroupActivationBase::FinishSkill(std::uint8_t i) {
    BaseSkill* skill = GetSkill(i);
    if (skill && skill->SkillDataProvided() != SkillData::None) {
        // Without BitCleanup the record stays in use for later skills through FindSkillActivation,
        // and the hook is left to ExecutionEnded.
        skillExecutionDatas[i].skillActivationEnded |= BitDone;
        return;
    }
    MarkFullyEnded(i);
    CallEndHook(i);
}

void SkillGroupActivationBase::CallEndHook(std::uint8_t i) {
    BaseSkill* skill = GetSkill(i);
    if (!skill) return;
    try {
        skill->SkillExecutionEnded(*this, i);
    } catch (const std::exception& e) {
        // The exception stops here so that loops closing several skills still reach the rest.
        Log::WriteError("Skill end failed: " + std::string(e.what()) + " " + itemAssetActivations->GetDebugString(*this, i));
    }
}

S SkillGroupActivationBase::Execute(std::uint8_t i) {
    BaseSkill* skill = GetSkill(i);
    if (!skill) return S::Done;
    try {
        // The downcast requires this object to really be a SkillGroupActivation, not a bare base
        // object.
        return skill->DoExecution(static_cast<SkillGroupActivation&>(*this), i);
    } catch (const std::exception& e) {
        // A broken skill must not stop its group: it counts as done and the others go on.
        Log::WriteError("Skill failed: " + std::string(e.what()) + " " + itemAssetActivations->GetDebugString(*this, i));
        return S::Done;
    }
}

}  // namespace Varnel::Skills
