#include "meta/startup/InitializeUICommand.h"

#include "framework/localization/Localize.h"
#include "ui/UIManger.h"

namespace Brivo {

void InitializeUICommand::OnExecute() {
    MorvaneUI::UIManger::Initialize();
    MorvaneLocalize::Localize::OnLanguageChanged.Add(
        MorvaneUtils::TimerCallback(&MorvaneUI::UIManger::Impl(), &MorvaneUI::UIManagerImpl::NoticeLanguageChanged));
    NoticeComplete();
}

}  // namespace Brivo
