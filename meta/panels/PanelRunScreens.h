#pragma once
// The run's screens as the meta game's panels: the settlement panel for the result, the revive
// panel for the offer, the level's explanation panel, and the game panel as the in-run HUD. The
// root hands it to the run.
#include "level/context/RunScreens.h"

namespace Brivo {

class PanelRunScreens final : public RunScreens {
public:
    void OpenSettlement(const RunResults& results) override;
    void OpenReviveOffer() override;
    void OpenLevelExplanation(std::int32_t mapId) override;

    void ShowLife(float life) override;
    void StuntStarted(float timing, StuntType stuntType, const CharacterInfoAsset::Stunt& stunt) override;
    engine::SceneObject* SkinFragmentTarget() override;
    engine::SceneObject* EnergyBatteryTarget() override;
    engine::SceneObject* CupTarget(std::int32_t n) override;
    engine::SceneObject* WordTarget(const std::string& letter) override;

    static PanelRunScreens& Instance();
};

}  // namespace Brivo
