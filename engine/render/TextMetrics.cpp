/*
 * Measures and splits label text, handing Measure to the text shaper where one is installed.
 * Otherwise Lay does the work: it walks the bytes once, lets Tag change the current size and
 * NextCodePoint read characters, and collects glyphs plus lines that refer to them by index.
 * Measure then adds up advances and heights, and Lines joins the bytes back together. Lines uses
 * Lay even with a shaper present, so its breaks can differ from what Measure reports.
 */
#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/text/TextShaper.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// The source bytes are kept, so Lines gives back a broken byte as it came, though code holds
// U+FFFD.
struct Glyph {
    std::string bytes;
    char32_t code = 0;
    float advance = 0.0f;
    float size = 0.0f;
};

// One code point from `text` at `i`; broken sequences take one byte as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length; 0 marks a byte that cannot lead. For E2 82 AC the length is
    // 3, and 0x2, 0x02 and 0x2C join, six bits at a time, to U+20AC.
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((b >> 6) != 0x2) {
            // Steps over the lead byte alone, so the byte that broke the sequence is read afresh.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return c;
}

// A rich-text tag at text[i] ('<'): its length, and the size it sets (or 0 to pop, -1 no change).
std::optional<std::pair<std::size_t, int>> Tag(std::string_view text, std::size_t i) {
    // For the body size=20 the result is length 9, brackets included, and size 20. A tag that does
    // not match in full, such as size=0 or an unknown name, returns nullopt and is laid out as
    // plain text.
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(i + 1, close - i - 1);
    const std::size_t length = close - i + 1;
    if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/color") return std::pair{length, -1};
    if (body.starts_with("color=") && body.size() > 6) return std::pair{length, -1};
    if (body == "/size") return std::pair{length, 0};
    if (body.starts_with("size=")) {
        std::string_view value = body.substr(5);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        int size = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (ec == std::errc() && end == value.data() + value.size() && size > 0) return std::pair{length, size};
    }
    return std::nullopt;
}

// The text as glyphs, rich-text tags applied, and the line breaks (index of the first glyph of
// each line but the first, with whether the break consumed a space or newline).
struct Layout {
    std::vector<Glyph> glyphs;
    std::vector<std::vector<std::size_t>> lines;  // glyph indices per line
};

Layout Lay(std::string_view text, int fontSize, bool richText, float wrapWidth) {
    Layout out;
    // A stack: the bottom entry is the label's own size and stays, so a stray closing size tag
    // changes nothing.
    std::vector<int> sizes{std::max(1, fontSize)};
    out.lines.emplace_back();
    float lineWidth = 0.0f;
    constexpr std::size_t kNoSpace = static_cast<std::size_t>(-1);
    std::size_t lastSpace = kNoSpace;  // position in the current line
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            if (auto tag = Tag(text, i)) {
                if (tag->second > 0) sizes.push_back(tag->second);
                if (tag->second == 0 && sizes.size() > 1) sizes.pop_back();
                i += tag->first;
                continue;
            }
        }
        const std::size_t start = i;
        Glyph g;
        g.code = NextCodePoint(text, i);
        g.bytes = std::string(text.substr(start, i - start));
        g.size = static_cast<float>(sizes.back());
        // Dropped, so "\r\n" breaks once.
        if (g.code == '\r') continue;
        if (g.code == '\n') {
            out.lines.emplace_back();
            lineWidth = 0.0f;
            lastSpace = kNoSpace;
            continue;
        }
        g.advance = g.size * (TextMetrics::IsWide(g.code) ? TextMetrics::kWideAdvance : TextMetrics::kNarrowAdvance);
        auto& line = out.lines.back();
        // At size 10 and wrap width 20, "ab cd" reaches 20 at c; d would make 25, so c moves down,
        // the space goes and the lines are "ab" and "cd". A space itself does not trigger a break,
        // and an empty line takes a character however wide.
        if (wrapWidth > 0.0f && !line.empty() && lineWidth + g.advance > wrapWidth && g.code != ' ') {
            std::vector<std::size_t> carried;
            if (lastSpace != kNoSpace) {
                // Break after the space; the words after it move down, the space is dropped.
                carried.assign(line.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, line.end());
                line.resize(lastSpace);
            }
            // This may reallocate lines and leave `line` dangling, so the code below goes through
            // out.lines.back().
            out.lines.push_back(std::move(carried));
            lineWidth = 0.0f;
            for (std::size_t gi : out.lines.back()) lineWidth += out.glyphs[gi].advance;
            lastSpace = kNoSpace;
        }
        // Taken before the glyph is added, so it is the space's own index in the line.
        if (g.code == ' ') lastSpace = out.lines.back().size();
        lineWidth += g.advance;
        out.glyphs.push_back(std::move(g));
        out.lines.back().push_back(out.glyphs.size() - 1);
    }
    return out;
}

}  // namespace

// Both ends of each range count as wide; U+FFFD is in none, so broken bytes stay narrow.
bool TextMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

glm::vec2 TextMetrics::Measure(std::string_view text, int fontSize, bool richText, float wrapWidth) {
    if (TextShaper* shaper = TextShaper::Installed()) {
        ParsedRichText parsed = RichText::Parse(text, static_cast<float>(std::max(1, fontSize)), glm::vec4(1.0f), richText);
        // Empty text is one empty line high, as with the fixed metric; a lone space measures that.
        if (parsed.runs.empty()) parsed = RichText::Parse(" ", static_cast<float>(std::max(1, fontSize)), glm::vec4(1.0f), false);
        return shaper->Measure(parsed, TextBox{{0.0f, 0.0f}, wrapWidth, 1.0f}).size;
    }
    const Layout layout = Lay(text, fontSize, richText, wrapWidth);
    const float base = static_cast<float>(std::max(1, fontSize));
    float width = 0.0f, height = 0.0f;
    for (const auto& line : layout.lines) {
        // An empty line has no glyph to take a height from and uses the label's size. At size 20,
        // "ab" measures 20 x 24.
        float w = 0.0f, size = line.empty() ? base : 0.0f;
        for (std::size_t gi : line) {
            w += layout.glyphs[gi].advance;
            size = std::max(size, layout.glyphs[gi].size);
        }
        width = std::max(width, w);
        height += size * kLineHeight;
    }
    return {width, height};
}

std::vector<std::string> TextMetrics::Lines(std::string_view text, int fontSize, bool richText, float wrapWidth) {
    const Layout layout = Lay(text, fontSize, richText, wrapWidth);
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string s;
        for (std::size_t gi : line) s += layout.glyphs[gi].bytes;
        out.push_back(std::move(s));
    }
    return out;
}

std::string TextMetrics::StripRichText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A '<' that opens no known tag is kept as text.
        if (text[i] == '<')
            if (auto tag = Tag(text, i)) {
                i += tag->first;
                continue;
            }
        out += text[i++];
    }
    return out;
}

}  // namespace engine
