#include "ui/widgets/MultiImageButton.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UITypes.h"
#include "ui/widgets/GraphicsUnder.h"
#include "ui/widgets/StateColor.h"

namespace MorvaneUI {

const std::vector<engine::Ref<engine::Graphic>>& MultiImageButton::Graphics() {
    if (m_graphics.empty()) m_graphics = GraphicsUnder(gameObject());
    return m_graphics;
}

void MultiImageButton::ColorTween(glm::vec4 color, bool instant) {
    if (!targetGraphic()) return;
    const float duration = instant ? 0.0f : colors().fadeDuration;
    for (const auto& g : Graphics())
        if (engine::Graphic* graphic = g.Get()) graphic->CrossFadeColor(color, duration, true, true);
}

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
    const glm::vec4 color = StateColor(colors(), state);
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (transition() != Transition::ColorTint) throw std::logic_error("MultiImageButton supports only the colour-tint transition");
    ColorTween(color * colors().colorMultiplier, instant);
}

void MultiImageButton::Register() {
    auto b = engine::RegisterComponent<MultiImageButton>("MultiImageButton");
    engine::UITypes::SelectableFields(b);
}

}  // namespace MorvaneUI
