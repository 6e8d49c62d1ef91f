/*
 * Finds the first component on its own object that implements CanvasCamera when the object wakes,
 * and keeps it for the canvases; without a match camera_ stays empty.
 */
#include "ui/UICamera.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasCamera.h"

namespace MorvaneUI {

void UICamera::Awake() {
    for (const auto& c : gameObject()->components())
        if (dynamic_cast<engine::CanvasCamera*>(c.get())) {
            camera_ = c.get();
            return;
        }
}

void UICamera::Register() { engine::RegisterComponent<UICamera>("UICamera"); }

}  // namespace MorvaneUI
