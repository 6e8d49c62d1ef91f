/*
 * Forwards the run's screen requests to the meta game's UI. The open calls go to a panel through
 * UIManagerExtensions or the panel's own opener, while the in-run calls look up the live game
 * panel each time and keep no pointer to it. With no game panel, updates are dropped and target
 * queries give null, so a run can go on without a HUD.
 */
#include "meta/panels/PanelRunScreens.h"

#include "level/LevelManager.h"
#include "level/results/RunResults.h"
#include "meta/panels/GameOpenExplainPanelMediator.h"
#include "meta/panels/GamePanelMediator.h"
#include "meta/panels/OpenModel.h"
#include "meta/panels/RevivePanelMediator.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "meta/ui/UIPanelType.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"

namespace Brivo {
namespace {

// The game panel while the UI manager shows one; asking a manager that is not there would make one.
GamePanelMediator* Hud() { return MorvaneUI::UIManger::HasInstance() ? MorvaneUI::UIManger::GetPanel<GamePanelMediator>() : nullptr; }

}  // namespace

// Of the results just starsGained reaches the panel, as IsWin; the level id is left at 0.
void PanelRunScreens::OpenSettlement(const RunResults& results) {
    UIManagerExtensions::OpenPanel<SettlementPanelMediator>(UIPanelType::SettlementPanel, OpenModel{0, results.starsGained});
}

void PanelRunScreens::OpenReviveOffer() { UIManagerExtensions::OpenPanel<RevivePanelMediator>(UIPanelType::RevivePanel); }

void PanelRunScreens::OpenLevelExplanation(std::int32_t mapId) { GameOpenExplainPanelMediator::OpenForLevel(mapId); }

// A value sent while no HUD is up is lost, not kept for the next one.
void PanelRunScreens::ShowLife(float life) {
    if (GamePanelMediator* hud = Hud()) hud->UpdateCurrentLifeRemainCount(life);
}

// Finds the panel through the level instead of Hud(). The cast gives null both for an empty
// reference and for another kind of component, so the call is then dropped.
void PanelRunScreens::StuntStarted(float timing, StuntType stuntType, const CharacterInfoAsset::Stunt& stunt) {
    // The game panel hands itself to the level as it comes up.
    if (LevelManager* level = LevelManager::Instance())
        if (GamePanelMediator* hud = dynamic_cast<GamePanelMediator*>(level->gamePanelMediator.Get()))
            hud->StuntStarted(timing, stuntType, stunt);
}

// Null means there is no HUD to fly the pickup to; callers of the four target queries must be
// ready for it.
engine::SceneObject* PanelRunScreens::SkinFragmentTarget() {
    GamePanelMediator* hud = Hud();
    return hud ? hud->GetTargetRectTransformOfCharSkinFragment() : nullptr;
}

engine::SceneObject* PanelRunScreens::EnergyBatteryTarget() {
    GamePanelMediator* hud = Hud();
    return hud ? hud->GetTargetRectTransformOfEnergyBattery() : nullptr;
}

engine::SceneObject* PanelRunScreens::CupTarget(std::int32_t n) {
    GamePanelMediator* hud = Hud();
    return hud ? hud->GetTargetRectTransformOfCup(n) : nullptr;
}

engine::SceneObject* PanelRunScreens::WordTarget(const std::string& letter) {
    GamePanelMediator* hud = Hud();
    return hud ? hud->GetTargetRectTransformOfWord(letter) : nullptr;
}

// Made on the first call and kept until the program ends; the object has no fields, so sharing it
// carries no state between runs.
PanelRunScreens& PanelRunScreens::Instance() {
    static PanelRunScreens screens;
    return screens;
}

}  // namespace Brivo
