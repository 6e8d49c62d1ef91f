#pragma once
// The keys of the UI manager's layer canvases and how a layer treats its panels. The values are keys
// only: the drawing order comes from each canvas template's own sorting settings.
#include <string>

namespace MorvaneUI {

enum class CanvasLayer : int {
    Bottom = 900,
    BottomRise = 800,
    Middle = 700,
    MiddleRise = 600,
    Upper = 500,
    UpperRise = 400,
    Top = 300,
    TopRise = 200,
    Notice = 100,
    NoticeRise = 50,
};

// Single: opening a panel first closes the layer's other panels. Multiple: panels open side by side.
enum class PanelMode : int { Single = 0, Multiple = 1 };

// "Bottom", ...; the number for a value without a name.
std::string CanvasLayerName(CanvasLayer layer);

}  // namespace MorvaneUI
