#include "meta/splash/SplashPanelController.h"

#include "app/tools/HelperUtilities.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventProxy.h"
#include "meta/messages/UIMessage.h"

namespace Brivo {

void SplashPanelController::Initialize() {
    if (engine::CanvasScaler* scaler = gameObject()->GetComponentInParent<engine::CanvasScaler>(true))
        HelperUtilities::ScreenAdaptation(scaler);
    eventOperation_.Register(*this);
    if (engine::SceneObject* info = LoadingInfo.Get()) info->SetActive(false);
    SetBarProcess(0);
    const engine::RectTransform* bar = LoadingBarRectTransform.Get();
    barLength_ = bar ? bar->rect().width : 0.0f;
    // The animation was placed before the bar was measured.
    SetBarProcess(0);
}

void SplashPanelController::SetBarProcess(float process) {
    barProcess_ = process;
    if (engine::Image* image = LoadingBarImage.Get()) image->setFillAmount(process);
    if (engine::RectTransform* tip = FrameAnimationRectTransform.Get())
        tip->setAnchoredPosition({(process - 0.5f) * barLength_, 10.0f});
}

std::string SplashPanelController::loadingText() const {
    const engine::SceneObject* info = LoadingInfo.Get();
    const engine::Text* text = TxtLoading.Get();
    if (!text || (info && !info->activeSelf())) return {};
    return text->text();
}

void SplashPanelController::ShowLoadingText(const std::string& tips) {
    if (engine::SceneObject* info = LoadingInfo.Get()) info->SetActive(true);
    if (engine::Text* text = TxtLoading.Get()) text->setText(tips);
}

MorvaneEvent::ProxyArray SplashPanelController::EventProxies() {
    return {MorvaneEvent::MakeProxy<UIMessage::SetSplashLoadingTxt>(
                [this](const UIMessage::SetSplashLoadingTxt& m) { ShowLoadingText(m.Tips); }),
            MorvaneEvent::MakeProxy<UIMessage::SetSplashProcess>(
                [this](const UIMessage::SetSplashProcess& m) { SetBarProcess(m.Process); })};
}

void SplashPanelController::OnDestroy() { eventOperation_.Release(); }

void RegisterSplashPanel() {
    engine::RegisterComponent<SplashPanelController>("SplashPanelController")
        .Field("LoadingInfo", &SplashPanelController::LoadingInfo)
        .Field("TxtLoading", &SplashPanelController::TxtLoading)
        .Field("LoadingBarRectTransform", &SplashPanelController::LoadingBarRectTransform)
        .Field("LoadingBarImage", &SplashPanelController::LoadingBarImage)
        .Field("FrameAnimationRectTransform", &SplashPanelController::FrameAnimationRectTransform);
}

}  // namespace Brivo
