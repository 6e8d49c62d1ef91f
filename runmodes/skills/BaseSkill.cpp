/*
 * Supplies the defaults a skill falls back on and the comparison that tests a group's conditional
 * bits. By default a skill has no activation record of its own and nothing to undo at its end.
 */
#include "runmodes/skills/BaseSkill.h"

#include <string>

#include "core/logging/Log.h"
#include "engine/assets/Asset.h"
#include "runmodes/skills/SkillActivation.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

std::unique_ptr<SkillActivationBase> BaseSkill::CreateActivation(SkillGroupActivation&, std::uint8_t) { return nullptr; }

void BaseSkill::SkillExecutionEnded(SkillGroupActivationBase&, std::uint8_t) {}

std::string BaseSkill::SkillName() const {
    if (!name().empty()) return name();
    return engine::AssetTypeName(*this);
}

namespace {

// The engine's comparison numbers.
enum class CompareFunction : std::int32_t {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

}  // namespace

// The group's value is the left operand: with compareFunction 5 (Greater) and value 2, a group
// value of 3 passes and 2 fails. A default-constructed check has compareFunction 0, Disabled, and
// so fails.
bool BaseSkill::ConditionalCheck::Check(const SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) const {
    const std::int32_t c = groupActivation.GetConditionals(skillIndex, maxDepth);
    switch (static_cast<CompareFunction>(compareFunction)) {
        case CompareFunction::Less: return c < value;
        case CompareFunction::Equal: return c == value;
        case CompareFunction::LessEqual: return c <= value;
        case CompareFunction::Greater: return c > value;
        case CompareFunction::NotEqual: return c != value;
        case CompareFunction::GreaterEqual: return c >= value;
        case CompareFunction::Always: return true;
        case CompareFunction::Disabled:
        case CompareFunction::Never: return false;
    }
    // Reached only by a number outside the enum, since the cases above all return; such a check is
    // logged and counts as failed.
    const std::string name = std::to_string(compareFunction);
    Log::WriteError("Unhandled case " + name + " " + name);
    return false;
}

}  // namespace Varnel::Skills
