#pragma once
// A rect's layout sizes, read from the layout elements on its object. Preferred sizes are never below
// the minimum; a rect without elements has 0 for everything.
#include <functional>

namespace engine {

class ILayoutElement;
class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);

    // The value of the highest-priority active element with an opinion (>= 0); among equal
    // priorities the largest. `source` receives the element it came from.
    static float GetLayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue, const ILayoutElement** source = nullptr);
};

}  // namespace engine
