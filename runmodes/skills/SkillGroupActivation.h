#pragma once
// One run of one skill group of an item: per skill a state byte and its activation record, the
// index of the next skill to start, and the routines its skills handed it, stepped once per frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runmodes/skills/BaseSkill.h"
#include "runmodes/skills/SkillActivation.h"
#include "runmodes/skills/SkillRoutine.h"

namespace Varnel::Skills {

class ItemAssetActivations;
class SkillGroupActivation;
struct SkillGroup;

class SkillGroupActivationBase {
public:
    // The state byte of a skill: two bits the executer keeps, four bits the skill's own.
    static constexpr std::uint8_t BitDone = 128;     // finished executing
    static constexpr std::uint8_t BitCleanup = 64;   // its end hook ran
    static constexpr std::uint8_t MaskInternal = 192;
    static constexpr std::uint8_t BitConditional = 32;
    static constexpr std::uint8_t BitReserved = 16;
    static constexpr std::uint8_t MaskInternalAll = 240;
    static constexpr std::uint8_t MaskProjectSpecific = 15;

    struct SkillExecutionData {
        std::uint8_t skillActivationEnded = 0;
        std::uint8_t childSkillIndex = 0;
        std::unique_ptr<SkillActivationBase> skillActivation;
    };

    virtual ~SkillGroupActivationBase() = default;

    BaseSkill::UPDATE_STATUS status = BaseSkill::UPDATE_STATUS::CallAgain;
    std::uint8_t groupIndex = 0;
    std::uint8_t skillIndex = 0;  // the next skill to start
    std::uint8_t lastCoroutineBlocking = 0;
    std::uint8_t frameProcessed = 0;
    std::uint16_t callerGroupActivationId = 0;
    std::uint16_t groupActivationId = 0;
    std::vector<SkillExecutionData> skillExecutionDatas;
    ItemAssetActivations* itemAssetActivations = nullptr;
    std::optional<std::vector<SkillRoutine>> coroutines;

    // A routine of the skill at skillIndex; its first step comes at the group's next processing.
    // Refused (with an error) while a blocking one runs.
    void AddCoroutine(SkillRoutine routine, bool blocking, std::uint8_t skillIndex);
    // Steps the routines once; false while the newest one blocks and still runs.
    bool AllCoroutinesDone();
    // The group ended: drops its routines and calls every end hook not yet called.
    virtual void ExecutionEnded();

    SkillActivationBase* FindSkillActivation(SkillData flags, std::uint8_t skillIndex, bool printError,
                                             std::uint8_t maxDepth);
    std::int32_t GetConditionals(std::uint8_t skillIndex, std::uint8_t maxDepth) const;
    std::uint8_t GetState(std::uint8_t skillIndex) const;
    void SetState(std::uint8_t skillIndex, std::uint8_t value);
    SkillGroupActivation* CallerSkillGroup() const;
    const SkillGroup& GetSkillGroup() const;
    BaseSkill* GetSkill(std::uint8_t skillIndex) const;
    std::uint8_t SkillCount() const { return static_cast<std::uint8_t>(skillExecutionDatas.size()); }

    // Executer bookkeeping.
    bool IsFullyEnded(std::uint8_t i) const {
        return (skillExecutionDatas[i].skillActivationEnded & MaskInternal) == MaskInternal;
    }
    void MarkFullyEnded(std::uint8_t i) { skillExecutionDatas[i].skillActivationEnded |= MaskInternal; }
    bool IsDoneBit(std::uint8_t i) const { return (skillExecutionDatas[i].skillActivationEnded & BitDone) != 0; }
    // Finishes a skill: a data provider keeps its record until the group ends; any other skill is
    // cleaned up and its end hook runs now.
    void FinishSkill(std::uint8_t i);
    // Runs the end hook of skill i (a failing hook is logged).
    void CallEndHook(std::uint8_t i);
    // Ends skill i for good: fully ended, its end hook run unless it already ran.
    void EndForGood(std::uint8_t i) {
        const bool cleaned = (skillExecutionDatas[i].skillActivationEnded & BitCleanup) != 0;
        MarkFullyEnded(i);
        if (!cleaned) CallEndHook(i);
    }
    // Runs the skill; one that throws is logged and counts as done.
    BaseSkill::UPDATE_STATUS Execute(std::uint8_t i);
    bool BlockingRoutineRuns() const { return lastCoroutineBlocking != 0; }
    void DropCoroutines() {
        coroutines.reset();
        lastCoroutineBlocking = 0;
    }
};

class SkillGroupActivation : public SkillGroupActivationBase {};

}  // namespace Varnel::Skills
