/*
 * Turns a layer key into its name by a plain switch.
 */
#include "ui/CanvasLayer.h"

namespace MorvaneUI {

std::string CanvasLayerName(CanvasLayer layer) {
    switch (layer) {
        case CanvasLayer::Bottom: return "Bottom";
        case CanvasLayer::BottomRise: return "BottomRise";
        case CanvasLayer::Middle: return "Middle";
        case CanvasLayer::MiddleRise: return "MiddleRise";
        case CanvasLayer::Upper: return "Upper";
        case CanvasLayer::UpperRise: return "UpperRise";
        case CanvasLayer::Top: return "Top";
        case CanvasLayer::TopRise: return "TopRise";
        case CanvasLayer::Notice: return "Notice";
        case CanvasLayer::NoticeRise: return "NoticeRise";
    }
    // Reached only by a value outside the enumeration, for example 950 cast to CanvasLayer, which
    // gives "950". A new layer needs its own case above to get a name.
    return std::to_string(static_cast<int>(layer));
}

}  // namespace MorvaneUI
