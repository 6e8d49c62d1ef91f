#pragma once

namespace Brivo {

// Selects one of a role's five attribute levels and the matching base column of the role table.
enum class AttributeType : int {
    NoneAttribute = 0,
    SensitivityAttribute = 1,
    JumpHeightAttribute = 2,
    DamageReductionAttribute = 3,
    LuckyAttribute = 4,
    HpAttribute = 5,
};

}  // namespace Brivo
