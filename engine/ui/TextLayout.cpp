/*
 * Decodes styled runs and breaks them into measured lines. If a TextShaper is installed, its lines
 * and sizes are copied out and the rest is skipped. Otherwise the runs are flattened into one
 * glyph list, which a single pass groups into words and packs into lines, closing each through
 * endLine, where the totals grow.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/text/TextShaper.h"

namespace engine {

std::vector<char32_t> TextLayout::DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so the next is read afresh: E2 82 41 gives U+FFFD twice,
            // then A.
            ++i;
            continue;
        }
        // Smallest value each length may encode, indexed by extra. C0 80 decodes to 0, below 0x80,
        // and becomes a single U+FFFD, as do surrogates and values past U+10FFFF.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool TextLayout::IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

float TextLayout::Advance(char32_t cp, float size) { return IsWide(cp) ? size : size * 0.5f; }

namespace {
struct Glyph {
    char32_t cp;
    float size;
    float advance;
};

// U+00A0 is not listed, so it joins words; U+3000 is also wide, but Layout tests for spaces first.
bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }
}  // namespace

TextLayoutResult TextLayout::Layout(const ParsedRichText& text, float wrapWidth, float lineSpacing) {
    TextLayoutResult result;
    if (TextShaper* shaper = TextShaper::Installed()) {
        const ShapedText shaped = shaper->Measure(text, TextBox{{0.0f, 0.0f}, wrapWidth, lineSpacing});
        for (const ShapedLine& line : shaped.lines) result.lines.push_back({line.width, line.height, line.glyphCount});
        result.width = shaped.size.x;
        result.height = shaped.size.y;
        return result;
    }
    std::vector<Glyph> glyphs;
    float lastSize = text.runs.empty() ? 0.0f : text.runs.front().size;
    // Flattening the runs lets a word continue across a change of style or size without a break
    // point.
    for (const TextRun& run : text.runs)
        for (char32_t cp : DecodeUtf8(run.text)) glyphs.push_back({cp, run.size, cp == U'\n' ? 0.0f : Advance(cp, run.size)});
    if (glyphs.empty()) return result;

    const bool wrap = wrapWidth > 0.0f;
    TextLine line;
    float lineMaxSize = 0.0f;
    float pendingSpace = 0.0f;  // trailing spaces count only once something follows them
    // Closes the current line and resets its state. Pending spaces are left out of the width
    // though still counted in glyphCount; emptySize gives a line without glyphs its height.
    auto endLine = [&](float emptySize) {
        line.height = (lineMaxSize > 0.0f ? lineMaxSize : emptySize) * lineSpacing;
        result.width = std::max(result.width, line.width);
        result.height += line.height;
        result.lines.push_back(line);
        line = TextLine{};
        lineMaxSize = 0.0f;
        pendingSpace = 0.0f;
    };

    std::size_t i = 0;
    while (i < glyphs.size()) {
        const Glyph& g = glyphs[i];
        lastSize = g.size;
        if (g.cp == U'\n') {
            endLine(g.size);
            ++i;
            continue;
        }
        if (IsSpace(g.cp)) {
            pendingSpace += g.advance;
            lineMaxSize = std::max(lineMaxSize, g.size);
            ++line.glyphCount;
            ++i;
            continue;
        }
        // A word: a run of narrow glyphs, or one wide glyph (those may break on either side).
        std::size_t end = i + 1;
        if (!IsWide(g.cp))
            while (end < glyphs.size() && glyphs[end].cp != U'\n' && !IsSpace(glyphs[end].cp) && !IsWide(glyphs[end].cp))
                ++end;
        float wordWidth = 0.0f;
        float wordSize = 0.0f;
        for (std::size_t k = i; k < end; ++k) {
            wordWidth += glyphs[k].advance;
            wordSize = std::max(wordSize, glyphs[k].size);
        }
        // A line of only spaces has width 0, so no break is made before its first word. At size 10
        // and wrap width 22, "ab cd" needs 10 + 5 + 10 = 25 and becomes two lines of width 10; at
        // 25 it stays whole.
        const bool lineHasWord = line.width > 0.0f;
        if (wrap && lineHasWord && line.width + pendingSpace + wordWidth > wrapWidth) endLine(g.size);
        if (wrap && wordWidth > wrapWidth) {
            // Longer than a whole line: break it glyph by glyph, at least one glyph a line.
            for (std::size_t k = i; k < end; ++k) {
                // The test for a width above 0 keeps a glyph wider than the line from leaving an
                // empty line before it. At size 10 and wrap width 12, "abcde" gives widths 10, 10
                // and 5.
                if (line.width > 0.0f && line.width + pendingSpace + glyphs[k].advance > wrapWidth) endLine(glyphs[k].size);
                line.width += pendingSpace + glyphs[k].advance;
                pendingSpace = 0.0f;
                lineMaxSize = std::max(lineMaxSize, glyphs[k].size);
                ++line.glyphCount;
            }
        } else {
            line.width += pendingSpace + wordWidth;
            pendingSpace = 0.0f;
            lineMaxSize = std::max(lineMaxSize, wordSize);
            line.glyphCount += end - i;
        }
        i = end;
    }
    // The last line has no newline to close it. Text ending in one gets an extra empty line, as
    // high as that newline's size times the spacing.
    endLine(lastSize);
    return result;
}

}  // namespace engine
