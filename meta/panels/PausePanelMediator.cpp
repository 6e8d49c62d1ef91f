#include "meta/panels/PausePanelMediator.h"

namespace MorvaneUIExport {
class PausePanel {};
}  // namespace MorvaneUIExport

namespace Brivo {

PausePanelMediator::PausePanelMediator() = default;
PausePanelMediator::~PausePanelMediator() = default;

void PausePanelMediator::OnBtnClick(engine::Button* btn) { UIPanel::OnBtnClick(btn); }
void PausePanelMediator::OnInitialize() {}

}  // namespace Brivo
