#pragma once
// The colour of a selection state in a colour block; a state outside the five is refused.
#include <stdexcept>

#include <glm/glm.hpp>

#include "engine/ui/Selectable.h"

namespace MorvaneUI {

inline glm::vec4 StateColor(const engine::ColorBlock& colors, engine::Selectable::SelectionState state) {
    using S = engine::Selectable::SelectionState;
    switch (state) {
        case S::Normal: return colors.normalColor;
        case S::Highlighted: return colors.highlightedColor;
        case S::Pressed: return colors.pressedColor;
        case S::Selected: return colors.selectedColor;
        case S::Disabled: return colors.disabledColor;
    }
    throw std::out_of_range("state");
}

}  // namespace MorvaneUI
