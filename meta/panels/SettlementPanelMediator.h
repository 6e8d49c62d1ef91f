#pragma once
// The run's result screen, so far only what the run hands it: the open data, kept and logged as
// "Settlement: level <id>, win <true|false>". Nothing is paid here: the coins of the run are
// already in the save. The rewards and buttons come with the meta game's panels.
#include <optional>

#include "meta/panels/OpenModel.h"
#include "ui/UIPanel.h"

namespace Brivo {

class SettlementPanelMediator : public MorvaneUI::UIPanel {
public:
    // The open data of the last open that carried one.
    const std::optional<OpenModel>& Model() const { return _openModel; }
    // The open data of the last open of any settlement panel, for the run's own checks; empty
    // until one opened (or after ResetLastOpened).
    static const std::optional<OpenModel>& LastOpened() { return lastOpened_; }
    static void ResetLastOpened() { lastOpened_.reset(); }

protected:
    void OnInitialize() override {}
    void BeforeShow() override;

private:
    std::optional<OpenModel> _openModel;
    static inline std::optional<OpenModel> lastOpened_;
};

}  // namespace Brivo
