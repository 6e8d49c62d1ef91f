#include <cctype>
#include <cstdio>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "core/utils/DataUtils.h"
#include "engine/render/GuiStyle.h"

namespace Varnel {

namespace {
constexpr const char* kByteUnits[] = {"B", "KB", "MB", "GB", "TB", "PB"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A decimal integer as the invariant culture parses one: blanks around, an optional sign.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && IsBlank(text[a])) ++a;
    while (b > a && IsBlank(text[b - 1])) --b;
    bool negative = false;
    if (a < b && (text[a] == '-' || text[a] == '+')) negative = text[a++] == '-';
    if (a == b) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = a; i < b; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string HexByte(std::int32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
    return text;
}

// Scans from the last character down to position 2 for any of `separators`.
std::size_t FindFromEnd(std::string_view text, std::string_view separators) {
    for (std::size_t i = text.size(); i-- > 2;)
        if (separators.find(text[i]) != std::string_view::npos) return i;
    return std::string_view::npos;
}
}  // namespace

std::string Tools::stringFormat(std::string_view text, std::span<const std::string> args) {
    std::string out;
    out.reserve(text.size());
    auto fail = [&]() {
        Log::WriteError("stringFormat failed for " + std::string(text));
        return std::string(text);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return fail();
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) return fail();
        std::string_view item = text.substr(i + 1, close - i - 1);
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) item = item.substr(0, colon);
        std::int32_t alignment = 0;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            const auto parsed = ParseInt(item.substr(comma + 1));
            if (!parsed) return fail();
            alignment = *parsed;
            item = item.substr(0, comma);
        }
        const auto index = ParseInt(item);
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= args.size()) return fail();
        const std::string& arg = args[static_cast<std::size_t>(*index)];
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -static_cast<std::int64_t>(alignment) : alignment);
        const std::string pad(arg.size() < width ? width - arg.size() : 0, ' ');
        out += alignment > 0 ? pad + arg : arg + pad;
        i = close;
    }
    return out;
}

std::string Tools::addNumberSpacing(const std::string& number) {
    if (number.size() < 3 || number.find(' ') != std::string::npos) return number;
    std::string reversed;
    reversed.reserve(number.size() + number.size() / 3 + 1);
    std::size_t taken = 0;
    for (std::size_t i = number.size(); i-- > 0; ++taken) {
        if (taken % 3 == 0) reversed += ' ';
        reversed += number[i];
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string Tools::parsePrice(std::string_view stringToParse) {
    std::string kept;
    for (char c : stringToParse)
        if ((c >= '0' && c <= '9') || c == ',' || c == '.') kept += c == ',' ? '.' : c;
    return kept;
}

std::string Tools::bytesToHumanReadable(std::int64_t bytes, std::int32_t decimals) {
    if (bytes < 1024) return std::to_string(bytes) + kByteUnits[0];
    double value = static_cast<double>(bytes);
    std::size_t divisions = 0;
    while (value >= 1024.0) {
        value /= 1024.0;
        ++divisions;
    }
    const char* unit = divisions < std::size(kByteUnits) ? kByteUnits[divisions] : "";
    return DataUtils::floatToString(static_cast<float>(value), decimals) + unit;
}

std::string Tools::returnColorHexValue(const engine::Color& textColor) {
    return "#" + HexByte(static_cast<std::int32_t>(textColor.x * 255.0f)) +
           HexByte(static_cast<std::int32_t>(textColor.y * 255.0f)) +
           HexByte(static_cast<std::int32_t>(textColor.z * 255.0f));
}

std::string Tools::changeStringColor(std::string_view s, const engine::Color& textColor) {
    return "<color=" + returnColorHexValue(textColor) + ">" + std::string(s) + "</color>";
}

std::string Tools::changeStringColor(std::string_view s, engine::Color32 textColor) {
    const engine::Color color{textColor.r / 255.0f, textColor.g / 255.0f, textColor.b / 255.0f, textColor.a / 255.0f};
    return changeStringColor(s, color);
}

std::int32_t Tools::getArgumentIndexFromString(std::string_view s) {
    for (std::size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i] == '{' && s[i + 2] == '}') return static_cast<std::int32_t>(i + 1);
    return -1;
}

std::int32_t Tools::GetLineNumberContainingString(std::string_view text, std::string_view stringToFind, std::int32_t) {
    std::int32_t line = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        ++line;
        if (text.substr(start, end - start).find(stringToFind) != std::string_view::npos) return line;
        if (end == text.size()) break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return -1;
}

bool Tools::generateApplicationVersionInt(std::string_view appVer, std::int32_t& ovi) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = appVer.find('.', start);
        parts.push_back(appVer.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    bool ok = true;
    std::uint32_t sum = 0, weight = 1;  // 32-bit sum: a long version string wraps instead of overflowing
    for (std::size_t i = parts.size(); i-- > 0;) {
        const std::string tail = " pos " + std::to_string(i) + " string " + std::string(appVer);
        std::int32_t value = 0;
        if (const auto parsed = ParseInt(parts[i])) {
            value = *parsed;
            if (value >= 1000) {
                Log::WriteError("version octet is too big " + std::to_string(value) + tail);
                value = 999;
                ok = false;
            } else if (value < 0) {
                Log::WriteError("version octet is negative " + std::to_string(value) + tail);
                value = 0;
                ok = false;
            }
        } else {
            Log::WriteError("int parse failed at pos " + std::to_string(i) + " string " + std::string(appVer));
            ok = false;
        }
        sum += static_cast<std::uint32_t>(value) * weight;
        weight *= 1000u;
    }
    ovi = static_cast<std::int32_t>(sum);
    return ok;
}

std::string Tools::ParseFileName(std::string_view path) {
    const std::size_t at = FindFromEnd(path, "/\\");
    if (at != std::string_view::npos) return std::string(path.substr(at + 1));
    return std::string(path.size() <= 1 ? path : path.substr(1));
}

std::string Tools::ParseFolderFromFilePath(std::string_view path) {
    const std::size_t at = FindFromEnd(path, "/\\");
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string Tools::ParseFileExtension(std::string_view filename) {
    const std::size_t at = FindFromEnd(filename, ".");
    return at == std::string_view::npos ? std::string() : std::string(filename.substr(at));
}

std::int32_t Tools::GUItextWidth(std::string_view s) {
    return static_cast<std::int32_t>(engine::GuiStyle{}.CalcSize(s).x);
}

std::optional<std::map<std::string, std::string>> Tools::DeserializeDictionary(std::string_view, std::string& error) {
    Log::WriteError("No MiniJSON");
    error = "No MiniJSON";
    return std::nullopt;
}

}  // namespace Varnel
