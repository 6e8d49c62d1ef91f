#pragma once
// Changes one stat of the item it runs for. The change stays in the loaded item asset, so every
// later use of the item sees it until the asset is loaded again.
#include <cstdint>

#include "core/enums/STATTYPE.h"
#include "runmodes/skills/BaseSkill.h"

namespace Varnel::Skills {

class ModifyStatSkill : public BaseSkill {
public:
    enum class Action : std::int32_t { Increment = 0, Set = 1, Multiply = 2, Divide = 3 };

    Brivo::Enums::STATTYPE statType = Brivo::Enums::STATTYPE::None;
    Action action = Action::Increment;
    float value = 0.0f;

    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;
};

}  // namespace Varnel::Skills

template <>
struct Brivo::Enums::EnumRange<Varnel::Skills::ModifyStatSkill::Action> : Brivo::Enums::EnumRangeOf<0, 3> {};
