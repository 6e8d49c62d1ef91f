#pragma once
// One configured skill: a shared, read-only data asset that the executer runs for each group
// activation that reaches it. DoExecution either finishes at once, asks to be called again on later
// frames, or hands the group routines to step; the end hook undoes what the skill did.
#include <cstdint>
#include <memory>
#include <string>

#include "core/enums/SKILLTYPE.h"
#include "engine/assets/DataAsset.h"
#include "runmodes/skills/SkillTypes.h"

namespace Varnel::Skills {

class SkillActivationBase;
class SkillGroupActivation;
class SkillGroupActivationBase;

class BaseSkill : public engine::DataAsset {
public:
    // What a run of the skill says (not the job queue's statuses: the numbers differ).
    enum class UPDATE_STATUS : std::uint8_t { CallAgain = 0, YieldFrame = 1, Done = 2, Terminate = 3, AtEnd = 4 };

    enum class ExecutionModeType : std::uint8_t {
        None = 0,
        BlockExecution = 1,                 // while it runs, no later skill of the group starts
        NextSkillChained = 2,               // it and the next skill form one chain
        BlockUntilAllChainedActivated = 4,  // see the executer's activation rules
        NoSkillActivation = 8,
    };

    // A comparison of the conditional bits of the skills before one (engine comparison numbers).
    struct ConditionalCheck {
        std::int32_t compareFunction = 0;
        std::uint8_t maxDepth = 0;
        std::int32_t value = 0;
        bool Check(const SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) const;
    };

    std::uint8_t Enabled = 1;
    std::uint8_t _BlockExecution = 0;
    ExecutionModeType executionMode = ExecutionModeType::None;
    Brivo::Enums::SKILLTYPE skillType = Brivo::Enums::SKILLTYPE::None;

    virtual bool BlockExecution() const { return _BlockExecution != 0; }
    // A skill that offers data stays finished but not cleaned up until its group ends.
    virtual SkillData SkillDataProvided() const { return SkillData::None; }
    virtual SkillData SkillDataRequired() const { return SkillData::None; }
    virtual std::unique_ptr<SkillActivationBase> CreateActivation(SkillGroupActivation& groupActivation,
                                                                  std::uint8_t skillIndex);
    virtual UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) = 0;
    virtual void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex);

    bool Has(ExecutionModeType flag) const {
        return (static_cast<std::uint8_t>(executionMode) & static_cast<std::uint8_t>(flag)) != 0;
    }
    // The skill's name in messages: its asset's name, else its class.
    std::string SkillName() const;
};

constexpr BaseSkill::ExecutionModeType operator|(BaseSkill::ExecutionModeType a, BaseSkill::ExecutionModeType b) {
    return static_cast<BaseSkill::ExecutionModeType>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

}  // namespace Varnel::Skills
