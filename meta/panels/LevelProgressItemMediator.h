#pragma once
// One progress dot of the main panel: its level number, or a completed mark in its place. The
// "unlocked" mark is set by the main panel; the "not unlocked" backing is left as authored.
#include <memory>

#include "ui/UIComponent.h"

namespace MorvaneUIExport {
class LevelProgressItem;
}

namespace Brivo {

class LevelProgressItemMediator : public MorvaneUI::UIComponent {
public:
    LevelProgressItemMediator();
    ~LevelProgressItemMediator() override;

    void UpdateUI(bool isCurrentLevel, bool isFinishLevel, int currentLevel);

    // The view, built on initialisation; null before (or for a template short of nodes).
    MorvaneUIExport::LevelProgressItem* View() const { return _ui.get(); }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<MorvaneUIExport::LevelProgressItem> _ui;
};

}  // namespace Brivo
