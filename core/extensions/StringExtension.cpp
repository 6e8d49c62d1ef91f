/*
 * Reads numbers strictly: outer blanks and a leading plus are dropped, std::from_chars reads the
 * rest whatever the locale, and a text that is not wholly a number in range ends in the shared
 * throw helper.
 */
#include "core/extensions/StringExtension.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Brivo {

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

[[noreturn]] void NotANumber(std::string_view input) {
    throw std::invalid_argument("'" + std::string(input) + "' is not a number");
}

}  // namespace

std::int32_t StringExtension::ParseToIntValue(std::string_view input) {
    std::string_view text = Trim(input);
    // std::from_chars does not accept a plus sign, so "+7" would be refused without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses a partly read text: "12a" stops at the a and throws, quoting the
    // untrimmed input.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) NotANumber(input);
    return value;
}

float StringExtension::ParseToFloatValue(std::string_view input) {
    std::string_view text = Trim(input);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also reads "inf" and "nan", which the finite check turns away.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        NotANumber(input);
    return value;
}

}  // namespace Brivo
