#pragma once
// The short notices of the meta game in a message bar over everything else (its template lives in
// the main panel's package, on the Notice layer). Driven by PopUpToastMessage alone: a message opens
// the panel when needed and shows its text; each new one replaces the text and starts the bar's clip
// over. The subscription lives from the panel's creation, so a message before the first open is lost.
#include <memory>
#include <string>

#include "meta/views/ToastPanel.h"
#include "ui/UIPanel.h"

namespace Brivo {

class ToastPanelMediator : public MorvaneUI::UIPanel {
public:
    MorvaneEvent::ProxyArray EventProxies() override;

    void ShowMessage(const std::string& msg);

    const MorvaneUIExport::ToastPanel* View() const { return _ui.get(); }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<MorvaneUIExport::ToastPanel> _ui;
};

}  // namespace Brivo
