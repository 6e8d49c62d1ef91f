#pragma once
// How an immediate-mode label looks: font size (0: kDefaultFontSize), text colour, alignment in its
// rect, rich text, word wrap and padding. Sizes come from TextMetrics plus the padding.
#include "engine/core/Rect.h"
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

class Texture2D;

struct GuiStyleState {
    Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<Texture2D> background;
};

class GuiStyle {
public:
    static constexpr int kDefaultFontSize = 14;

    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    bool wordWrap = false;
    RectOffset border;
    RectOffset padding;
    RectOffset margin;
    GuiStyleState normal;

    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // The text's size on one line per "\n", padding included.
    glm::vec2 CalcSize(std::string_view text) const;
    // Height when wrapped to `width` (padding included), whatever wordWrap says.
    float CalcHeight(std::string_view text, float width) const;
};

}  // namespace engine
