#pragma once
// The splash screen of the first scene: a loading bar with a small animation riding on the tip of
// its filled part, and a line of loading information that stays hidden until the first stage name
// arrives (UIMessage::SetSplashLoadingTxt). The start-up loading component sets it up when it wakes
// and moves the bar every frame (also through UIMessage::SetSplashProcess).
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/event/IEventOperation.h"
#include "meta/views/SplashPanel.h"

namespace MorvaneUI {
class UIObject;
}

namespace Brivo {

class SplashPanelController : public engine::Component, public MorvaneEvent::IEventOperation {
public:
    // Declared with the splash design; nothing reads them.
    static constexpr float LOADING_BAR_SIZE_MIN = 48;
    static constexpr float LOADING_BAR_SIZE_MAX = 498;
    static constexpr float DESIGN_WIDTH = 1080;
    static constexpr float DESIGN_HEIGHT = 1920;

    // The node list of the splash template, set in the scene.
    engine::Ref<MorvaneUI::UIObject> View;
    // Its view, built by Initialize.
    std::unique_ptr<MorvaneUIExport::SplashPanel> UI;

    void Initialize();
    // process 0..1: the bar's fill, and the animation at ((process - 0.5) x bar length, 10).
    void SetBarProcess(float process);

    float barLength() const { return barLength_; }
    float barProcess() const { return barProcess_; }
    // The information line; empty while hidden.
    std::string loadingText() const;

    MorvaneEvent::EventOperation EventOperation() const override { return eventOperation_; }
    void SetEventOperation(MorvaneEvent::EventOperation operation) override { eventOperation_ = operation; }
    MorvaneEvent::ProxyArray EventProxies() override;

    void OnDestroy() override;

private:
    void ShowLoadingText(const std::string& tips);

    float barLength_ = 0;
    float barProcess_ = 0;
    MorvaneEvent::EventOperation eventOperation_;
};

// Makes the splash panel known to content, once.
void RegisterSplashPanel();

}  // namespace Brivo
