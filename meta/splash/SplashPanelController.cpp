/*
 * Runs the splash screen's loading bar and its line of text. Initialize builds the view, adapts
 * the canvas, registers for events, hides the text and measures the bar. After that, progress
 * arrives by direct SetBarProcess calls or by message, and text by message only. The methods that
 * touch the view return early or skip that part while it is not built.
 */
#include "meta/splash/SplashPanelController.h"

#include "core/extensions/CanvasGroupExtension.h"
#include "level/tools/HelperUtilities.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventProxy.h"
#include "core/messages/UIMessage.h"
#include "ui/UIObject.h"

namespace Brivo {

void SplashPanelController::Initialize() {
    MorvaneUI::UIObject* view = View.Get();
    // Stopping here leaves UI null and no events registered.
    if (!view) {
        engine::Log::Error("SplashPanelController on \"" + gameObject()->name() + "\": no splash node list (View)");
        return;
    }
    view->CreateView(UI);
    if (engine::CanvasScaler* scaler = gameObject()->GetComponentInParent<engine::CanvasScaler>(true))
        HelperUtilities::ScreenAdaptation(scaler);
    eventOperation_.Register(*this);
    CanvasGroupExtension::SetValid(UI->LoadingInfo.Get(), false);
    // On the first set-up barLength_ is still 0 here, so the animation lands at x = 0 until the
    // second call below.
    SetBarProcess(0);
    const engine::RectTransform* bar = UI->LoadingBarRectTransform.Get();
    barLength_ = bar ? bar->rect().width : 0.0f;
    // The animation was placed before the bar was measured.
    SetBarProcess(0);
}

// The value is stored even without a view, and it is not clamped here.
void SplashPanelController::SetBarProcess(float process) {
    barProcess_ = process;
    if (!UI) return;
    if (engine::Image* image = UI->LoadingBarImage.Get()) image->setFillAmount(process);
    // Maps progress to an offset from minus half to plus half the bar length. With a length of
    // 400, process 0 gives -200, 0.5 gives 0 and 0.75 gives 100.
    if (engine::RectTransform* tip = UI->FrameAnimationRectTransform.Get())
        tip->setAnchoredPosition({(process - 0.5f) * barLength_, 10.0f});
}

std::string SplashPanelController::loadingText() const {
    if (!UI) return {};
    const engine::CanvasGroup* info = UI->LoadingInfo.Get();
    const engine::Text* text = UI->TxtLoading.Get();
    // Zero alpha counts as hidden, so text left in the node is not reported. Without a LoadingInfo
    // group the text counts as shown.
    if (!text || (info && info->alpha() <= 0.0f)) return {};
    return text->text();
}

void SplashPanelController::ShowLoadingText(const std::string& tips) {
    if (!UI) return;
    CanvasGroupExtension::SetValid(UI->LoadingInfo.Get(), true);
    if (engine::Text* text = UI->TxtLoading.Get()) text->setText(tips);
}

MorvaneEvent::ProxyArray SplashPanelController::EventProxies() {
    return {MorvaneEvent::MakeProxy<UIMessage::SetSplashLoadingTxt>(
                [this](const UIMessage::SetSplashLoadingTxt& m) { ShowLoadingText(m.Tips); }),
            MorvaneEvent::MakeProxy<UIMessage::SetSplashProcess>(
                [this](const UIMessage::SetSplashProcess& m) { SetBarProcess(m.Process); })};
}

// The event proxies capture this, so the registration must end before the component is gone.
void SplashPanelController::OnDestroy() { eventOperation_.Release(); }

void RegisterSplashPanel() {
    // Content refers to the component and its field by these strings, so renaming either breaks
    // existing scenes.
    engine::RegisterComponent<SplashPanelController>("SplashPanelController").Field("View", &SplashPanelController::View);
}

}  // namespace Brivo
