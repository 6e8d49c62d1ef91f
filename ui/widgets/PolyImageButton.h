#pragma once
// A colour-tint button over every graphic of the button and its children except polygon hit areas
// (which draw nothing); the list is looked up afresh at every tint, so graphics added later tint too.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace MorvaneUI {

class PolyImageButton : public engine::Button {
public:
    const std::vector<engine::Ref<engine::Graphic>>& Graphics();
    void ColorTween(glm::vec4 color, bool instant);

    static void Register();

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

    std::vector<engine::Ref<engine::Graphic>> m_graphics;
};

}  // namespace MorvaneUI
