#pragma once
// What an animator plays: a state graph (AnimatorController) and the clips its states use, the
// latter possibly replaced through an override table (AnimatorOverrideController). Each instance
// has its own id, so caches keyed by controller see an override table as a new controller.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AnimationClip;
class AnimatorController;

// The id of a parameter or state name (32-bit FNV-1a): stable across runs and builds.
std::int32_t AnimatorNameHash(std::string_view name);

class RuntimeAnimatorController : public Asset {
public:
    RuntimeAnimatorController();
    std::int32_t GetInstanceID() const { return instanceId_; }

    // The graph the states and parameters come from; none for an override table without a base.
    virtual const AnimatorController* graph() const = 0;
    // The clip that plays in place of `original` (one of the graph's clips).
    virtual std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const = 0;
    // Every clip that plays, in the graph's order, each once.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
    // Length of the first of animationClips() named exactly `name`; 0 when none is.
    float GetClipLength(std::string_view name) const;

private:
    std::int32_t instanceId_;
};

}  // namespace engine
