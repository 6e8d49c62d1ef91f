#pragma once
// The immediate-mode GUI: labels and textures drawn on top of everything, from OnGUI (GuiDrawer.h).
// Rects are pixels from the top-left corner of the screen, y down. Each command takes the current
// depth and colour; at the end of the pass commands are drawn by descending depth (a lower depth
// is drawn later, so on top), equal depths in call order. Calls outside the pass are dropped with
// an error, as there is nothing to draw them into.
#include <memory>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/GuiStyle.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture;

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

class Gui {
public:
    static int depth();
    static void setDepth(int depth);
    // Tints everything drawn after it in the pass; white at the start of each pass.
    static Color color();
    static void setColor(Color c);

    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
    static void Label(const Rect& rect, std::string_view text);
    static void DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture,
                            ScaleMode mode = ScaleMode::StretchToFill, bool alphaBlend = true);

    static bool inPass();
    // The pass (the render module runs it every frame after the cameras).
    static void RunPass();
    static void ResetForTests();
};

}  // namespace engine
