#pragma once
// Where a renderer hooks into the toast overlay: it measures the label and draws the two parts in
// the immediate-mode GUI pass. Until one is installed, text is measured by an estimate and nothing
// is drawn (the overlay's timing runs all the same).
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace Pellon {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct ToastLabelStyle {
    int fontSize = 0;
    bool richText = true;
    int border = 2;   // on every side, in pixels, as are the two below
    int padding = 2;
    int margin = 2;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    std::uint32_t normalTextColor = 0xFFFFFFFFu;  // RGBA
};

class IToastPainter {
public:
    virtual ~IToastPainter() = default;
    // Size of text drawn with style, in pixels.
    virtual glm::vec2 CalcSize(const std::string& text, const ToastLabelStyle& style) = 0;
    virtual int depth() const = 0;
    virtual void setDepth(int depth) = 0;
    // The texture is a built-in resource name.
    virtual void DrawTexture(const engine::ScreenRect& rect, const std::string& texture) = 0;
    virtual void Label(const engine::ScreenRect& rect, const std::string& text, const ToastLabelStyle& style) = 0;
};

// The estimate used without a painter: a full-width character (CJK, kana, hangul, full-width forms)
// is as wide as the font size, any other 0.55 of it; a line is 1.2 font sizes high; padding added.
glm::vec2 EstimateLabelSize(const std::string& text, const ToastLabelStyle& style);

}  // namespace Pellon
