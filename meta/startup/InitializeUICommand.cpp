#include "meta/startup/InitializeUICommand.h"

#include "app/tools/HelperUtilities.h"
#include "framework/localization/Localize.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/UICanvas.h"
#include "ui/UIManger.h"

namespace Brivo {

namespace {

// Looked up at each notice: a subscription holding the manager itself would outlive it.
void NoticeUiLanguageChanged() {
    if (MorvaneUI::UIManger::HasInstance()) MorvaneUI::UIManger::Impl().NoticeLanguageChanged();
}

}  // namespace

void InitializeUICommand::OnExecute() {
    MorvaneUI::UIManger::Initialize();
    for (const auto& [layer, canvas] : MorvaneUI::UIManger::Canvases())
        if (MorvaneUI::UICanvas* ui = canvas.Get()) HelperUtilities::ScreenAdaptation(ui->CanvasScaler.Get());
    const MorvaneUtils::TimerCallback notice(&NoticeUiLanguageChanged);
    MorvaneLocalize::Localize::OnLanguageChanged.Remove(notice);  // once, however often the step runs
    MorvaneLocalize::Localize::OnLanguageChanged.Add(notice);
    NoticeComplete();
}

}  // namespace Brivo
