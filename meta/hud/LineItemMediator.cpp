/*
 * Tints a pooled separator with one of two registered colours and remembers the state in a flag.
 */
#include "meta/hud/LineItemMediator.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "meta/hud/HudViewAccess.h"

namespace Brivo {

void LineItemMediator::UpdateUI(bool isShow) {
    // Set before the image is checked, so IsLit() follows the last call even on an item without
    // its image.
    lit_ = isShow;
    if (engine::Image* line = ImgLine.Get()) line->setColor(isShow ? showColor : hideColor);
}

void LineItemMediator::OnPoolObjectCreate() {
    hud::BindPart(*this, ImgLine, "ImgLine");
}

void LineItemMediator::Register() {
    engine::RegisterComponent<LineItemMediator>("LineItemMediator")
        .Field("showColor", &LineItemMediator::showColor)
        .Field("hideColor", &LineItemMediator::hideColor)
        .Field("ImgLine", &LineItemMediator::ImgLine);
}

}  // namespace Brivo
