#pragma once
// The animator component: plays a controller's state graph, one current state per layer, driven
// by named parameters (addressed by name or by AnimatorNameHash of the name).
// - Each frame (AnimationModule's step, after routines and tweens) an enabled animator on an active
//   object advances by the frame's scaled time, or unscaled time in UnscaledTime mode, times
//   `speed`. Update(seconds) advances by hand (fast-forward), enabled or not.
// - Within one advance, time is cut at every exit time, so chains of clips end exactly on their
//   lengths whatever the step; a transition fires as soon as its conditions hold (and its exit
//   time, if any, has come), and the triggers it tested are consumed. Any-state transitions come
//   first. At most kMaxTransitionsPerStep fire per layer per advance, so a loop of empty clips
//   cannot hang a frame.
// - A transition switches the current state at once; IsInTransition then reads true for its
//   duration (no blending is computed).
// - Clip events fire as the state's time passes them, after the advance: the named method is
//   called on every component of the animator's object that registered it.
// - Setting a controller, and enabling the animator, binds it afresh: default states from time 0,
//   parameters at their defaults. Without a controller parameters are kept as they are set.
// - Setting or reading a parameter the controller lacks, or of another type, logs a warning and
//   changes nothing (reads answer the neutral value).
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationClip;

enum class AnimatorUpdateMode : std::uint8_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;
    // Seconds of one pass through the state's clip at its speed.
    float length = 0.0f;
    // Passes played: 0 at entry, 1 at the end of the first pass (looping clips go on past 1).
    float normalizedTime = 0.0f;
    bool loop = false;
    bool IsName(const std::string& name) const;
};

class Animator : public Component {
public:
    static constexpr int kMaxTransitionsPerStep = 64;
    // An exit time this close ahead counts as reached: a frame time such as 1/60 s is not exact
    // in binary, and a clip must not run one frame long for it.
    static constexpr double kExitTolerance = 1e-6;

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;
    // The rig the controller's clips are made for ("Brennic", "Human", "Human2"); carried for
    // drawing, nothing in the state graph depends on it.
    std::string avatar;

    static std::int32_t StringToHash(const std::string& name) { return AnimatorNameHash(name); }

    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
    void setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    // States from their defaults, parameters at their defaults.
    void Rebind();

    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(std::int32_t id) { SetTrigger(id, {}); }
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name), name); }
    void ResetTrigger(std::int32_t id) { ResetTrigger(id, {}); }
    bool GetTrigger(const std::string& name) const { return Value(StringToHash(name), Kind::Trigger, name).b; }
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(std::int32_t id, bool value) { SetBool(id, value, {}); }
    bool GetBool(const std::string& name) const { return Value(StringToHash(name), Kind::Bool, name).b; }
    bool GetBool(std::int32_t id) const { return Value(id, Kind::Bool, {}).b; }
    void SetInteger(const std::string& name, std::int32_t value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(std::int32_t id, std::int32_t value) { SetInteger(id, value, {}); }
    std::int32_t GetInteger(const std::string& name) const { return Value(StringToHash(name), Kind::Int, name).i; }
    std::int32_t GetInteger(std::int32_t id) const { return Value(id, Kind::Int, {}).i; }
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(std::int32_t id, float value) { SetFloat(id, value, {}); }
    float GetFloat(const std::string& name) const { return Value(StringToHash(name), Kind::Float, name).f; }
    float GetFloat(std::int32_t id) const { return Value(id, Kind::Float, {}).f; }

    // The controller's parameters with their defaults, in its order (none without a controller).
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // A layer outside the controller answers an empty record.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Jumps to a state of the layer (-1: the first layer that has it) at a normalised time;
    // an unknown state logs a warning and changes nothing.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::int32_t stateNameHash, int layer = -1, float normalizedTime = 0.0f);

    // Advances by `deltaTime` seconds (times `speed`), firing transitions and events on the way.
    void Update(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Kind : std::uint8_t { Float, Int, Bool, Trigger };
    struct Param {
        Kind kind = Kind::Float;
        float f = 0.0f;
        std::int32_t i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = 0;
        // Seconds into the state. Double, so long loops keep their precision and a fixed clock's
        // steps add up to a clip's length where they should.
        double time = 0.0;
        float transitionLeft = 0.0f;
        // Events at or after this time are still to fire (-1 at entry, so events at 0 fire too).
        double eventsFrom = -1.0;
    };
    struct PendingEvent {
        std::string function;
        std::string text;
    };

    Param* Find(std::int32_t id, Kind kind, const std::string& name, bool forWrite);
    Param Value(std::int32_t id, Kind kind, const std::string& name) const;
    void SetTrigger(std::int32_t id, const std::string& name);
    void ResetTrigger(std::int32_t id, const std::string& name);
    void SetBool(std::int32_t id, bool value, const std::string& name);
    void SetInteger(std::int32_t id, std::int32_t value, const std::string& name);
    void SetFloat(std::int32_t id, float value, const std::string& name);
    void BindIfChanged();

    float StateLength(int layer, int state) const;
    std::shared_ptr<AnimationClip> StateClip(int layer, int state) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    const AnimatorStateTransition* Ready(int layer) const;
    void Enter(int layer, int state, double time);
    void AdvanceLayer(int layer, float seconds, std::vector<PendingEvent>& events);
    void CollectEvents(int layer, double from, double to, std::vector<PendingEvent>& events);
    void Dispatch(const std::vector<PendingEvent>& events);

    std::shared_ptr<RuntimeAnimatorController> controller_;
    const AnimatorController* bound_ = nullptr;  // graph the layer states refer to
    std::map<std::int32_t, Param> params_;
    std::vector<LayerState> layers_;
};

// Registers "Animator" (fields "updateMode", "speed", "avatar" and "runtimeAnimatorController", a
// controller key) and "Animation" (field "clip", a clip key) for content, once.
void RegisterAnimationComponents();

}  // namespace engine
