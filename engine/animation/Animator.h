#pragma once
// The animation module, as far as gameplay timing needs it so far: an animator component with named
// parameters (triggers, bools, ints, floats) and its update mode. Clips, states and drawing come
// later; a trigger stays set until something consumes or resets it.
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorUpdateMode : std::uint8_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator : public Component {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, std::int32_t value) { ints_[name] = value; }
    std::int32_t GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

private:
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, std::int32_t> ints_;
    std::map<std::string, float> floats_;
};

// Registers "Animator" (field "updateMode") for content, once.
void RegisterAnimationComponents();

}  // namespace engine
