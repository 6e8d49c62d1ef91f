#include "framework/archive/ArchiveJson.h"

#include <algorithm>

#include "engine/platform/Utf8.h"

namespace MorvaneArchive {
namespace {

// The shortest text that reads back as the same number, with a fraction part when it has neither
// one nor an exponent.
template <class T>
void AppendNumber(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[40];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    if (std::none_of(digits, end, [](char c) { return c == '.' || c == 'e'; })) out += ".0";
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

const char* KindName(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
               return lower(x) == lower(y);
           });
}

}  // namespace

void ArchiveJsonWriter::Write(float value) { AppendNumber(out_, value); }

void ArchiveJsonWriter::Write(double value) { AppendNumber(out_, value); }

void ArchiveJsonWriter::WriteString(std::string_view text) {
    // A broken sequence would make the whole archive unreadable on the next start.
    if (engine::Utf8::IsValid(text)) {
        AppendEscaped(out_, text);
    } else {
        AppendEscaped(out_, engine::Utf8::Sanitize(text));
    }
}

const nlohmann::json* ArchiveJsonReader::Find(std::string_view name) const {
    if (auto it = object_.find(name); it != object_.end()) return &*it;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (SameIgnoringCase(it.key(), name)) return &*it;
    return nullptr;
}

std::string ArchiveJsonReader::MemberPath(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void ArchiveJsonReader::Fail(const std::string& path, const char* expected, const nlohmann::json& found) {
    const std::string where = path.empty() ? "the archive" : "member \"" + path + "\"";
    std::string actual = KindName(found);
    if (found.is_number()) actual += " (" + found.dump() + ")";
    throw ArchiveFormatError(where + " should be " + expected + " but is " + actual);
}

}  // namespace MorvaneArchive
