#pragma once
#include "core/enums/AttributeType.h"

namespace Brivo {

// What an attribute row's icon press tells the skin panel.
struct RoleAttributeItemArgs {
    AttributeType attributeType = AttributeType::NoneAttribute;
};

}  // namespace Brivo
