/*
 * Caches the parameters of each animator controller, sorted by type, so that resetting triggers
 * need not walk the animator's parameter list every time. Two parallel lists hold the cache: the
 * key at index i belongs to the data at index i, so both must grow and be cleared together.
 * Animators that share a controller share one entry.
 */
#include "scenes/AnimatorExtensions.h"

#include "app/logging/Log.h"
#include "app/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace Brivo {

// The returned reference points into the cache and dies with ClearLists, which a later miss can
// call; copy what must outlive the next lookup.
const AnimatorExtensions::AnimatorData& AnimatorExtensions::GetAnimatorData(const engine::Animator* animator) {
    static const AnimatorData kNone;
    if (!animator) return kNone;
    const auto& controller = animator->runtimeAnimatorController();
    // Animators without a controller share key 0 and an entry with no parameters. The error is
    // still written on each such call, as it comes before the lookup.
    std::int32_t key = 0;
    if (controller) {
        key = controller->GetInstanceID();
    } else {
        Varnel::Log::WriteError("No RuntimeAnimatorController " + Varnel::Tools::getFullPath(animator->transform()));
    }
    for (std::size_t i = 0; i < ListAnimatorKeys.size(); ++i)
        if (ListAnimatorKeys[i] == key) return ListAnimatorDatas[i];
    // Tested before adding, so the lists reach kMaxCached + 1 entries before a miss empties them
    // and starts again.
    if (ListAnimatorKeys.size() > kMaxCached) ClearLists();

    AnimatorData data;
    if (controller) {
        using Type = engine::AnimatorControllerParameterType;
        for (const engine::AnimatorControllerParameter& p : animator->parameters()) {
            switch (p.type) {
                case Type::Float: data.floatParams.push_back({p.nameHash, p.defaultFloat}); break;
                case Type::Int: data.intParams.push_back({p.nameHash, p.defaultInt}); break;
                case Type::Bool: data.boolParams.push_back({p.nameHash, p.defaultBool}); break;
                case Type::Trigger: data.triggers.push_back(p.nameHash); break;
            }
        }
    }
    ListAnimatorKeys.push_back(key);
    ListAnimatorDatas.push_back(std::move(data));
    return ListAnimatorDatas.back();
}

void AnimatorExtensions::ResetAllTriggers(engine::Animator* animator) {
    if (!animator) return;
    // Copied: resetting cannot touch the cache, but a caller's log callback might clear it.
    const std::vector<std::int32_t> triggers = GetAnimatorData(animator).triggers;
    for (std::int32_t id : triggers) animator->ResetTrigger(id);
}

void AnimatorExtensions::ClearLists() {
    ListAnimatorKeys.clear();
    ListAnimatorDatas.clear();
}

// Zero stands for a missing animator or controller, so callers cannot tell that from a clip of no
// length.
float AnimatorExtensions::GetAnimationClipLength(const engine::Animator* animator, const std::string& clipName) {
    if (!animator) return 0.0f;
    const auto& controller = animator->runtimeAnimatorController();
    return controller ? controller->GetClipLength(clipName) : 0.0f;
}

}  // namespace Brivo
