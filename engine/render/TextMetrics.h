#pragma once
// Label sizes. With a text shaper installed (window runs) Measure is the shaper's, the extent labels
// are drawn with. Otherwise (headless runs) fixed advances per character, so sizes are the same on
// every machine:
//   - a narrow character advances 0.5 x the font size, a wide one (CJK ideographs, kana, hangul,
//     full-width forms, emoji) 1.0 x;
//   - a line is 1.2 x the largest font size on it; "\n" starts a new line;
//   - with rich text, the tags <b> <i> <color=...> <size=N> (and their closing forms) take no room
//     and <size=N> changes the font size until </size>;
//   - with a wrap width, lines break at the last space that fits, else before the character that
//     does not.
// Bytes that are no valid UTF-8 count as one narrow character each.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class TextMetrics {
public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.2f;

    // Width of the widest line and total height. Empty text: (0, one line's height).
    static glm::vec2 Measure(std::string_view text, int fontSize, bool richText, float wrapWidth = 0.0f);
    // The text as drawn: rich-text tags removed (with richText), lines split as Measure splits them.
    // Always the fixed metric's lines.
    static std::vector<std::string> Lines(std::string_view text, int fontSize, bool richText, float wrapWidth = 0.0f);
    static bool IsWide(char32_t c);
    static std::string StripRichText(std::string_view text);
};

}  // namespace engine
