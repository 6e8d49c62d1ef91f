#pragma once
// One use of an item: the activations of its skill groups that the use started, the data shared
// with them, and which skill kinds may run.
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/enums/SKILLTYPE.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Brivo {
class ItemAsset;
}  // namespace Brivo

namespace Varnel::Skills {

class SkillExecuterBase;

class ItemAssetActivations {
public:
    using SkillEnableSet = std::bitset<static_cast<std::size_t>(Brivo::Enums::SKILLTYPE::MAX)>;

    // The status word of one processing step.
    enum class ExecutionStatusType : std::int32_t {
        None = 0,
        SkillsOngoing = 1,
        InSkillChain = 2,
        SkillChainBlockingUntilAllActivated = 4,
        SkillChainOngoing = 8,
    };

    ItemAssetActivations(std::shared_ptr<const Brivo::ItemAsset> item, SkillExecuterBase* executer,
                         std::optional<SkillEnableSet> enabled);

    std::shared_ptr<const Brivo::ItemAsset> itemAsset;
    SkillExecuterBase* skillExecuter = nullptr;
    // Shared so that a group (or the item) being processed survives a kill from inside a skill.
    std::vector<std::shared_ptr<SkillGroupActivation>> skillGroupActivations;
    SkillData skillDataProvided = SkillData::None;
    SkillActivationBase* sharedSkillData = nullptr;  // the starter's; not owned
    std::optional<SkillEnableSet> skillsEnabled;     // none: every skill may run
    BaseSkill::UPDATE_STATUS status = BaseSkill::UPDATE_STATUS::CallAgain;

    bool IsDone() const { return status > BaseSkill::UPDATE_STATUS::YieldFrame; }
    void EnableSkill(Brivo::Enums::SKILLTYPE) {}

    // Starts (or, given one or when the group keeps its earlier one, restarts) a group.
    std::shared_ptr<SkillGroupActivation> AddSkillGroupExecution(std::uint8_t skillGroupIndex, std::uint16_t callerId,
                                                                 std::shared_ptr<SkillGroupActivation> groupActivation);
    // One frame of a group.
    BaseSkill::UPDATE_STATUS Process(SkillGroupActivation& groupActivation);
    // One activation step at refSkillIndex.
    BaseSkill::UPDATE_STATUS ActivateNextSkillInGroup(SkillGroupActivation& groupActivation,
                                                      ExecutionStatusType& executionStatus, std::uint8_t& refSkillIndex);
    void EarlyEndGroupActivation(SkillGroupActivationBase& groupActivation, std::uint8_t currentIndex);

    std::string GetDebugString(const SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) const;
    std::string GetDebugString(const SkillGroupActivationBase& groupActivation) const;
};

constexpr ItemAssetActivations::ExecutionStatusType operator|(ItemAssetActivations::ExecutionStatusType a,
                                                              ItemAssetActivations::ExecutionStatusType b) {
    return static_cast<ItemAssetActivations::ExecutionStatusType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool Has(ItemAssetActivations::ExecutionStatusType w, ItemAssetActivations::ExecutionStatusType flag) {
    return (static_cast<std::int32_t>(w) & static_cast<std::int32_t>(flag)) != 0;
}

}  // namespace Varnel::Skills
