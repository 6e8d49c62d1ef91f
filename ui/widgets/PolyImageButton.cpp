#include "ui/widgets/PolyImageButton.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UITypes.h"
#include "ui/widgets/GraphicsUnder.h"
#include "ui/widgets/PolygonButtonImage.h"
#include "ui/widgets/StateColor.h"

namespace MorvaneUI {

const std::vector<engine::Ref<engine::Graphic>>& PolyImageButton::Graphics() {
    m_graphics = GraphicsUnder(gameObject());
    std::erase_if(m_graphics, [](const engine::Ref<engine::Graphic>& g) { return dynamic_cast<PolygonButtonImage*>(g.Get()); });
    return m_graphics;
}

void PolyImageButton::ColorTween(glm::vec4 color, bool instant) {
    if (!targetGraphic()) return;
    const float duration = instant ? 0.0f : colors().fadeDuration;
    for (const auto& g : Graphics())
        if (engine::Graphic* graphic = g.Get()) graphic->CrossFadeColor(color, duration, true, true);
}

void PolyImageButton::DoStateTransition(SelectionState state, bool instant) {
    const glm::vec4 color = StateColor(colors(), state);
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (transition() != Transition::ColorTint) throw std::logic_error("PolyImageButton supports only the colour-tint transition");
    ColorTween(color * colors().colorMultiplier, instant);
}

void PolyImageButton::Register() {
    auto b = engine::RegisterComponent<PolyImageButton>("PolyImageButton");
    engine::UITypes::SelectableFields(b);
}

}  // namespace MorvaneUI
