#pragma once
// Rich text markup of labels: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA> (or #RGB, #RGBA, or a
// colour name), <size=N> and <size="N">. A tag counts only when it is well formed and closed by its
// matching end tag, nested properly; anything else stays in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TextRun {
    std::string text;
    float size = 14.0f;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

struct ParsedRichText {
    std::string plainText;
    std::vector<TextRun> runs;  // neighbours differ in style
};

class RichText {
public:
    // With `richText` false the whole text is one run in the base style.
    static ParsedRichText Parse(std::string_view text, float baseSize, glm::vec4 baseColor, bool richText = true);
    static std::optional<glm::vec4> ParseColor(std::string_view value);
};

}  // namespace engine
