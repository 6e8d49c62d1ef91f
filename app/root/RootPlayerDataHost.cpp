// The game's side of the player's data: the root, the registry's tables, the top bar, the tutorial
// and the run's level, as the data library asks for them. Given as this library loads.
#include <thread>

#include "app/loading/LoadingBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "app/root/RootMetaHost.h"
#include "engine/scene/SceneObject.h"
#include "framework/archive/Archive.h"
#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "meta/app/App.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/archive/Binding.h"
#include "meta/clock/Timer.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"
#include "meta/ui/FollowLegacyLanguage.h"
#include "playerdata/host/PlayerDataHost.h"
#include "runmodes/TutorialSystem.h"
#include "scenes/legacyui/UIController.h"

namespace Brivo {

namespace {

using Varnel::MainBase;

// One of the game registry's tables; null without the registry.
template <class T>
T* Table(std::shared_ptr<T> ResLoad::*table) {
    // The raw pointer shares no ownership. It stays valid while the registry or another owner
    // holds the table, so callers should ask again rather than keep it.
    const ResLoad* res = ResLoad::instance.Get();
    return res ? (res->*table).get() : nullptr;
}

// Stateless bridge from the data library to the game's singletons. Each call looks its target up
// afresh, so the host can be given before the root, registry, top bar or level exists. While the
// target is missing, queries answer null or false and commands do nothing.
class RootPlayerDataHost final : public Varnel::PlayerDataHost {
public:
    constexpr RootPlayerDataHost() = default;

    bool IsMainThread() const override { return MainBase::IsLudraMainThread(); }
    // Stores the id of whichever thread makes the call, so it has to be called from the thread
    // that is to count as the main one.
    void MainThreadIsThisThread() const override { MainBase::ludraMainThread = std::this_thread::get_id(); }
    void ApplicationQuitting() const override {
        // The quitting flag is static and is set even with no root. The menu flag belongs to the
        // root object, so it needs one. The run sees both through RootHost::Quitting and
        // RootHost::MenuIsLoading.
        MainBase::quitting = true;
        if (MainBase* root = MainBase::_instance.Get()) root->menuIsLoading = true;
    }
    engine::MT19937* AppRandom() const override {
        MainBase* root = MainBase::_instance.Get();
        // Points at the root's own generator, not a copy: numbers drawn through it advance the
        // sequence for its other users, and the pointer must not outlive the root.
        return root ? &root->RandomGenerator : nullptr;
    }
    Varnel::RuntimeStatisticsBase* RunStatistics() const override {
        MainBase* root = MainBase::_instance.Get();
        return root ? root->RuntimeStatisticsBaseValues.get() : nullptr;
    }
    bool IgnoresApplicationPause() const override {
        MainBase* root = MainBase::_instance.Get();
        return root && root->_ignoreApplicationPause;
    }
    void RefreshCulture() const override {
        if (MainBase* root = MainBase::_instance.Get()) root->GetCurrentCultureString();
    }
    void InitIronSource(const std::string& userId) const override {
        if (MainBase* root = MainBase::_instance.Get()) root->initIronSource(userId);
    }
    void SessionOpening() const override {
        // Low-memory figures restart from zero for the new session; its statistics are prepared
        // separately, in SessionOpened.
        if (Main* main = Main::instance.Get()) {
            main->onLowMemoryTime = 0;
            main->onLowMemoryCount = 0;
        }
    }
    void SessionOpened() const override {
        if (Main* main = Main::instance.Get()) main->CreateOrClearSessionStatistics();
    }
    void OpenMetaArchive() const override {
        // Bindings are registered before the archive is initialised. The archive benchmark keeps
        // the same order.
        MorvaneArchive::Binding::RegisterByName();
        MorvaneArchive::Archive::Initialize({.DateTimeNow = Timer::Now(), .User = App::SDKUserID});
    }
    void FollowLegacyLanguage(const std::string& name, const std::string& nativeName) const override {
        // The namespace is needed here: unqualified, the name would find this method first and the
        // call would recurse without end.
        Brivo::FollowLegacyLanguage(name, nativeName);
    }
    bool FastStartup() const override { return Varnel::LoadingBase::fastStartup; }
    std::int32_t RoleAttributeLevel(AttributeType type, std::int32_t roleId) const override {
        return ArchiveKit::GetRoleAttributeLv(type, roleId);
    }

    GeneralConfigsAsset* GeneralConfigs() const override {
        // These two tables are read through the base registry class and its own instance handle,
        // so they do not go through Table, which takes members of ResLoad.
        const Varnel::ResLoadBase* res = Varnel::ResLoadBase::_instance.Get();
        return res ? res->GeneralConfigs.get() : nullptr;
    }
    const Varnel::UserDataHandling::SaveValueLimitsAsset* SaveValueLimits() const override {
        const Varnel::ResLoadBase* res = Varnel::ResLoadBase::_instance.Get();
        return res ? res->saveValueLimitsAsset.get() : nullptr;
    }
    MissionsAsset* Missions() const override { return Table(&ResLoad::missionsAsset); }
    const MissionDetailsSO* MissionDetails() const override { return Table(&ResLoad::missionDetailsSo); }
    const CurrenciesAsset* Currencies() const override { return Table(&ResLoad::currenciesAsset); }
    const ThemeInfoAsset* Themes() const override { return Table(&ResLoad::themeInfoAsset); }
    const CharacterInfoAsset* Characters() const override { return Table(&ResLoad::characterInfoAsset); }
    const AccessoriesAsset* Accessories() const override { return Table(&ResLoad::accessoriesAsset); }
    const MissionFixesAsset* MissionFixes() const override { return Table(&ResLoad::MissionFixesAsset); }

    void UpdateEverything() const override {
        if (UIController* bar = UIController::Instance()) bar->UpdateEverything();
    }
    void UpdateEnergyText() const override {
        if (UIController* bar = UIController::Instance()) bar->UpdateEnergyText();
    }
    void UpdateCoinsText(bool animateIcon) const override {
        if (UIController* bar = UIController::Instance()) bar->UpdateCoinsText(animateIcon);
    }
    void UpdateCharacterTokensText() const override {
        if (UIController* bar = UIController::Instance()) bar->UpdateCharacterTokensText();
    }
    void NotEnoughCoins() const override {
        UIController* bar = UIController::Instance();
        // StuntUp works as a one-shot mark. With the value 1, the first call clears it to 0 and
        // shows the tip; a second call finds 0 and returns, until something sets it to 1 again.
        if (!bar || bar->StuntUp != 1) return;
        bar->StuntUp = 0;
        bar->ShowTip(bar->NotEnoughCoinsTip);
    }
    void StuntOfferPaid() const override {
        // Clears the same mark, so a later NotEnoughCoins shows no tip for an offer that has been
        // paid.
        if (UIController* bar = UIController::Instance()) bar->StuntUp = 0;
    }

    // Repeating this is harmless while a tutorial system is present, since the existing one is
    // returned and no second one is added.
    void AddTutorial() const override { EnsureTutorialSystem(); }
    void StartGlideTutorial() const override {
        // Creates the system if needed, so AddTutorial need not have been called before. With no
        // root to carry it, the request is dropped.
        if (TutorialSystem* tutorial = EnsureTutorialSystem()) tutorial->StartGlideTutorial();
    }

    // The run counts pick-ups, not amounts: a pick-up worth five still counts one.
    void CoinPickedUp() const override {
        // The count goes up before the event is published, so listeners receive the new total:
        // with 2 already counted, the next coin publishes 3. Outside a level nothing is counted or
        // published.
        if (LevelManager* level = LevelManager::Instance()) {
            ++level->currentLevelGetCoinNum;
            MorvaneEvent::EventKit::Publish(UIMessage::GameCoinChange(level->currentLevelGetCoinNum));
        }
    }
    void SkinFragmentPickedUp() const override {
        if (LevelManager* level = LevelManager::Instance()) {
            // Same order as for coins: the event carries the total that includes this fragment.
            ++level->currentLevelGetSkinFragmentNum;
            MorvaneEvent::EventKit::Publish(CurrentGameCharSkinFragment{level->currentLevelGetSkinFragmentNum});
        }
    }

private:
    // The in-run tutorial lives on the application root's object so it survives scene loads.
    static TutorialSystem* EnsureTutorialSystem() {
        // A system that is already present is used wherever it lives; the root's object gets one
        // when there is none. The result is null when there is neither a system nor a root, which
        // StartGlideTutorial checks.
        if (TutorialSystem* present = TutorialSystem::Instance()) return present;
        Main* main = Main::instance.Get();
        if (!main) return nullptr;
        return main->gameObject()->AddComponent<TutorialSystem>();
    }
};

// Constant initialisation means the object exists before the dynamic initialiser below hands out
// its address.
constinit const RootPlayerDataHost kRootPlayerDataHost;

}  // namespace

}  // namespace Brivo

// A static build links this file only when something names it: the library's users name this. The
// meta game's host is given with it, for the same reason.
extern "C" {
// A const at namespace scope has internal linkage by default. This extern declaration makes the
// name visible to other source files, which is what lets them refer to it.
[[maybe_unused]] extern const bool BrivoRootPlayerDataHostGiven;
// The work is in the initialiser: the comma operator runs the two calls from left to right and
// then yields true. The stored value itself carries no information.
const bool BrivoRootPlayerDataHostGiven =
    (Varnel::PlayerDataHost::SetHost(&Brivo::kRootPlayerDataHost), Brivo::GiveRootMetaHost(), true);
}
