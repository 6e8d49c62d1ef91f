#pragma once
// The run's result screen. Its first open for a run pays the run's coins and skin fragments into
// the meta archive and records the level result; a later open for the same run shows the same
// result and pays nothing. It shows the win or the fail face with the earned stars lit one after
// another and logs "Settlement: level <id>, win <true|false>" at each open.
//
// Retry, next and double (which grants nothing extra) all make the run choice: to the next mission
// or the map after a win, back to the menu after a loss. When the choice cannot go the plain way it
// says why in a toast and still goes on: with forced adverts due it first shows an interstitial
// (or goes on at once when none can be shown, or at a second press while one is showing); without
// mission energy it returns to the menu without restarting the mission.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/routines/RoutineHandle.h"
#include "meta/panels/OpenModel.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace MorvaneUIExport {
class SettlementPanel;
}

namespace Brivo {

class SettlementPanelMediator : public MorvaneUI::UIPanel {
public:
    SettlementPanelMediator();
    ~SettlementPanelMediator() override;

    static constexpr float _bannerHeight = 160.0f;
    static constexpr const char* kInterstitialScene = "settlement_panel";
    static constexpr const char* kStarHideState = "SettlePanel_StarHide";
    static constexpr const char* kStarLightState = "SettlePanel_StarLight";
    static constexpr const char* kForcedAdTipKey = "settle_panel_forced_ad_tip";
    static constexpr const char* kNoEnergyTipKey = "settle_panel_no_energy_tip";

    // Where a run choice went.
    enum class RunChoice {
        NextMission,       // a win: the next mission selected, the menu loading
        Menu,              // a loss: one mission energy spent (or none needed), the menu loading
        MenuWithoutEnergy, // a loss without mission energy: told so, the menu loading
        Interstitial,      // forced adverts: told so, an interstitial showing; its close goes on
    };

    // The open data of the last open that carried one.
    const std::optional<OpenModel>& Model() const { return _openModel; }
    // The open data of the last open of any settlement panel, for the run's own checks; empty
    // until one opened (or after ResetLastOpened).
    static const std::optional<OpenModel>& LastOpened() { return lastOpened_; }
    static void ResetLastOpened() { lastOpened_.reset(); }

    // The view, built on initialisation; null before.
    MorvaneUIExport::SettlementPanel* View() const { return _ui.get(); }
    std::int32_t CoinReward() const { return currentLevelCoinRewardNum; }
    std::int32_t SkinFragmentReward() const { return currentLevelCharFragmentRewardNum; }
    // Stars the last star animation lights, and how many it has lit so far.
    std::int32_t StarsToLight() const { return lightStarNum; }
    std::int32_t StarsLit() const { return lightStarCounter; }

    void OnBtnClick(engine::Button* btn) override;
    // The choice of BtnRetry, BtnNext and BtnDouble; closes the panel when it loads the menu.
    RunChoice RunClicked();

    // Chapter and level of a zero-based mission index as the panel shows them: "<chapter>_<level>".
    static std::string LevelName(std::int32_t missionIndex);
    // Stars a run lights: none without stars gained, three with one-star missions, else the
    // mission's completion count.
    static std::int32_t StarsOfRun(bool starsGained);
    // The level result the run records, by the mission type of the run.
    static std::int32_t MissionValue();

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterShow() override;

private:
    // Pays the run's rewards into the archive and records its level result, once per run.
    void PayRun();
    void Refresh();
    void LightStars(std::int32_t n);
    // The run choice past the forced advert.
    RunChoice GoOn();

    std::unique_ptr<MorvaneUIExport::SettlementPanel> _ui;
    std::optional<OpenModel> _openModel;
    std::int32_t currentLevelCoinRewardNum = 0;
    std::int32_t currentLevelCharFragmentRewardNum = 0;
    engine::RoutineHandle starRoutine_;
    std::int32_t lightStarNum = 0;
    std::int32_t lightStarCounter = 0;
    glm::vec2 _lastPos{0.0f};
    glm::vec2 _changePos{0.0f};
    glm::vec2 _otherLastPos{0.0f};
    glm::vec2 _otherChangePos{0.0f};
    // The level manager whose run was paid; 0 for none yet.
    engine::InstanceId paidRun_ = 0;
    bool interstitialPending_ = false;
    static inline std::optional<OpenModel> lastOpened_;
};

}  // namespace Brivo
