#pragma once
// The running game as the player's data sees it, for programs that have no game above the data:
// the tables a test puts here, a seeded generator, the run's statistics, the start-up speed, and a
// count of every notice the data sends up (the top bar, the tutorial, the run's pick-ups, the
// session). Given on first use; Reset makes it fresh for the next start-up.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/MT19937.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/SaveValueLimitsAsset.h"
#include "playerdata/host/PlayerDataHost.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"

namespace testing_support {

// The content tables, under the names the game's registry gives them, so that a fixture fills
// either the same way.
struct Tables {
    std::shared_ptr<Brivo::GeneralConfigsAsset> GeneralConfigs;
    std::shared_ptr<Varnel::UserDataHandling::SaveValueLimitsAsset> saveValueLimitsAsset;
    std::shared_ptr<Brivo::MissionsAsset> missionsAsset;
    std::shared_ptr<Brivo::MissionDetailsSO> missionDetailsSo;
    std::shared_ptr<Brivo::CurrenciesAsset> currenciesAsset;
    std::shared_ptr<Brivo::ThemeInfoAsset> themeInfoAsset;
    std::shared_ptr<Brivo::CharacterInfoAsset> characterInfoAsset;
    std::shared_ptr<Brivo::AccessoriesAsset> accessoriesAsset;
    std::shared_ptr<Brivo::MissionFixesAsset> MissionFixesAsset;
};

class PlayerDataTestHost final : public Varnel::PlayerDataHost {
public:
    // The host in use from the first call on. It is never destroyed: the data may ask it up to the
    // last static destructor of the process.
    static PlayerDataTestHost& Given() {
        static PlayerDataTestHost* const host = [] {
            auto* made = new PlayerDataTestHost();
            Varnel::PlayerDataHost::SetHost(made);
            return made;
        }();
        return *host;
    }

    // No tables, a generator at its default seed, fresh run statistics, no notices.
    void Reset() {
        tables = {};
        roleAttributeLevels.clear();
        random = engine::MT19937();
        runStatistics = std::make_unique<Brivo::RuntimeStatisticsData>();
        fastStartup = true;
        ignoresApplicationPause = false;
        notices = {};
        legacyLanguages.clear();
        mainThread.store(std::this_thread::get_id());
    }

    // -- The root.
    bool IsMainThread() const override { return std::this_thread::get_id() == mainThread.load(); }
    void MainThreadIsThisThread() const override { mainThread.store(std::this_thread::get_id()); }
    void ApplicationQuitting() const override { ++notices.quitting; }
    engine::MT19937* AppRandom() const override { return &random; }
    Varnel::RuntimeStatisticsBase* RunStatistics() const override { return runStatistics.get(); }
    bool IgnoresApplicationPause() const override { return ignoresApplicationPause; }
    void RefreshCulture() const override { ++notices.cultureRefreshes; }
    void SessionOpening() const override { ++notices.sessionsOpening; }
    void SessionOpened() const override { ++notices.sessionsOpened; }
    void OpenMetaArchive() const override { ++notices.metaArchiveOpens; }
    void FollowLegacyLanguage(const std::string& name, const std::string& nativeName) const override {
        legacyLanguages.emplace_back(name, nativeName);
    }
    bool FastStartup() const override { return fastStartup; }
    std::int32_t RoleAttributeLevel(Brivo::AttributeType type, std::int32_t roleId) const override {
        const auto found = roleAttributeLevels.find({roleId, type});
        return found == roleAttributeLevels.end() ? 0 : found->second;
    }

    // -- The tables.
    Brivo::GeneralConfigsAsset* GeneralConfigs() const override { return tables.GeneralConfigs.get(); }
    const Varnel::UserDataHandling::SaveValueLimitsAsset* SaveValueLimits() const override {
        return tables.saveValueLimitsAsset.get();
    }
    Brivo::MissionsAsset* Missions() const override { return tables.missionsAsset.get(); }
    const Brivo::MissionDetailsSO* MissionDetails() const override { return tables.missionDetailsSo.get(); }
    const Brivo::CurrenciesAsset* Currencies() const override { return tables.currenciesAsset.get(); }
    const Brivo::ThemeInfoAsset* Themes() const override { return tables.themeInfoAsset.get(); }
    const Brivo::CharacterInfoAsset* Characters() const override { return tables.characterInfoAsset.get(); }
    const Brivo::AccessoriesAsset* Accessories() const override { return tables.accessoriesAsset.get(); }
    const Brivo::MissionFixesAsset* MissionFixes() const override { return tables.MissionFixesAsset.get(); }

    // -- The top bar, the tutorial and the run's pick-ups.
    void UpdateEverything() const override { ++notices.barUpdates; }
    void UpdateEnergyText() const override { ++notices.energyTextUpdates; }
    void UpdateCoinsText(bool) const override { ++notices.coinsTextUpdates; }
    void UpdateCharacterTokensText() const override { ++notices.tokensTextUpdates; }
    void NotEnoughCoins() const override { ++notices.notEnoughCoins; }
    void StuntOfferPaid() const override { ++notices.stuntOffersPaid; }
    void AddTutorial() const override { ++notices.tutorialsAdded; }
    void StartGlideTutorial() const override { ++notices.glideTutorialsStarted; }
    void CoinPickedUp() const override { ++notices.coinPickUps; }
    void SkinFragmentPickedUp() const override { ++notices.skinFragmentPickUps; }

    Tables tables;
    // The meta game's level of one attribute of one role.
    std::map<std::pair<std::int32_t, Brivo::AttributeType>, std::int32_t> roleAttributeLevels;

    mutable engine::MT19937 random;
    std::unique_ptr<Brivo::RuntimeStatisticsData> runStatistics = std::make_unique<Brivo::RuntimeStatisticsData>();
    bool fastStartup = true;
    bool ignoresApplicationPause = false;

    struct Notices {
        int quitting = 0;
        int cultureRefreshes = 0;
        int sessionsOpening = 0;
        int sessionsOpened = 0;
        int metaArchiveOpens = 0;
        int barUpdates = 0;
        int energyTextUpdates = 0;
        int coinsTextUpdates = 0;
        int tokensTextUpdates = 0;
        int notEnoughCoins = 0;
        int stuntOffersPaid = 0;
        int tutorialsAdded = 0;
        int glideTutorialsStarted = 0;
        int coinPickUps = 0;
        int skinFragmentPickUps = 0;
    };
    mutable Notices notices;
    mutable std::vector<std::pair<std::string, std::string>> legacyLanguages;

private:
    PlayerDataTestHost() = default;
    mutable std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
};

}  // namespace testing_support
