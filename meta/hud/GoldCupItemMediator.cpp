/*
 * Shows a cup as lit or unlit through two canvas groups, which UpdateUI always switches in
 * opposite directions. The groups come from the registered fields or are bound by part name when
 * the pool creates the object.
 */
#include "meta/hud/GoldCupItemMediator.h"

#include "core/extensions/CanvasGroupExtension.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/hud/HudViewAccess.h"

namespace Brivo {

void GoldCupItemMediator::UpdateUI(bool isShow) {
    CanvasGroupExtension::SetValid(imgGoldShowCanvasGroup.Get(), isShow);
    CanvasGroupExtension::SetValid(imgGoldHideCanvasGroup.Get(), !isShow);
}

// Reads the state back from the alpha of the lit group: 0.5 counts as lit, 0.4 does not, and
// neither does a missing group.
bool GoldCupItemMediator::IsLit() const {
    const engine::CanvasGroup* shown = imgGoldShowCanvasGroup.Get();
    return shown && shown->alpha() >= 0.5f;
}

void GoldCupItemMediator::OnPoolObjectCreate() {
    hud::BindPart(*this, imgGoldHideCanvasGroup, "ImgGoldHide");
    hud::BindPart(*this, imgGoldShowCanvasGroup, "ImgGoldShow");
}

void GoldCupItemMediator::Register() {
    engine::RegisterComponent<GoldCupItemMediator>("GoldCupItemMediator")
        .Field("imgGoldHideCanvasGroup", &GoldCupItemMediator::imgGoldHideCanvasGroup)
        .Field("imgGoldShowCanvasGroup", &GoldCupItemMediator::imgGoldShowCanvasGroup);
}

}  // namespace Brivo
