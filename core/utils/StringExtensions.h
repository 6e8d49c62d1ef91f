#pragma once
// Text and text-builder shortcuts of the runner. A builder is a std::string that grows in place;
// the asset registry builds every key in one reused builder and takes it out with ToStringAndClear.
// Comparisons are ordinal (byte by byte).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/utils/StringRef.h"

class stringExtensions {
public:
    stringExtensions() = delete;

    static std::int32_t CountMatch(std::string_view me, char c);
    static bool ContainsChar(std::string_view me, char c);
    // Before the last clipChar at position 2 or more; empty when there is none.
    static std::string ClipFromEnd(std::string_view me, char clipChar);
    // After the first clipChar before the last position; empty when there is none.
    static std::string ClipFromStart(std::string_view me, char clipChar);
    // After the last clipChar at position 2 or more; me itself when there is none.
    static std::string ReadFromEndUntil(std::string_view me, char clipChar);
    // Only a prefix shorter than me is removed.
    static std::string RemovePrefix(std::string_view me, std::string_view prefix);
    // "'" + me + "'", "null" for a missing text: log lines name scenes, objects and keys so.
    static std::string ToStringQuoted(std::string_view me);
    static std::string ToStringQuoted(const std::string* me);
    static std::string& ToStringQuoted(std::string_view me, std::string& stringBuilder);
    // Each piece between separators, empty ones included; the piece after the last separator only
    // when it is not empty. The pieces view `me`. Returns 0.
    static std::int32_t ForEachSplit(std::string_view me, char splitChar, const std::function<void(StringRef)>& callback);
};

class StringBuilderExtensions {
public:
    StringBuilderExtensions() = delete;

    // The builder's text; the builder is emptied and keeps its room.
    static std::string ToStringAndClear(std::string& me);
    static std::string& AppendQuoted(std::string& stringBuilder, std::string_view s);
};
