#include "core/utils/InvariantNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace RunnerText {

namespace {
template <class F>
std::string Format(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char raw[64];
    const auto result = std::to_chars(raw, raw + sizeof raw, value, std::chars_format::scientific);
    const std::string_view text(raw, static_cast<std::size_t>(result.ptr - raw));
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent >= precision || exponent < -4) {
        out += digits.front();
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) return out + digits + std::string(integerDigits - digits.size(), '0');
    return out + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}
}  // namespace

std::string ShortestText(double value) { return Format(value, 15); }
std::string ShortestText(float value) { return Format(value, 7); }

}  // namespace RunnerText
