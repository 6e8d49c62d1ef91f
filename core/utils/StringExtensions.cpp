#include "core/utils/StringExtensions.h"

#include <algorithm>

namespace {
// The last position of c at 2 or more, or npos.
std::size_t LastFromTwo(std::string_view me, char c) {
    for (std::size_t i = me.size(); i-- > 2;)
        if (me[i] == c) return i;
    return std::string_view::npos;
}
}  // namespace

std::int32_t stringExtensions::CountMatch(std::string_view me, char c) {
    return static_cast<std::int32_t>(std::count(me.begin(), me.end(), c));
}

bool stringExtensions::ContainsChar(std::string_view me, char c) { return me.find(c) != std::string_view::npos; }

std::string stringExtensions::ClipFromEnd(std::string_view me, char clipChar) {
    const std::size_t at = LastFromTwo(me, clipChar);
    return at == std::string_view::npos ? std::string() : std::string(me.substr(0, at));
}

std::string stringExtensions::ClipFromStart(std::string_view me, char clipChar) {
    for (std::size_t i = 0; i + 1 < me.size(); ++i)
        if (me[i] == clipChar) return std::string(me.substr(i + 1));
    return {};
}

std::string stringExtensions::ReadFromEndUntil(std::string_view me, char clipChar) {
    const std::size_t at = LastFromTwo(me, clipChar);
    return at == std::string_view::npos ? std::string(me) : std::string(me.substr(at + 1));
}

std::string stringExtensions::RemovePrefix(std::string_view me, std::string_view prefix) {
    if (prefix.size() < me.size() && me.substr(0, prefix.size()) == prefix) return std::string(me.substr(prefix.size()));
    return std::string(me);
}

std::string stringExtensions::ToStringQuoted(std::string_view me) { return "'" + std::string(me) + "'"; }

std::string stringExtensions::ToStringQuoted(const std::string* me) { return me ? ToStringQuoted(*me) : "null"; }

std::string& stringExtensions::ToStringQuoted(std::string_view me, std::string& stringBuilder) {
    return StringBuilderExtensions::AppendQuoted(stringBuilder, me);
}

std::int32_t stringExtensions::ForEachSplit(std::string_view me, char splitChar,
                                            const std::function<void(StringRef)>& callback) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < me.size(); ++i) {
        if (me[i] != splitChar) continue;
        callback(StringRef(me, static_cast<std::int32_t>(start), static_cast<std::int32_t>(i - start)));
        start = i + 1;
    }
    if (start < me.size())
        callback(StringRef(me, static_cast<std::int32_t>(start), static_cast<std::int32_t>(me.size() - start)));
    return 0;
}

std::string StringBuilderExtensions::ToStringAndClear(std::string& me) {
    std::string text = me;
    me.clear();
    return text;
}

std::string& StringBuilderExtensions::AppendQuoted(std::string& stringBuilder, std::string_view s) {
    stringBuilder += '\'';
    stringBuilder += s;
    stringBuilder += '\'';
    return stringBuilder;
}
