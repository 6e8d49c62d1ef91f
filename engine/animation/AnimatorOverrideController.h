#pragma once
// An override table over another controller: the same states and parameters, with clips replaced
// by the name of the clip they stand in for. Content form (".overrideController", JSON):
//   {"controller": "Animation/Brennic/MainCharacter.controller",
//    "overrides": {"Super_Zib_Hit": "Animation/Human/Clips/Super_Zib_Hit.anim"}}
// An override naming no clip of the base is an error in content and ignored at run time.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

class AssetLoader;

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    // (original clip, its override or none).
    using ClipPair = std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>;

    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller);

    // The controller overridden. Setting it drops every override.
    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return base_; }
    void setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

    const AnimatorController* graph() const override;
    std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const override;

    // Number of clips of the base that can be overridden.
    int overridesCount() const;
    // One pair per clip of the base, in its order (replacing the list's content).
    void GetOverrides(std::vector<ClipPair>& overrides) const;
    // Pairs whose original is not a clip of the base are ignored.
    void ApplyOverrides(const std::vector<ClipPair>& overrides);
    // By the original clip's exact name: its override (none when not overridden or not found).
    std::shared_ptr<AnimationClip> Get(std::string_view originalName) const;
    void Set(std::string_view originalName, std::shared_ptr<AnimationClip> clip);

    static std::shared_ptr<AnimatorOverrideController> FromJson(const nlohmann::json& json);
    static std::shared_ptr<const AssetLoader> Loader();

private:
    std::vector<std::shared_ptr<AnimationClip>> BaseClips() const;

    std::shared_ptr<RuntimeAnimatorController> base_;
    std::vector<ClipPair> overrides_;  // only pairs with an override
};

}  // namespace engine
