#include "sdk/core/Extension.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace Pellon {
namespace {

std::string_view Trimmed(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

template <class N>
N Parse(const PelValue& obj, const char* typeName) {
    if (IsAbsent(obj)) throw std::invalid_argument(std::string("cannot convert an absent value to ") + typeName);
    const std::string text = ToText(obj);
    std::string_view s = Trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    N value{};
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (s.empty() || ec != std::errc{} || ptr != end)
        throw std::invalid_argument("\"" + text + "\" is not a valid " + typeName);
    return value;
}

}  // namespace

std::int64_t Extension::ToPelLong(const PelValue& obj) {
    if (auto* v = std::get_if<std::int64_t>(&obj)) return *v;
    return Parse<std::int64_t>(obj, "64-bit integer");
}

std::int32_t Extension::ToPelInt(const PelValue& obj) {
    if (auto* v = std::get_if<std::int32_t>(&obj)) return *v;
    return Parse<std::int32_t>(obj, "32-bit integer");
}

float Extension::ToPelFloat(const PelValue& obj) {
    if (auto* v = std::get_if<float>(&obj)) return *v;
    return Parse<float>(obj, "float");
}

double Extension::ToPelDouble(const PelValue& obj) {
    if (auto* v = std::get_if<double>(&obj)) return *v;
    return Parse<double>(obj, "double");
}

bool Extension::ToPelBool(const PelValue& obj) {
    if (auto* v = std::get_if<bool>(&obj)) return *v;
    throw std::invalid_argument("\"" + ToText(obj) + "\" is not a boolean");
}

}  // namespace Pellon
