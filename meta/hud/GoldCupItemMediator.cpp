#include "meta/hud/GoldCupItemMediator.h"

#include "app/extensions/CanvasGroupExtension.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace Brivo {

void GoldCupItemMediator::UpdateUI(bool isShow) {
    CanvasGroupExtension::SetValid(imgGoldShowCanvasGroup.Get(), isShow);
    CanvasGroupExtension::SetValid(imgGoldHideCanvasGroup.Get(), !isShow);
}

bool GoldCupItemMediator::IsLit() const {
    const engine::CanvasGroup* shown = imgGoldShowCanvasGroup.Get();
    return shown && shown->alpha() >= 0.5f;
}

void GoldCupItemMediator::Register() {
    engine::RegisterComponent<GoldCupItemMediator>("GoldCupItemMediator")
        .Field("imgGoldHideCanvasGroup", &GoldCupItemMediator::imgGoldHideCanvasGroup)
        .Field("imgGoldShowCanvasGroup", &GoldCupItemMediator::imgGoldShowCanvasGroup);
}

}  // namespace Brivo
