/*
 * Sizes labels by measuring the text at the effective font size and adding the padding.
 */
#include "engine/render/GuiStyle.h"

#include <algorithm>

#include "engine/render/TextMetrics.h"

namespace engine {

glm::vec2 GuiStyle::CalcSize(std::string_view text) const {
    const glm::vec2 content = TextMetrics::Measure(text, effectiveFontSize(), richText);
    return content + glm::vec2(float(padding.horizontal()), float(padding.vertical()));
}

float GuiStyle::CalcHeight(std::string_view text, float width) const {
    // Width 100 with 10 of horizontal padding wraps at 90; the floor of 1 keeps the wrap width
    // positive.
    const float inner = std::max(1.0f, width - float(padding.horizontal()));
    return TextMetrics::Measure(text, effectiveFontSize(), richText, inner).y + float(padding.vertical());
}

}  // namespace engine
