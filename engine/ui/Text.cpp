/*
 * Holds a label's text settings and measures the label through RichText and TextLayout. Setters
 * ignore an unchanged value and otherwise mark parts of the graphic dirty. No measurement is
 * stored here: Layout() and both preferred sizes parse the text again on each call.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::setFont(std::string key) {
    if (key == font_) return;
    font_ = std::move(key);
    SetAllDirty();
}
void Text::setFontSize(int size) {
    if (SetProperty(fontSize_, std::max(0, size))) SetAllDirty();
}
void Text::setFontStyle(FontStyle style) {
    if (SetProperty(fontStyle_, style)) SetAllDirty();
}
void Text::setLineSpacing(float spacing) {
    if (SetProperty(lineSpacing_, spacing)) SetAllDirty();
}
void Text::setSupportRichText(bool value) {
    if (SetProperty(supportRichText_, value)) SetAllDirty();
}
void Text::setAlignment(TextAnchor alignment) {
    // Alignment takes no part in measuring, so the layout is not marked dirty.
    if (SetProperty(alignment_, alignment)) SetVerticesDirty();
}
void Text::setHorizontalOverflow(HorizontalWrapMode mode) {
    if (SetProperty(horizontalOverflow_, mode)) SetAllDirty();
}
void Text::setVerticalOverflow(VerticalWrapMode mode) {
    if (SetProperty(verticalOverflow_, mode)) SetAllDirty();
}

ParsedRichText Text::Parsed() const {
    ParsedRichText parsed = RichText::Parse(text_, static_cast<float>(fontSize_), color(), supportRichText_);
    const bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    const bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    for (TextRun& run : parsed.runs) {
        // The component's style is added to the markup's, so a bold run stays bold under
        // FontStyle::Normal.
        run.bold = run.bold || bold;
        run.italic = run.italic || italic;
    }
    return parsed;
}

float Text::WrapWidth() const {
    // Zero tells TextLayout not to wrap; a label without an object has no rect to read.
    if (horizontalOverflow_ == HorizontalWrapMode::Overflow || !gameObject()) return 0.0f;
    // A rect of no width still wraps, one glyph a line, rather than not at all.
    return std::max(rectTransform()->rect().width, 1e-3f);
}

TextLayoutResult Text::Layout() const { return TextLayout::Layout(Parsed(), WrapWidth(), lineSpacing_); }

// Passing 0 keeps the width independent of the rect, whereas preferredHeight needs the rect's
// width settled first.
float Text::preferredWidth() const { return TextLayout::Layout(Parsed(), 0.0f, lineSpacing_).width; }

float Text::preferredHeight() const { return Layout().height; }

}  // namespace engine
