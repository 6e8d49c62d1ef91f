#pragma once
// What the player's data asks of the running game above it: the application root (its main thread,
// its generator, its run statistics, the session hooks), the loaded content tables, the top bar, the
// in-run tutorial and the run's pick-up counters. The root's library gives one as it loads; without
// it the main thread is the one that loaded the library, every table reads as missing, the root as
// absent and every notice goes nowhere, as in a process that has no game around the data. The host
// outlives every caller.
#include <cstdint>
#include <string>

namespace engine {
class MT19937;
}
namespace Brivo {
enum class AttributeType : int;
class AccessoriesAsset;
class CharacterInfoAsset;
class CurrenciesAsset;
class GeneralConfigsAsset;
class MissionDetailsSO;
class MissionFixesAsset;
class MissionsAsset;
class ThemeInfoAsset;
}  // namespace Brivo
namespace Varnel::UserDataHandling {
class SaveValueLimitsAsset;
}

namespace Varnel {

class RuntimeStatisticsBase;

class PlayerDataHost {
public:
    // -- The application root. IsMainThread may be asked on any thread, the rest on the main thread.
    virtual bool IsMainThread() const = 0;
    // The app resumed on the calling thread: it is the main thread from now on.
    virtual void MainThreadIsThisThread() const = 0;
    // The app is quitting: failing loads from here on are expected.
    virtual void ApplicationQuitting() const {}
    // The root's seeded generator; null without a root.
    virtual engine::MT19937* AppRandom() const { return nullptr; }
    // The root's statistics of the current run; null without a root or before it made them.
    virtual RuntimeStatisticsBase* RunStatistics() const { return nullptr; }
    virtual bool IgnoresApplicationPause() const { return false; }
    // Reads the device locale again.
    virtual void RefreshCulture() const {}
    virtual void InitIronSource(const std::string&) const {}
    // A play session opens: before its counters are read, and once the save is up to date.
    virtual void SessionOpening() const {}
    virtual void SessionOpened() const {}
    // Opens the meta archive for the same player and on the game clock.
    virtual void OpenMetaArchive() const {}
    // The stored language is `name` (empty: none), whose own name is `nativeName`.
    virtual void FollowLegacyLanguage(const std::string&, const std::string&) const {}
    // The start-up waits for the database without pausing between looks.
    virtual bool FastStartup() const { return false; }
    // The level of one attribute of the role `roleId` in the meta archive; 0 without the archive.
    virtual std::int32_t RoleAttributeLevel(Brivo::AttributeType, std::int32_t) const { return 0; }

    // -- The content tables; each is null before it is loaded or without the game's registry.
    virtual Brivo::GeneralConfigsAsset* GeneralConfigs() const { return nullptr; }
    virtual const UserDataHandling::SaveValueLimitsAsset* SaveValueLimits() const { return nullptr; }
    virtual Brivo::MissionsAsset* Missions() const { return nullptr; }
    virtual const Brivo::MissionDetailsSO* MissionDetails() const { return nullptr; }
    virtual const Brivo::CurrenciesAsset* Currencies() const { return nullptr; }
    virtual const Brivo::ThemeInfoAsset* Themes() const { return nullptr; }
    virtual const Brivo::CharacterInfoAsset* Characters() const { return nullptr; }
    virtual const Brivo::AccessoriesAsset* Accessories() const { return nullptr; }
    virtual const Brivo::MissionFixesAsset* MissionFixes() const { return nullptr; }

    // -- The top bar, while one is shown.
    virtual void UpdateEverything() const {}
    virtual void UpdateEnergyText() const {}
    virtual void UpdateCoinsText(bool) const {}
    virtual void UpdateCharacterTokensText() const {}
    // A price in coins could not be paid: the tip, once per stunt offer.
    virtual void NotEnoughCoins() const {}
    // A price in coins was paid: the stunt offer is over.
    virtual void StuntOfferPaid() const {}

    // -- The in-run tutorial, which lives on the root's object.
    virtual void AddTutorial() const {}
    virtual void StartGlideTutorial() const {}

    // -- The run's pick-up counters, while a run's level exists.
    virtual void CoinPickedUp() const {}
    virtual void SkinFragmentPickedUp() const {}

    // The host in use: the one given, else one that has no game around it.
    static const PlayerDataHost& Get();
    // Given once, before any player data is touched.
    static void SetHost(const PlayerDataHost* host);

protected:
    constexpr PlayerDataHost() = default;
    ~PlayerDataHost() = default;
};

}  // namespace Varnel
