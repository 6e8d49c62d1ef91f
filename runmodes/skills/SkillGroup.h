#pragma once
// One skill group of an item: the action that starts it and its skills in execution order (a
// skill's index in the list is its index inside the group's activations).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/ITEMACTION.h"
#include "runmodes/skills/SkillTypes.h"

namespace Varnel::Skills {

class BaseSkill;

struct SkillGroup {
    enum class SkillGroupFlags : std::uint8_t {
        None = 0,
        KeepEarlierSkillGroupActivation = 2,  // a restart reuses the group's earlier activation
        NoCleanupOnGroupEnd = 4,
        MAX = 128,
    };

    Brivo::Enums::ITEMACTION Action = Brivo::Enums::ITEMACTION::None;
    std::int32_t GlobalTypeFlags = -1;
    SkillData requiredSkillData = SkillData::None;
    SkillGroupFlags skillGroupFlags = SkillGroupFlags::None;
    std::uint8_t allowedTriggerGroups = 0;
    std::vector<std::shared_ptr<BaseSkill>> Skills;
    std::string description;

    bool Has(SkillGroupFlags flag) const {
        return (static_cast<std::uint8_t>(skillGroupFlags) & static_cast<std::uint8_t>(flag)) != 0;
    }
};

}  // namespace Varnel::Skills
