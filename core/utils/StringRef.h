#pragma once
// A part of a text without copying it: the view, where it starts and how long it is. The text must
// outlive the view. Its hash is the hash of the part, so a view finds the equal text in a map.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class StringRef {
public:
    StringRef() = default;
    StringRef(std::string_view myString, std::int32_t myStartIndex, std::int32_t myLength)
        : MyString(myString), MyStartIndex(myStartIndex), MyLength(myLength) {}

    char operator[](std::int32_t i) const { return MyString[static_cast<std::size_t>(MyStartIndex + i)]; }
    std::int32_t Length() const { return MyLength; }
    std::int32_t StartIndex() const { return MyStartIndex; }
    std::string_view View() const {
        return MyString.substr(static_cast<std::size_t>(MyStartIndex), static_cast<std::size_t>(MyLength));
    }
    std::string GetString() const { return std::string(View()); }
    std::string ToString() const { return GetString(); }
    std::size_t GetHashCode() const { return std::hash<std::string_view>{}(View()); }

    // Equal when the text has the part's length and the same characters.
    bool operator==(std::string_view text) const { return text == View(); }
    // A missing text (nullptr) equals no part.
    bool operator==(const std::string* text) const { return text && *text == View(); }

    std::string_view MyString;
    std::int32_t MyStartIndex = 0;
    std::int32_t MyLength = 0;
};

template <>
struct std::hash<StringRef> {
    std::size_t operator()(const StringRef& s) const noexcept { return s.GetHashCode(); }
};
