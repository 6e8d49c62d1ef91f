#pragma once
// Name tables of the shared enumerations, built by the compiler from the declarations themselves, so
// a member and its printed name can never disagree. Each enumeration declares the span of values its
// table covers (EnumRange); a value without a member prints as its number, the way keys and messages
// show it. Bit-set enumerations print a combination as its member names joined by ", " (lowest bit
// first), or as the number when some bit has no member.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brivo::Enums {

// Specialise for each named enumeration: struct EnumRange<E> : EnumRangeOf<first, last> {}.
template <class E>
struct EnumRange {
    static constexpr bool kDeclared = false;
};

template <int First, int Last, bool Flags = false>
struct EnumRangeOf {
    static_assert(First <= Last);
    static constexpr bool kDeclared = true;
    static constexpr int kFirst = First;
    static constexpr int kLast = Last;
    static constexpr bool kFlags = Flags;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && EnumRange<E>::kDeclared;

namespace detail {

template <auto V>
constexpr std::string_view RawValueText() {
    return __PRETTY_FUNCTION__;
}

// The compiler spells a value that has a member as "Scope::Enum::Member" and one without as
// "(Scope::Enum)5"; keep the member's own name or nothing.
template <auto V>
constexpr std::string_view MemberName() {
    constexpr std::string_view raw = RawValueText<V>();
    constexpr std::size_t marker = raw.find("V = ");
    static_assert(marker != std::string_view::npos, "unknown compiler spelling of template arguments");
    constexpr std::size_t start = marker + 4;
    constexpr std::size_t end = raw.find_first_of(";]", start);
    constexpr std::string_view text = raw.substr(start, end - start);
    if constexpr (text.empty() || text.front() == '(' || text.front() == '-' ||
                  (text.front() >= '0' && text.front() <= '9')) {
        return {};
    } else {
        constexpr std::size_t colon = text.rfind("::");
        return colon == std::string_view::npos ? text : text.substr(colon + 2);
    }
}

template <class E, int... I>
constexpr auto BuildNames(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{MemberName<static_cast<E>(EnumRange<E>::kFirst + I)>()...};
}

template <NamedEnum E>
inline constexpr auto kNames =
    BuildNames<E>(std::make_integer_sequence<int, EnumRange<E>::kLast - EnumRange<E>::kFirst + 1>{});

template <NamedEnum E>
constexpr std::int64_t ValueOf(E value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

// Bits of a value as the enumeration's width holds them, so that -1 of a 32-bit set is 32 ones.
template <NamedEnum E>
constexpr std::uint64_t BitsOf(std::int64_t value) {
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    return static_cast<std::uint64_t>(static_cast<U>(value));
}

std::string FormatFlags(std::uint64_t bits, std::int64_t signedValue, const std::string_view* names,
                        const std::int64_t* values, std::size_t count, std::uint64_t (*toBits)(std::int64_t));

}  // namespace detail

// The member's name; empty when the value has none.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    const std::int64_t v = detail::ValueOf(value);
    if (v < EnumRange<E>::kFirst || v > EnumRange<E>::kLast) return {};
    return detail::kNames<E>[static_cast<std::size_t>(v - EnumRange<E>::kFirst)];
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
    return !NameOf(value).empty();
}

// The member's name, or the value's decimal number when it has none.
template <NamedEnum E>
std::string ToString(E value) {
    const std::string_view name = NameOf(value);
    if (!name.empty()) return std::string(name);
    if constexpr (EnumRange<E>::kFlags) {
        constexpr auto& names = detail::kNames<E>;
        std::array<std::int64_t, names.size()> values{};
        for (std::size_t i = 0; i < names.size(); ++i) values[i] = EnumRange<E>::kFirst + static_cast<std::int64_t>(i);
        const std::int64_t v = detail::ValueOf(value);
        return detail::FormatFlags(detail::BitsOf<E>(v), v, names.data(), values.data(), names.size(),
                                   &detail::BitsOf<E>);
    } else {
        return std::to_string(detail::ValueOf(value));
    }
}

// The member of exactly this name (case-sensitive); nothing when the enumeration has none.
template <NamedEnum E>
constexpr std::optional<E> TryParse(std::string_view name) {
    if (name.empty()) return std::nullopt;
    constexpr auto& names = detail::kNames<E>;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(EnumRange<E>::kFirst + static_cast<int>(i));
    return std::nullopt;
}

template <NamedEnum E>
std::vector<E> Members() {
    std::vector<E> out;
    constexpr auto& names = detail::kNames<E>;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty()) out.push_back(static_cast<E>(EnumRange<E>::kFirst + static_cast<int>(i)));
    return out;
}

}  // namespace Brivo::Enums
