#include "sdk/net/HttpDate.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace Pellon {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::vector<std::string_view> Split(std::string_view s, std::string_view separators) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && separators.find(s[i]) != std::string_view::npos) ++i;
        std::size_t j = i;
        while (j < s.size() && separators.find(s[j]) == std::string_view::npos) ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<int> Number(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<unsigned> Month(std::string_view s) {
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (unsigned i = 0; i < kMonths.size(); ++i)
        if (s == kMonths[i]) return i + 1;
    return std::nullopt;
}

std::optional<std::int64_t> Compose(std::optional<int> year, std::optional<unsigned> month, std::optional<int> day,
                                    std::string_view clock) {
    const auto hms = Split(clock, ":");
    if (!year || !month || !day || hms.size() != 3) return std::nullopt;
    const auto h = Number(hms[0]), m = Number(hms[1]), s = Number(hms[2]);
    if (!h || !m || !s || *day < 1 || *day > 31 || *h > 23 || *m > 59 || *s > 60) return std::nullopt;
    return DaysFromCivil(*year, *month, static_cast<unsigned>(*day)) * 86400 + *h * 3600 + *m * 60 + *s;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
    const auto parts = Split(text, " ,");
    if (parts.size() == 6 && parts[5] == "GMT") {  // Sun, 06 Nov 1994 08:49:37 GMT
        return Compose(Number(parts[3]), Month(parts[2]), Number(parts[1]), parts[4]);
    }
    if (parts.size() == 4 && parts[3] == "GMT") {  // Sunday, 06-Nov-94 08:49:37 GMT
        const auto dmy = Split(parts[1], "-");
        if (dmy.size() != 3) return std::nullopt;
        auto year = Number(dmy[2]);
        if (year && dmy[2].size() == 2) *year += *year < 70 ? 2000 : 1900;
        return Compose(year, Month(dmy[1]), Number(dmy[0]), parts[2]);
    }
    if (parts.size() == 5) {  // Sun Nov  6 08:49:37 1994
        return Compose(Number(parts[4]), Month(parts[1]), Number(parts[2]), parts[3]);
    }
    return std::nullopt;
}

}  // namespace Pellon
