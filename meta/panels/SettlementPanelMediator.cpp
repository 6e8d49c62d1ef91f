#include "meta/panels/SettlementPanelMediator.h"

#include <string>

#include "engine/core/Log.h"

namespace Brivo {

void SettlementPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // An open without a model keeps the one before.
    if (const OpenModel* model = std::any_cast<OpenModel>(&DataOpen)) _openModel = *model;
    if (!_openModel) {
        engine::Log::Warning("Settlement: opened without a result");
        return;
    }
    lastOpened_ = _openModel;
    engine::Log::Info("Settlement: level " + std::to_string(_openModel->LevelID) + ", win " + (_openModel->IsWin ? "true" : "false"));
}

}  // namespace Brivo
