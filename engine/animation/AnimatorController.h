#pragma once
// A state graph authored as content (".controller", JSON):
//   {"parameters": [{"name": "OnGround", "type": "Bool", "default": true}, {"name": "Jump", "type": "Trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Run",
//      "states": [{"name": "Run", "clip": "Animation/Brennic/Clips/Super_Zib_Run_Loop.anim", "speed": 1}],
//      "transitions": [{"from": "Run", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
//                      {"from": "Jump", "to": "Run", "exitTime": 1}]}]}
// Parameter types: Float, Int, Bool, Trigger. A transition without "from" leaves any state (not
// its own target). Condition modes: If (default: bool true or trigger set), IfNot, Greater, Less,
// Equals, NotEqual (with "threshold"). "exitTime" (normalised) holds a transition until the state
// has played that far; "duration" (seconds) is how long the animator reports being in transition.
// A state's clip may be left out (length 0); "speed" (above 0, default 1) scales how fast the
// state plays its clip. Every name is checked when the file is read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

class AssetLoader;

enum class AnimatorControllerParameterType : std::uint8_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    std::int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into the controller's parameters
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    int from = -1;  // state index; -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::int32_t nameHash = 0;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    // Any-state transitions first, then by state, each group in authored order.
    std::vector<AnimatorStateTransition> transitions;
    int FindState(std::int32_t nameHash) const;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    const AnimatorController* graph() const override { return this; }
    std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const override {
        return original;
    }
    int FindParameter(std::int32_t nameHash) const;

    // Loads the clips it names; throws with the reason on malformed content.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json);
    static std::shared_ptr<const AssetLoader> Loader();
};

}  // namespace engine
