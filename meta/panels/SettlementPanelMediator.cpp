#include "meta/panels/SettlementPanelMediator.h"

#include <string>

#include "engine/core/Log.h"

namespace MorvaneUIExport {
class SettlementPanel {};
}  // namespace MorvaneUIExport

namespace Brivo {

SettlementPanelMediator::SettlementPanelMediator() = default;
SettlementPanelMediator::~SettlementPanelMediator() = default;

void SettlementPanelMediator::OnInitialize() {}

void SettlementPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    if (const OpenModel* model = std::any_cast<OpenModel>(&DataOpen)) _openModel = *model;
    if (!_openModel) {
        engine::Log::Warning("Settlement: opened without a result");
        return;
    }
    lastOpened_ = _openModel;
    engine::Log::Info("Settlement: level " + std::to_string(_openModel->LevelID) + ", win " + (_openModel->IsWin ? "true" : "false"));
}

void SettlementPanelMediator::AfterShow() { UIPanel::AfterShow(); }
void SettlementPanelMediator::OnBtnClick(engine::Button* btn) { UIPanel::OnBtnClick(btn); }
SettlementPanelMediator::RunChoice SettlementPanelMediator::RunClicked() { return RunChoice::Menu; }
std::string SettlementPanelMediator::LevelName(std::int32_t) { return {}; }
std::int32_t SettlementPanelMediator::StarsOfRun(bool) { return 0; }
std::int32_t SettlementPanelMediator::MissionValue() { return 0; }

}  // namespace Brivo
