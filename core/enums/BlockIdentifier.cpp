#include "core/enums/BlockIdentifier.h"

#include <array>
#include <utility>

namespace Brivo::Enums {

namespace {

// A flat table: the names are looked up when a road block is named, a few times a second at most.
constexpr std::pair<std::string_view, BlockIdentifier> kNames[] = {
    {"None", BlockIdentifier::None},
#define BLOCK_IDENTIFIER(name, value) {#name, BlockIdentifier::name},
#include "core/enums/BlockIdentifierNames.inc"
#undef BLOCK_IDENTIFIER
};

}  // namespace

std::string_view NameOf(BlockIdentifier value) {
    for (const auto& [name, id] : kNames)
        if (id == value) return name;
    return {};
}

std::string ToString(BlockIdentifier value) {
    const std::string_view name = NameOf(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

std::optional<BlockIdentifier> TryParseBlockIdentifier(std::string_view name) {
    for (const auto& [n, id] : kNames)
        if (n == name) return id;
    return std::nullopt;
}

}  // namespace Brivo::Enums
