#pragma once
// An amount of an item, currency or reward: the element of every authored reward list.
#include <cstdint>

#include "core/enums/GLOBALTYPE.h"

namespace Brivo::Structs {

struct Value {
    Enums::GLOBALTYPE Type = Enums::GLOBALTYPE::None;
    std::int32_t Amount = 0;

    Value() = default;
    Value(Enums::GLOBALTYPE type, std::int32_t amount) : Type(type), Amount(amount) {}

    bool operator==(const Value&) const = default;
};

}  // namespace Brivo::Structs
