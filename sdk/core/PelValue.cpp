#include "sdk/core/PelValue.h"

#include <charconv>
#include <limits>

namespace Pellon {
namespace {
template <class F>
std::string FloatText(F f) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}
}  // namespace

std::string ToText(const PelValue& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FloatText(f); }
        std::string operator()(double d) const { return FloatText(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, v);
}

PelValue FromJsonValue(const nlohmann::ordered_json& j) {
    using T = nlohmann::ordered_json::value_t;
    switch (j.type()) {
        case T::null:
        case T::discarded: return std::monostate{};
        case T::boolean: return j.get<bool>();
        case T::number_integer: return j.get<std::int64_t>();
        case T::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return static_cast<std::int64_t>(u);
            return std::to_string(u);
        }
        case T::number_float: return j.get<double>();
        case T::string: return j.get<std::string>();
        default: return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

namespace {
struct JsonVisitor {
    nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
    template <class T>
    nlohmann::ordered_json operator()(const T& x) const {
        return x;
    }
};
}  // namespace

nlohmann::ordered_json ToJsonValue(const PelValue& v) { return std::visit(JsonVisitor{}, v); }

}  // namespace Pellon
