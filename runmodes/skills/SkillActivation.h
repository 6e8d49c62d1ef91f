#pragma once
// The per-activation records of skills: what one group activation keeps for one of its skills, and
// the data it may offer to the skills after it.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Brivo {
class ItemAsset;
}  // namespace Brivo

namespace Varnel::Skills {

class BaseSkill;
class SkillGroupActivation;

// A record that holds a scene object the skill made.
class ISkillData_Instance {
public:
    virtual ~ISkillData_Instance() = default;
    virtual engine::Transform* GetInstance() const = 0;
    virtual void SetInstance(engine::Transform* instance) = 0;
};

// A record that holds where and facing where the skill was activated.
class ISkillData_ActivationPosition {
public:
    virtual ~ISkillData_ActivationPosition() = default;
    virtual glm::vec3 GetPosition() const = 0;
    virtual glm::vec3 GetForward() const = 0;
    virtual void SetPosition(glm::vec3 position) = 0;
    virtual void SetForward(glm::vec3 forward) = 0;
};

class SkillActivationBase {
public:
    virtual ~SkillActivationBase() = default;

    std::uint8_t skillIndex = 0;
    std::uint8_t VisualOnly = 0;
    SkillGroupActivation* skillGroupActivation = nullptr;

    const Brivo::ItemAsset* MyItemAsset() const;
    BaseSkill* MySkill() const;
    bool ExecutionEnded() const;
    bool CleanupDone() const;
    // The low four bits of the skill's state byte; the skill's own.
    std::uint8_t State() const;
    void State(std::uint8_t value);
};

// The record every power-up skill makes: the object it created, destroyed when it ends.
class SkillActivation : public SkillActivationBase, public ISkillData_Instance {
public:
    engine::Ref<engine::Transform> Instance;
    std::int32_t Level = 0;

    engine::Transform* GetInstance() const override { return Instance.Get(); }
    void SetInstance(engine::Transform* instance) override { Instance = instance; }
};

class SkillActivationInstancePosition : public SkillActivationBase,
                                        public ISkillData_Instance,
                                        public ISkillData_ActivationPosition {
public:
    engine::Ref<engine::Transform> Instance;
    glm::vec3 activationPos{0.0f};
    glm::vec3 activationForward{0.0f, 0.0f, 1.0f};

    engine::Transform* GetInstance() const override { return Instance.Get(); }
    void SetInstance(engine::Transform* instance) override { Instance = instance; }
    glm::vec3 GetPosition() const override { return activationPos; }
    glm::vec3 GetForward() const override { return activationForward; }
    void SetPosition(glm::vec3 position) override { activationPos = position; }
    void SetForward(glm::vec3 forward) override { activationForward = forward; }
};

}  // namespace Varnel::Skills
