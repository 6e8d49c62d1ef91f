#pragma once
// Measures text with the installed text shaper (window runs: the faces text is drawn with), else
// (headless runs) with a fixed-advance metric the same on every machine: every glyph advances half its
// size, a wide glyph (CJK, full-width forms, emoji) its whole size; a line is as high as its largest
// glyph times the line spacing. Wrapping breaks after spaces and around wide glyphs, and inside a
// word only when the word alone is wider than the line.
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

struct TextLine {
    float width = 0.0f;
    float height = 0.0f;
    std::size_t glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // all lines
};

class TextLayout {
public:
    static bool IsWide(char32_t codePoint);
    static float Advance(char32_t codePoint, float size);
    // `wrapWidth` <= 0 does not wrap.
    static TextLayoutResult Layout(const ParsedRichText& text, float wrapWidth, float lineSpacing);
    // Decodes UTF-8; a broken sequence becomes U+FFFD.
    static std::vector<char32_t> DecodeUtf8(std::string_view text);
};

}  // namespace engine
