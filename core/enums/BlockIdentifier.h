#pragma once
// The unique identifier of an authored block: names road blocks, finds a block for missions and
// logs. Stored as a number; the name table is generated from BlockIdentifierNames.inc and grows with
// the authored block set.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brivo {

enum class BlockIdentifier : std::int32_t {
    None = 0,
#define BLOCK_IDENTIFIER(name, value) name = value,
#include "core/enums/BlockIdentifierNames.inc"
#undef BLOCK_IDENTIFIER
};

}  // namespace Brivo

namespace Brivo::Enums {

// The member's name; a number without a member prints as the number.
std::string ToString(BlockIdentifier value);
// The member's name; empty for a number without a member.
std::string_view NameOf(BlockIdentifier value);
std::optional<BlockIdentifier> TryParseBlockIdentifier(std::string_view name);

}  // namespace Brivo::Enums
