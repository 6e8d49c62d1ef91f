/*
 * Answers each toast message by requesting the panel, then swapping the text and replaying the bar
 * within the same handler call.
 */
#include "meta/panels/ToastPanelMediator.h"

#include <exception>

#include "engine/core/Log.h"
#include "framework/event/EventProxy.h"
#include "core/messages/StandAloneMessages.h"
#include "meta/ui/UIPanelType.h"
#include "ui/UIManagerExtensions.h"

namespace Brivo {

MorvaneEvent::ProxyArray ToastPanelMediator::EventProxies() {
    return {MorvaneEvent::MakeProxy<PopUpToastMessage>([this](const PopUpToastMessage& m) {
        try {
            // The toast's template is in the main panel's package.
            UIManagerExtensions::OpenPanel<ToastPanelMediator>(UIPanelType::MainPanel);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("toast panel not opened: ") + e.what());
        }
        ShowMessage(m.Content);
    })};
}

// Fills _ui, which ShowMessage dereferences unchecked, so this has to run before the first message
// is shown.
void ToastPanelMediator::OnInitialize() { ViewObject()->CreateView(_ui); }

void ToastPanelMediator::ShowMessage(const std::string& msg) {
    // Text and bar are checked separately: a template lacking one still gets the other updated.
    if (engine::Text* text = _ui->TxtMessage.Get()) text->setText(msg);
    if (engine::Animation* bar = _ui->MessageBar.Get()) {
        bar->Stop();
        bar->Play();
    }
}

}  // namespace Brivo
