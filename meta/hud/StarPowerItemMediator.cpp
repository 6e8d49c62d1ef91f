/*
 * Shows a pooled stunt slot as filled or empty through two canvas groups that get opposite states
 * from a single UpdateUI call. No flag is stored: IsLit depends on the show group's current alpha,
 * so changing that alpha elsewhere changes its answer too.
 */
#include "meta/hud/StarPowerItemMediator.h"

#include "core/extensions/CanvasGroupExtension.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/hud/HudViewAccess.h"

namespace Brivo {

void StarPowerItemMediator::UpdateUI(bool isShow) {
    CanvasGroupExtension::SetValid(imgStarPowerShow.Get(), isShow);
    CanvasGroupExtension::SetValid(imgStarPowerHide.Get(), !isShow);
}

bool StarPowerItemMediator::IsLit() const {
    const engine::CanvasGroup* shown = imgStarPowerShow.Get();
    // With no show group the slot reads as empty; an alpha of 0.5 is the lowest that reads as
    // filled.
    return shown && shown->alpha() >= 0.5f;
}

void StarPowerItemMediator::OnPoolObjectCreate() {
    hud::BindPart(*this, imgStarPowerHide, "ImgStarPowerHide");
    hud::BindPart(*this, imgStarPowerShow, "ImgStarPowerShow");
}

void StarPowerItemMediator::Register() {
    engine::RegisterComponent<StarPowerItemMediator>("StarPowerItemMediator")
        .Field("imgStarPowerHide", &StarPowerItemMediator::imgStarPowerHide)
        .Field("imgStarPowerShow", &StarPowerItemMediator::imgStarPowerShow);
}

}  // namespace Brivo
