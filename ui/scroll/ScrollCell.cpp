/*
 * Maps a cell's visibility to the active flag of its scene object; without an object it reads as
 * hidden and SetVisible does nothing.
 */
#include "ui/scroll/ScrollCell.h"

#include "engine/scene/SceneObject.h"

namespace MorvaneUI {

bool ScrollCell::IsVisible() const { return gameObject() && gameObject()->activeSelf(); }

void ScrollCell::SetVisible(bool visible) {
    if (gameObject()) gameObject()->SetActive(visible);
}

}  // namespace MorvaneUI
