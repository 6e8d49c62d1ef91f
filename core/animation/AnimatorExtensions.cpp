/*
 * Reads an animator's parameters once per runtime controller and answers resets and membership
 * tests from that cached record. The cache is two parallel lists, controller instance ids and
 * records, which Entry fills and ClearLists empties together. The reset and contains methods reach
 * their record through Entry and hold it by shared_ptr while they use it. The two length queries
 * bypass the cache and ask the controller or the animator directly.
 */
#include "core/animation/AnimatorExtensions.h"

#include <algorithm>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace Brivo {
namespace {

constexpr std::size_t kInitialCapacity = 20;

template <class T>
bool HasId(const std::vector<AnimatorExtensions::ParamInfo<T>>& list, std::int32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& p) { return p.id == id; });
}

// Splits the parameters by type in two passes: the first counts them so that each list is reserved
// at its exact size, the second copies hash and default value. Triggers have no default, so only
// their hash is kept. The result is a snapshot: later changes to the parameters do not show until
// the cache is cleared.
std::shared_ptr<const AnimatorExtensions::AnimatorData> Build(const engine::Animator& animator) {
    using Type = engine::AnimatorControllerParameterType;
    const auto& parameters = animator.parameters();
    std::size_t ints = 0, floats = 0, bools = 0, triggers = 0;
    for (const engine::AnimatorControllerParameter& p : parameters) {
        switch (p.type) {
            case Type::Float: ++floats; break;
            case Type::Int: ++ints; break;
            case Type::Bool: ++bools; break;
            case Type::Trigger: ++triggers; break;
        }
    }
    auto data = std::make_shared<AnimatorExtensions::AnimatorData>();
    data->intParams.reserve(ints);
    data->floatParams.reserve(floats);
    data->boolParams.reserve(bools);
    data->triggers.reserve(triggers);
    for (const engine::AnimatorControllerParameter& p : parameters) {
        switch (p.type) {
            case Type::Float: data->floatParams.push_back({p.nameHash, p.defaultFloat}); break;
            case Type::Int: data->intParams.push_back({p.nameHash, p.defaultInt}); break;
            case Type::Bool: data->boolParams.push_back({p.nameHash, p.defaultBool}); break;
            case Type::Trigger: data->triggers.push_back(p.nameHash); break;
        }
    }
    return data;
}

}  // namespace

// Index i here belongs to index i in Datas(), so the two lists must grow and shrink together.
std::vector<std::int32_t>& AnimatorExtensions::Keys() {
    static std::vector<std::int32_t> keys = [] {
        std::vector<std::int32_t> v;
        v.reserve(kInitialCapacity);
        return v;
    }();
    return keys;
}

std::vector<std::shared_ptr<const AnimatorExtensions::AnimatorData>>& AnimatorExtensions::Datas() {
    static std::vector<std::shared_ptr<const AnimatorData>> datas = [] {
        std::vector<std::shared_ptr<const AnimatorData>> v;
        v.reserve(kInitialCapacity);
        return v;
    }();
    return datas;
}

// Never returns null: a null animator gets the shared empty record, so callers dereference without
// a check. With ids {41, 57} cached, an animator whose controller is 57 gets datas[1], and
// animators sharing that controller share the record.
std::shared_ptr<const AnimatorExtensions::AnimatorData> AnimatorExtensions::Entry(const engine::Animator* animator) {
    static const auto kNone = std::make_shared<const AnimatorData>();
    if (!animator) return kNone;
    const auto& controller = animator->runtimeAnimatorController();
    std::int32_t key = 0;
    if (controller) {
        key = controller->GetInstanceID();
    } else {
        // Logged on every such call, since this runs before the lookup; the empty record is then
        // cached under key 0.
        Varnel::Log::WriteError("No RuntimeAnimatorController " + Varnel::Tools::getFullPath(animator->transform()));
    }
    auto& keys = Keys();
    auto& datas = Datas();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return datas[i];
    // Tested before the insert and with >, so the lists can reach kMaxCached + 1 entries; the next
    // new controller then drops them all instead of evicting one.
    if (keys.size() > kMaxCached) ClearLists();
    std::shared_ptr<const AnimatorData> data = controller ? Build(*animator) : kNone;
    keys.push_back(key);
    datas.push_back(data);
    return data;
}

const AnimatorExtensions::AnimatorData& AnimatorExtensions::GetAnimatorData(const engine::Animator* animator) {
    // The entry stays owned by the cache (or by the static empty record) until the cache is cleared.
    return *Entry(animator);
}

void AnimatorExtensions::ResetAllTriggers(engine::Animator* animator) {
    if (!animator) return;
    const std::shared_ptr<const AnimatorData> data = Entry(animator);
    for (std::int32_t id : data->triggers) animator->ResetTrigger(id);
}

void AnimatorExtensions::ResetAllParameters(engine::Animator* animator) {
    if (!animator) return;
    // Holding the shared_ptr keeps the record alive through the loops even if the cache is cleared
    // meanwhile.
    const std::shared_ptr<const AnimatorData> data = Entry(animator);
    for (const auto& p : data->intParams) animator->SetInteger(p.id, p.defaultValue);
    for (const auto& p : data->floatParams) animator->SetFloat(p.id, p.defaultValue);
    for (const auto& p : data->boolParams) animator->SetBool(p.id, p.defaultValue);
    for (std::int32_t id : data->triggers) animator->ResetTrigger(id);
}

bool AnimatorExtensions::ContainsParameter(const engine::Animator* animator, const std::string& parameterName) {
    return ContainsParameter(animator, engine::Animator::StringToHash(parameterName));
}

// Compares hashes only, across the four parameter kinds.
bool AnimatorExtensions::ContainsParameter(const engine::Animator* animator, std::int32_t key) {
    if (!animator) return false;
    const std::shared_ptr<const AnimatorData> data = Entry(animator);
    return HasId(data->intParams, key) || HasId(data->floatParams, key) || HasId(data->boolParams, key) ||
           std::find(data->triggers.begin(), data->triggers.end(), key) != data->triggers.end();
}

bool AnimatorExtensions::ContainsTrigger(const engine::Animator* animator, const std::string& triggerName) {
    if (!animator) return false;
    const std::shared_ptr<const AnimatorData> data = Entry(animator);
    const std::int32_t key = engine::Animator::StringToHash(triggerName);
    return std::find(data->triggers.begin(), data->triggers.end(), key) != data->triggers.end();
}

// References obtained from GetAnimatorData to cached records dangle after this, unless a
// shared_ptr still holds the record.
void AnimatorExtensions::ClearLists() {
    Keys().clear();
    Datas().clear();
}

// Gives 0 without an animator or a controller, and logs nothing in either case.
float AnimatorExtensions::GetAnimationClipLength(const engine::Animator* animator, const std::string& clipName) {
    if (!animator) return 0.0f;
    const auto& controller = animator->runtimeAnimatorController();
    return controller ? controller->GetClipLength(clipName) : 0.0f;
}

float AnimatorExtensions::GetCurrentAnimatorStateLength(const engine::Animator* animator, int layer) {
    return animator ? animator->GetCurrentAnimatorStateInfo(layer).length : 0.0f;
}

}  // namespace Brivo
