#include "meta/panels/RevivePanelMediator.h"

#include "framework/timer/WaitTimeActionInstance.h"

namespace MorvaneUIExport {
class RevivePanel {};
}  // namespace MorvaneUIExport

namespace Brivo {

RevivePanelMediator::RevivePanelMediator() = default;
RevivePanelMediator::~RevivePanelMediator() = default;

void RevivePanelMediator::OnBtnClick(engine::Button* btn) { UIPanel::OnBtnClick(btn); }
void RevivePanelMediator::OnInitialize() {}
void RevivePanelMediator::BeforeShow() { UIPanel::BeforeShow(); }
void RevivePanelMediator::AfterShow() { UIPanel::AfterShow(); }
void RevivePanelMediator::AfterHide() { UIPanel::AfterHide(); }

}  // namespace Brivo
