#include "meta/startup/InitializeUICommand.h"

#include <exception>
#include <string>

#include "level/tools/HelperUtilities.h"
#include "meta/host/MetaHost.h"
#include "engine/assets/AssetStore.h"
#include "framework/localization/Localize.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/CoreSource.h"
#include "ui/UICanvas.h"
#include "ui/UIManger.h"

namespace Brivo {

namespace {

// Looked up at each notice: a subscription holding the manager itself would outlive it.
void NoticeUiLanguageChanged() {
    if (MorvaneUI::UIManger::HasInstance()) MorvaneUI::UIManger::Impl().NoticeLanguageChanged();
}

// The manager's own text (in the log) names where the authoring tool would have written the core
// source; the store says which content file of it failed, and that is what the player can mend.
std::string UiSetUpFailure(const std::exception& e) {
    std::string error;
    if (engine::AssetStore::LoadBuiltin<MorvaneUI::CoreSource>(MorvaneUI::CoreSource::kBuiltinName, &error) ||
        error.empty())
        error = e.what();
    return "The UI could not be set up: " + error + ": the game quits";
}

}  // namespace

void InitializeUICommand::OnExecute() {
    try {
        MorvaneUI::UIManger::Initialize();
    } catch (const std::exception& e) {
        // Every panel needs the manager: without it the splash would wait for ever.
        MetaHost::Get().StopStartup(UiSetUpFailure(e));
        return;
    }
    for (const auto& [layer, canvas] : MorvaneUI::UIManger::Canvases())
        if (MorvaneUI::UICanvas* ui = canvas.Get()) HelperUtilities::ScreenAdaptation(ui->CanvasScaler.Get());
    const MorvaneUtils::TimerCallback notice(&NoticeUiLanguageChanged);
    MorvaneLocalize::Localize::OnLanguageChanged.Remove(notice);  // once, however often the step runs
    MorvaneLocalize::Localize::OnLanguageChanged.Add(notice);
    NoticeComplete();
}

}  // namespace Brivo
