#include "meta/panels/LevelLoadingPanelMediator.h"

#include "framework/event/EventProxy.h"
#include "meta/messages/StandAloneMessages.h"
#include "ui/UIManger.h"

namespace Brivo {

MorvaneEvent::ProxyArray LevelLoadingPanelMediator::EventProxies() {
    return {MorvaneEvent::MakeProxy<LevelLoadingProcess>([](const LevelLoadingProcess& m) {
        // Exactly 1 is the start-up's last stage; anything short of it keeps the screen up.
        if (m.targetProcess == 1.0f) MorvaneUI::UIManger::ClosePanel<LevelLoadingPanelMediator>();
    })};
}

}  // namespace Brivo
