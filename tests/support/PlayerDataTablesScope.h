#pragma once
// Hands the player's data a host of the test's own for as long as the scope lives, then gives the
// data back the host it had. The host answers the content tables from a registry object of the
// test's own and passes everything else (the root, the top bar, the tutorial, the run's pick-ups)
// to the host that was there. The registry's globals stay as they were, so the run meets the
// test's tables through the player's data alone.
#include "app/resources/ResLoad.h"
#include "playerdata/host/PlayerDataHost.h"

namespace runtest {

class PlayerDataTablesScope final : public Varnel::PlayerDataHost {
public:
    explicit PlayerDataTablesScope(const Brivo::ResLoad& registry)
        : registry_(registry), previous_(Varnel::PlayerDataHost::Get()) {
        Varnel::PlayerDataHost::SetHost(this);
    }
    ~PlayerDataTablesScope() { Varnel::PlayerDataHost::SetHost(&previous_); }
    PlayerDataTablesScope(const PlayerDataTablesScope&) = delete;
    PlayerDataTablesScope& operator=(const PlayerDataTablesScope&) = delete;

    // -- The tables, from the test's registry.
    Brivo::GeneralConfigsAsset* GeneralConfigs() const override { return registry_.GeneralConfigs.get(); }
    const Varnel::UserDataHandling::SaveValueLimitsAsset* SaveValueLimits() const override {
        return registry_.saveValueLimitsAsset.get();
    }
    Brivo::MissionsAsset* Missions() const override { return registry_.missionsAsset.get(); }
    const Brivo::MissionDetailsSO* MissionDetails() const override { return registry_.missionDetailsSo.get(); }
    const Brivo::CurrenciesAsset* Currencies() const override { return registry_.currenciesAsset.get(); }
    const Brivo::ThemeInfoAsset* Themes() const override { return registry_.themeInfoAsset.get(); }
    const Brivo::CharacterInfoAsset* Characters() const override { return registry_.characterInfoAsset.get(); }
    const Brivo::AccessoriesAsset* Accessories() const override { return registry_.accessoriesAsset.get(); }
    const Brivo::MissionFixesAsset* MissionFixes() const override { return registry_.MissionFixesAsset.get(); }

    // -- Everything else, from the host that was there.
    bool IsMainThread() const override { return previous_.IsMainThread(); }
    void MainThreadIsThisThread() const override { previous_.MainThreadIsThisThread(); }
    void ApplicationQuitting() const override { previous_.ApplicationQuitting(); }
    engine::MT19937* AppRandom() const override { return previous_.AppRandom(); }
    Varnel::RuntimeStatisticsBase* RunStatistics() const override { return previous_.RunStatistics(); }
    bool IgnoresApplicationPause() const override { return previous_.IgnoresApplicationPause(); }
    void RefreshCulture() const override { previous_.RefreshCulture(); }
    void InitIronSource(const std::string& userId) const override { previous_.InitIronSource(userId); }
    void SessionOpening() const override { previous_.SessionOpening(); }
    void SessionOpened() const override { previous_.SessionOpened(); }
    void OpenMetaArchive() const override { previous_.OpenMetaArchive(); }
    void FollowLegacyLanguage(const std::string& name, const std::string& nativeName) const override {
        previous_.FollowLegacyLanguage(name, nativeName);
    }
    bool FastStartup() const override { return previous_.FastStartup(); }
    std::int32_t RoleAttributeLevel(Brivo::AttributeType type, std::int32_t roleId) const override {
        return previous_.RoleAttributeLevel(type, roleId);
    }
    void UpdateEverything() const override { previous_.UpdateEverything(); }
    void UpdateEnergyText() const override { previous_.UpdateEnergyText(); }
    void UpdateCoinsText(bool animateIcon) const override { previous_.UpdateCoinsText(animateIcon); }
    void UpdateCharacterTokensText() const override { previous_.UpdateCharacterTokensText(); }
    void NotEnoughCoins() const override { previous_.NotEnoughCoins(); }
    void StuntOfferPaid() const override { previous_.StuntOfferPaid(); }
    void AddTutorial() const override { previous_.AddTutorial(); }
    void StartGlideTutorial() const override { previous_.StartGlideTutorial(); }
    void CoinPickedUp() const override { previous_.CoinPickedUp(); }
    void SkinFragmentPickedUp() const override { previous_.SkinFragmentPickedUp(); }

private:
    const Brivo::ResLoad& registry_;
    const Varnel::PlayerDataHost& previous_;
};

}  // namespace runtest
