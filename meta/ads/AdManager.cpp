#include "meta/ads/AdManager.h"

#include <memory>

#include "framework/event/EventKit.h"
#include "framework/localization/Localize.h"
#include "core/messages/StandAloneMessages.h"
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
        // A channel may report one video's reward more than once, or a close after its reward, and
        // the facade keeps the receivers for its own late callbacks: of one shown video only the
        // first outcome counts.
        auto settled = std::make_shared<bool>(false);
        auto once = [settled](std::function<void()> action) {
            return [settled, action = std::move(action)] {
                if (*settled) return;
                *settled = true;
                if (action) action();
            };
        };
        sdk->ShowVideo(VideoSceneNameText(sceneName), once(std::move(success)), once(std::move(fail)));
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
