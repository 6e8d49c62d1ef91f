#include "meta/ads/AdManager.h"

#include "framework/event/EventKit.h"
#include "framework/localization/Localize.h"
#include "meta/messages/StandAloneMessages.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

const char* VideoSceneNameText(VideoSceneName sceneName) {
    switch (sceneName) {
        case VideoSceneName::Shop: return "Shop";
        case VideoSceneName::CoinExchangePanel: return "CoinExchangePanel";
        case VideoSceneName::OnlineRewardPanel: return "OnlineRewardPanel";
        case VideoSceneName::RevivePanel: return "RevivePanel";
    }
    return "";
}

void AdManager::ShowBanner() {
    if (bannerShown_) return;
    Pellon::PellonSdk::Instance()->ShowBanner(Pellon::BannerType::Top);
    bannerShown_ = true;
}

void AdManager::HideBanner() {
    Pellon::PellonSdk::Instance()->HideBanner();
    bannerShown_ = false;
}

void AdManager::ShowVideo(VideoSceneName sceneName, std::function<void()> success, std::function<void()> fail) {
    auto* sdk = Pellon::PellonSdk::Instance();
    if (sdk->HasVideo()) {
        sdk->ShowVideo(VideoSceneNameText(sceneName), std::move(success), std::move(fail));
        return;
    }
    std::string tip;
    try {
        tip = MorvaneLocalize::Localize::Get("messagebox_no_ad_tip");
    } catch (const std::exception&) {
        tip.clear();  // a missing text still tells the player something happened
    }
    MorvaneEvent::EventKit::Publish(PopUpToastMessage(tip));
}

}  // namespace Brivo
