#pragma once
// The loosely typed value of the SDK layer: what analytics items, JSON readers and host bridges hand
// around as "an object". The held type matters (a 32-bit and a 64-bit integer are different holdings),
// since the conversions of Extension.h take the held value only when it is exactly the wanted type.
#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace Pellon {

// std::monostate is the absent value.
using PelValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

inline bool IsAbsent(const PelValue& v) { return std::holds_alternative<std::monostate>(v); }

// The value's text form: integers in decimal, floats in their shortest round-trip form, booleans as
// "True" / "False", the absent value as "".
std::string ToText(const PelValue& v);

// Integers of a JSON reader arrive as 64-bit, reals as double; objects and arrays as their JSON text.
PelValue FromJsonValue(const nlohmann::ordered_json& j);
nlohmann::ordered_json ToJsonValue(const PelValue& v);

}  // namespace Pellon
