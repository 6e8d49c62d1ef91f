#pragma once
// The map of the levels, five to a page: page turns that wrap round, a choice of level among the
// page's cards, its task name and explanation, and the start of the chosen level as a mission run.
// Shows the role-piece and meta coin balances while shown. Whenever it hides it opens the main panel.
//
// Each showing sets the page and the chosen level from the player data's selected mission. A
// selection without a row in the map table (-1 once every mission is completed, or an index past
// the last row) is taken as the nearest existing level; cards whose level has no row (the part of a
// last page past the table's end) are hidden. The highlighted card is the selected mission's.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace MorvaneUIExport {
class MapPanel;
}

namespace Brivo {

class MapItemMediator;

class MapPanelMediator : public MorvaneUI::UIPanel {
public:
    MapPanelMediator();
    ~MapPanelMediator() override;

    MorvaneEvent::ProxyArray EventProxies() override;
    void OnBtnClick(engine::Button* btn) override;

    // Starts the page refresh: caption and target of the chosen level, the page's banner, then the
    // cards (flying in when isShowAni).
    void UpdateUI(bool isShowAni);
    // The role-piece and coin balances.
    void UpdateOtherUI();
    // A card was clicked: it becomes the chosen level, the caption follows; the page stays.
    void HandleOnMapItemClick(MapItemMediator* clicked);
    // The left and right page turns, without sound or analytics.
    void TurnLeft();
    void TurnRight();

    // The level a selected mission index stands for on the map: itself when the table has its row,
    // else the last level (-1 means every mission is completed); -1 for an empty table.
    static int MapLevelOf(int selectedMissionIndex);
    // The number of rows of the map table; 0 when the tables cannot be read.
    static int MapRowCount();

    int ThemeLevel() const { return _themeLevel; }
    int TableLength() const { return _tableLength; }
    int ChooseId() const { return _chooseId; }
    MapItemMediator* Card(int index) const;
    MapItemMediator* LastMapItemMediator() const;
    // The view, built on initialisation; null before (or for a template short of nodes).
    MorvaneUIExport::MapPanel* View() const { return _ui.get(); }

    const float PLAYER_BAR_DELAY;
    const int TABLE_INTERVAL;

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    // Stores the chosen level as the selected mission, starts it, then closes the map.
    void StartChosenLevel();
    void ShowChosenCaption();
    // The cards of the page starting at level `first`, once its banner is there.
    void PlaceCards(int first, bool isShowAni);

    std::unique_ptr<MorvaneUIExport::MapPanel> _ui;
    std::vector<engine::Ref<MapItemMediator>> _barMediators;
    std::vector<engine::Ref<engine::Transform>> _points;
    int _themeLevel = 1;
    int _tableLength = 0;
    engine::Ref<MapItemMediator> _lastMapItemMediator;
    int _chooseId = 0;
    float _bannerHeight;
    glm::vec2 _lastPos{0.0f};
    glm::vec2 _changePos{0.0f};
    glm::vec2 _otherLastPos{0.0f};
    glm::vec2 _otherChangePos{0.0f};
    // Each refresh gets a number; a banner that loads after a newer refresh started is dropped.
    unsigned refreshCount_ = 0;
};

}  // namespace Brivo
