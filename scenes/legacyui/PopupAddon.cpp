/*
 * Connects a popup to scene content: its fields are registered under the names content uses, and
 * its one action can be called by name to put the popup's authored tip on the top bar.
 */
#include "scenes/legacyui/PopupAddon.h"

#include "scenes/input/InputListener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/legacyui/UIController.h"

namespace Brivo {

void PopupAddon::Register() {
    engine::RegisterComponent<PopupAddon>("PopupAddon")
        .Field("HeaderText", &PopupAddon::HeaderText)
        .Field("UpperText", &PopupAddon::UpperText)
        .Field("BottomText", &PopupAddon::BottomText)
        .Field("PopupImage", &PopupAddon::PopupImage)
        .Field("SecondPopupImage", &PopupAddon::SecondPopupImage)
        .Field("ThirdPopupImage", &PopupAddon::ThirdPopupImage)
        .Field("OKButton", &PopupAddon::OKButton)
        .Field("CancelButton", &PopupAddon::CancelButton)
        .Field("TimelineClip", &PopupAddon::TimelineClip)
        .Field("ExtraObject", &PopupAddon::ExtraObject)
        .Field("DisablePopupDarken", &PopupAddon::DisablePopupDarken)
        .Field("SiteSprite", &PopupAddon::SiteSprite)
        .Field("RewardCoin", &PopupAddon::RewardCoin)
        .Field("DoubleCoinTip", &PopupAddon::DoubleCoinTip);
}

// Scenes and animations call it by name.
void PopupAddon::Awake() { RegisterMethod("DoubleCoin", [this] { DoubleCoin(); }); }

// The tip appears on the UIController instance, not on the popup, and without a controller nothing
// happens. Only the text is passed on: no coins change here and `RewardCoin` is not read.
void PopupAddon::DoubleCoin() {
    if (UIController* bar = UIController::Instance()) bar->ShowTip(DoubleCoinTip);
}

}  // namespace Brivo
