/*
 * Registers the invisible raycast graphic together with the fields GraphicFields adds.
 */
#include "ui/effects/UIRayCast.h"

#include "engine/ui/UITypes.h"

namespace MorvaneUI {

void UIRayCast::Register() {
    auto b = engine::RegisterComponent<UIRayCast>("UIRayCast");
    engine::UITypes::GraphicFields(b);
}

}  // namespace MorvaneUI
