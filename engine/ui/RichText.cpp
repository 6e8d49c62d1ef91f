/*
 * Turns marked-up label text into a plain string and a list of styled runs. Parse works in three
 * passes: it cuts the source into text and tag tokens, pairs the tags with a stack, then replays
 * the tokens over a stack of styles. A tag that is malformed or stays unpaired is appended as
 * ordinary text. Tokens are views into the caller's string, which must live until Parse returns;
 * the result holds its own copies.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {
enum class TagKind { Bold, Italic, Color, Size };

// For plain text only the text view matters. color and size are filled just for opening tags of
// that kind, and paired is set later, by the second pass of Parse.
struct Token {
    std::string_view text;  // the source text of the token
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    glm::vec4 color{1.0f};
    float size = 0.0f;
    bool paired = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    float out = 0.0f;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be a number, so "20px" is refused. from_chars also accepts "inf" and
    // "nan", which the finite check turns away; 0 is allowed.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out) || out < 0.0f) return std::nullopt;
    return out;
}

// Reads a tag starting at text[pos] == '<'; nullopt when it is not one we know.
std::optional<Token> ReadTag(std::string_view text, std::size_t pos) {
    const std::size_t close = text.find('>', pos);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inner = text.substr(pos + 1, close - pos - 1);
    Token t;
    t.text = text.substr(pos, close - pos + 1);
    t.isTag = true;
    if (!inner.empty() && inner.front() == '/') {
        t.closing = true;
        inner.remove_prefix(1);
    }
    std::string_view name = inner;
    std::string_view value;
    const std::size_t eq = inner.find('=');
    if (eq != std::string_view::npos) {
        name = inner.substr(0, eq);
        value = inner.substr(eq + 1);
    }
    // Names must match exactly, so <B> and < b> remain text.
    if (name == "b")
        t.kind = TagKind::Bold;
    else if (name == "i")
        t.kind = TagKind::Italic;
    else if (name == "color")
        t.kind = TagKind::Color;
    else if (name == "size")
        t.kind = TagKind::Size;
    else
        return std::nullopt;
    const bool takesValue = t.kind == TagKind::Color || t.kind == TagKind::Size;
    if (t.closing) {
        if (eq != std::string_view::npos) return std::nullopt;
        return t;
    }
    // A value must be present exactly when the tag takes one: <b=1> and a bare <color> both fail
    // here.
    if (takesValue != (eq != std::string_view::npos)) return std::nullopt;
    if (t.kind == TagKind::Color) {
        auto c = RichText::ParseColor(Unquote(value));
        if (!c) return std::nullopt;
        t.color = *c;
    } else if (t.kind == TagKind::Size) {
        auto s = ParseSize(value);
        if (!s) return std::nullopt;
        t.size = *s;
    }
    return t;
}

struct Style {
    float size;
    glm::vec4 color;
    bool bold = false;
    bool italic = false;
};

void Append(ParsedRichText& out, std::string_view text, const Style& s) {
    if (text.empty()) return;
    out.plainText.append(text);
    if (!out.runs.empty()) {
        TextRun& last = out.runs.back();
        // Merging keeps a literal tag from splitting a run: the text before it, the tag and the
        // text after it share one style and end up in one run.
        if (last.size == s.size && last.color == s.color && last.bold == s.bold && last.italic == s.italic) {
            last.text.append(text);
            return;
        }
    }
    out.runs.push_back({std::string(text), s.size, s.color, s.bold, s.italic});
}
}  // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view v) {
    if (v.empty()) return std::nullopt;
    if (v.front() == '#') {
        v.remove_prefix(1);
        // Every digit is checked first, so the channel lambda never meets the -1 of HexDigit.
        for (char c : v)
            if (HexDigit(c) < 0) return std::nullopt;
        auto channel = [&](std::size_t i, std::size_t width) {
            // Times 17 doubles the digit, as the short form asks: 8 becomes 136, the same as 88,
            // and f becomes 255.
            if (width == 1) return static_cast<float>(HexDigit(v[i]) * 17) / 255.0f;
            return static_cast<float>(HexDigit(v[i]) * 16 + HexDigit(v[i + 1])) / 255.0f;
        };
        switch (v.size()) {
            case 3: return glm::vec4(channel(0, 1), channel(1, 1), channel(2, 1), 1.0f);
            case 4: return glm::vec4(channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1));
            case 6: return glm::vec4(channel(0, 2), channel(2, 2), channel(4, 2), 1.0f);
            case 8: return glm::vec4(channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2));
            default: return std::nullopt;
        }
    }
    struct Named {
        std::string_view name;
        const char* hex;
    };
    static constexpr Named kNames[] = {
        {"aqua", "#00ffffff"},      {"black", "#000000ff"},  {"blue", "#0000ffff"},   {"brown", "#a52a2aff"},
        {"cyan", "#00ffffff"},      {"darkblue", "#0000a0ff"}, {"fuchsia", "#ff00ffff"}, {"green", "#008000ff"},
        {"grey", "#808080ff"},      {"lightblue", "#add8e6ff"}, {"lime", "#00ff00ff"}, {"magenta", "#ff00ffff"},
        {"maroon", "#800000ff"},    {"navy", "#000080ff"},   {"olive", "#808000ff"},  {"orange", "#ffa500ff"},
        {"purple", "#800080ff"},    {"red", "#ff0000ff"},    {"silver", "#c0c0c0ff"}, {"teal", "#008080ff"},
        {"white", "#ffffffff"},     {"yellow", "#ffff00ff"},
    };
    // The recursion goes one level deep, because every table entry starts with '#'.
    for (const Named& n : kNames)
        if (n.name == v) return ParseColor(n.hex);
    return std::nullopt;
}

ParsedRichText RichText::Parse(std::string_view text, float baseSize, glm::vec4 baseColor, bool richText) {
    ParsedRichText out;
    const Style base{baseSize, baseColor};
    if (!richText) {
        Append(out, text, base);
        return out;
    }
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        auto tag = ReadTag(text, i);
        // Scanning goes on at the next character, so in "a < b <b>x</b>" the stray '<' does not
        // hide the real tag after it.
        if (!tag) continue;
        if (i > textStart) tokens.push_back({text.substr(textStart, i - textStart)});
        tokens.push_back(*tag);
        // Lands on the '>' and lets the loop step past it: for <b> at 0, i becomes 2 and textStart
        // 3.
        i += tag->text.size() - 1;
        textStart = i + 1;
    }
    if (textStart < text.size()) tokens.push_back({text.substr(textStart)});

    // Pair end tags with the open tag on top of the stack; the rest is literal text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].paired = true;
            t.paired = true;
            open.pop_back();
        }
    }

    // The base style is never popped, since each paired end tag follows its own paired opening
    // tag.
    std::vector<Style> styles{base};
    for (const Token& t : tokens) {
        if (!t.isTag || !t.paired) {
            Append(out, t.text, styles.back());
            continue;
        }
        if (t.closing) {
            styles.pop_back();
            continue;
        }
        // Starts from the enclosing style, so nested tags add up; an inner size replaces the outer
        // one.
        Style s = styles.back();
        switch (t.kind) {
            case TagKind::Bold: s.bold = true; break;
            case TagKind::Italic: s.italic = true; break;
            case TagKind::Color: s.color = t.color; break;
            case TagKind::Size: s.size = t.size; break;
        }
        styles.push_back(s);
    }
    return out;
}

}  // namespace engine
