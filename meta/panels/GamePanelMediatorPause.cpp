// The pause screen is a panel of its own; a build without it keeps the HUD's pause as a stop of time.
#include "core/logging/Log.h"
#include "meta/panels/GamePanelMediator.h"
#include "meta/ui/UIPanelType.h"
#include "ui/UIManagerExtensions.h"

#if __has_include("meta/panels/PausePanelMediator.h")
#include "meta/panels/PausePanelMediator.h"
#define BRIVO_HAS_PAUSE_PANEL 1
#endif

namespace Brivo {

void GamePanelMediator::OpenPausePanel() {
#ifdef BRIVO_HAS_PAUSE_PANEL
    UIManagerExtensions::OpenPanel<PausePanelMediator>(UIPanelType::PausePanel);
#else
    Varnel::Log::WriteError("pause panel not built");
#endif
}

}  // namespace Brivo
