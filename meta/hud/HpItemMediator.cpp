/*
 * Shows a pooled heart as full or empty by passing opposite states to its two canvas groups. IsLit
 * keeps no flag of its own and reads the answer back from the show group's alpha.
 */
#include "meta/hud/HpItemMediator.h"

#include "core/extensions/CanvasGroupExtension.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/hud/HudViewAccess.h"

namespace Brivo {

void HpItemMediator::UpdateUI(bool isShow) {
    CanvasGroupExtension::SetValid(imgHpItemShow.Get(), isShow);
    CanvasGroupExtension::SetValid(imgHpItemHide.Get(), !isShow);
}

bool HpItemMediator::IsLit() const {
    const engine::CanvasGroup* shown = imgHpItemShow.Get();
    // A missing show group reads as unlit, and an alpha of exactly 0.5 already counts as lit.
    return shown && shown->alpha() >= 0.5f;
}

void HpItemMediator::OnPoolObjectCreate() {
    hud::BindPart(*this, imgHpItemHide, "ImgHpItemHide");
    hud::BindPart(*this, imgHpItemShow, "ImgHpItemShow");
}

void HpItemMediator::Register() {
    engine::RegisterComponent<HpItemMediator>("HpItemMediator")
        .Field("imgHpItemHide", &HpItemMediator::imgHpItemHide)
        .Field("imgHpItemShow", &HpItemMediator::imgHpItemShow);
}

}  // namespace Brivo
