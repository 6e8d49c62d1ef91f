#pragma once
// A colour-tint button that tints every graphic of the button and its children, not only its target
// graphic. Only the colour-tint transition is offered.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace MorvaneUI {

class MultiImageButton : public engine::Button {
public:
    // Active graphics of the button and its children, found on first use and cached.
    const std::vector<engine::Ref<engine::Graphic>>& Graphics();
    void ColorTween(glm::vec4 color, bool instant);

    static void Register();

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

    std::vector<engine::Ref<engine::Graphic>> m_graphics;
};

}  // namespace MorvaneUI
