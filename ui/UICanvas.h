#pragma once
// The component on each layer canvas template: the canvas's own engine components, the layer it is
// registered under and how the layer treats its panels.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/CanvasLayer.h"

namespace engine {
class Canvas;
class CanvasGroup;
class CanvasScaler;
class GraphicRaycaster;
}  // namespace engine

namespace MorvaneUI {

class UICanvas : public engine::Component {
public:
    engine::Ref<engine::Canvas> Canvas;
    engine::Ref<engine::CanvasScaler> CanvasScaler;
    engine::Ref<engine::GraphicRaycaster> GraphicRaycaster;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    CanvasLayer Layer = CanvasLayer::Bottom;
    PanelMode Mode = PanelMode::Single;

    // Fills the four engine components from this object.
    void LoadComponent();
    // Content may leave the four out; they are then taken from the object.
    void Awake() override;

    static void Register();
};

}  // namespace MorvaneUI
