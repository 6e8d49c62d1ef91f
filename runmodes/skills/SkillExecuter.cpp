/*
 * Starts, steps and ends item activations, all kept in one list. Activating an item appends an
 * entry holding the groups that match the action; Update steps the entries, and an entry whose
 * groups are all Done is taken off the list and passed to Cleanup. Skills and end hooks can call
 * back into the executer at almost any point, so the code here holds shared pointers while it
 * steps and empties the list before it tears entries down.
 */
#include "runmodes/skills/SkillExecuter.h"

#include <algorithm>
#include <string>

#include "core/logging/Log.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/GameSkill.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Varnel::Skills {

using S = BaseSkill::UPDATE_STATUS;

void SkillExecuterBase::Awake() { itemAssetActivations.reserve(2); }

void SkillExecuter::Awake() {
    SkillExecuterBase::Awake();
    engine::Transform* root = transform() ? transform()->root() : nullptr;
    engine::Log::Info("技能执行器  " + (root ? root->gameObject()->name() : std::string("null")) + " (Transform)");
}

void SkillExecuterBase::Update() {
    // Going backward, an erase at i shifts only entries already stepped, and items that a skill
    // appends wait for the next frame. With three entries, removing index 1 moves the old index 2
    // down to 1 and the loop goes on with 0.
    for (std::size_t i = itemAssetActivations.size(); i-- > 0;) {
        // A skill may have killed everything (or started items) meanwhile.
        if (i >= itemAssetActivations.size()) continue;
        ProcessItemActivations(i);
    }
}

void SkillExecuterBase::OnDestroy() {
    if (itemAssetActivations.empty()) return;
    if (!Brivo::RunContext::Current().Host().Quitting()) Log::WriteError("Ongoing ItemAssetActivations " + std::to_string(itemAssetActivations.size()));
    // The list is emptied before the first end hook runs, so a hook that looks up or kills
    // activations finds none of these and cannot end them a second time.
    auto remaining = std::move(itemAssetActivations);
    itemAssetActivations.clear();
    for (std::size_t i = remaining.size(); i-- > 0;) Cleanup(*remaining[i]);
}

std::shared_ptr<ItemAssetActivations> SkillExecuterBase::ActivateNewItemAssetSkills(
    std::shared_ptr<const Brivo::ItemAsset> itemAsset, Brivo::Enums::ITEMACTION action,
    SkillActivationBase* sharedSkillActivationData, std::optional<ItemAssetActivations::SkillEnableSet> skillsEnabled,
    SkillData skillDataProvided) {
    if (!itemAsset) return nullptr;
    auto activations = std::make_shared<ItemAssetActivations>(itemAsset, this, skillsEnabled);
    itemAssetActivations.push_back(activations);
    activations->sharedSkillData = sharedSkillActivationData;
    activations->skillDataProvided = skillDataProvided;
    // Group indexes are stored in one byte, so groups from index 256 on are not considered.
    for (std::size_t g = 0; g < itemAsset->SkillGroups.size() && g <= 255; ++g)
        if (itemAsset->SkillGroups[g].Action == action)
            activations->AddSkillGroupExecution(static_cast<std::uint8_t>(g), 0, nullptr);
    return activations;
}

ItemAssetActivations* SkillExecuterBase::FindItemAssetActivations(Brivo::Enums::GLOBALTYPE globalType) const {
    for (const auto& a : itemAssetActivations)
        if (a->itemAsset && a->itemAsset->globalType == globalType) return a.get();
    return nullptr;
}

void SkillExecuterBase::KillAllSkills() {
    auto all = std::move(itemAssetActivations);
    itemAssetActivations.clear();
    for (const auto& item : all) {
        for (const auto& g : item->skillGroupActivations) {
            if (g->status >= S::Done) continue;
            for (std::uint8_t i = 0; i < g->SkillCount(); ++i) {
                if (!g->IsFullyEnded(i)) g->EndForGood(i);
            }
            // Dropped first, so ExecutionEnded finds no routines to report as killed. Each skill
            // carries BitCleanup by now, so it calls no hook twice either.
            g->DropCoroutines();
            g->ExecutionEnded();
        }
        Cleanup(*item);
    }
}

bool SkillExecuterBase::ProcessItemActivations(std::size_t index) {
    // This copy keeps the item alive if one of its own skills calls KillAllSkills during the step.
    const std::shared_ptr<ItemAssetActivations> item = itemAssetActivations[index];
    // Groups added during this pass lie beyond the count and are first stepped next frame; the
    // second loop condition covers a list that Cleanup emptied meanwhile.
    const std::size_t groups = item->skillGroupActivations.size();
    bool allEnded = true;
    for (std::size_t k = 0; k < groups && k < item->skillGroupActivations.size(); ++k) {
        const std::shared_ptr<SkillGroupActivation> g = item->skillGroupActivations[k];
        if (g->status >= S::Done) continue;
        S r = item->Process(*g);
        if (r >= S::Done) {
            // A skill may return Done right after queueing a blocking routine. The group is then
            // kept at YieldFrame, and its end hooks wait until the routine is over.
            if (g->BlockingRoutineRuns()) {
                r = S::YieldFrame;
            } else {
                g->ExecutionEnded();
            }
        }
        g->status = r;
        // Set even when the group ended just now, so removal needs a later pass that finds each
        // group already Done. A group added by this step is therefore seen before the item can go.
        allEnded = false;
    }
    if (!allEnded) return false;
    const auto at = std::find(itemAssetActivations.begin(), itemAssetActivations.end(), item);
    if (at == itemAssetActivations.end()) return false;  // killed meanwhile
    itemAssetActivations.erase(at);
    Cleanup(*item);
    return true;
}

void SkillExecuterBase::Cleanup(ItemAssetActivations& activations) {
    for (const auto& g : activations.skillGroupActivations) {
        // Skills closed in the normal way carry both internal bits and are skipped; one that does
        // not is ended here and reported.
        for (std::uint8_t i = 0; i < g->SkillCount(); ++i) {
            if (g->IsFullyEnded(i)) continue;
            g->EndForGood(i);
            if (!Brivo::RunContext::Current().Host().Quitting()) Log::WriteError("Cleanup not done " + activations.GetDebugString(*g, i));
        }
    }
    activations.skillGroupActivations.clear();
    activations.status = S::Done;
}

bool SkillExecuterBase::IsFirstSkillGroupRunning(Brivo::Enums::GLOBALTYPE globalType) const {
    const ItemAssetActivations* found = FindItemAssetActivations(globalType);
    return found && !found->skillGroupActivations.empty() && found->skillGroupActivations.front()->status < S::Done;
}

void SkillExecuterBase::RestartFirstSkill(Brivo::Enums::GLOBALTYPE globalType) {
    const ItemAssetActivations* found = FindItemAssetActivations(globalType);
    if (!found || !found->itemAsset || found->itemAsset->SkillGroups.empty()) return;
    const auto& skills = found->itemAsset->SkillGroups.front().Skills;
    if (skills.empty()) return;
    // Elapsed lives in the skill object of the item asset, not in the activation. A value of 7.5
    // goes back to 0, while a negative one is left alone.
    if (auto* timed = dynamic_cast<GameSkill*>(skills.front().get()); timed && timed->Elapsed >= 0.0f) timed->Elapsed = 0.0f;
}

void SkillExecuterBase::ActivateNewItemAssetSkills(std::shared_ptr<Brivo::ItemAsset> itemAsset) {
    ActivateNewItemAssetSkills(std::move(itemAsset), Brivo::Enums::ITEMACTION::OnActivate, nullptr, std::nullopt, SkillData::None);
}

}  // namespace Varnel::Skills
