/*
 * Answers the meta game's requests by passing them to the application root and the start-up
 * loader. The host keeps no state: methods that need the root object look it up on each call, so a
 * query gives null and a command does nothing while no root is up.
 */
#include "app/root/RootMetaHost.h"

#include "app/loading/LoadingBase.h"
#include "app/root/Main.h"
#include "meta/host/MetaHost.h"

namespace Brivo {

namespace {

class RootMetaHost final : public MetaHost {
public:
    constexpr RootMetaHost() = default;

    RuntimeStatisticsData* RunStatistics() const override {
        const Main* root = Main::instance.Get();
        return root ? root->runtimeStatisticsDataValues : nullptr;
    }
    void SetGameStartType(const std::string& type) const override {
        if (Main* root = Main::instance.Get()) root->GameStartType = type;
    }
    void StopGameStartTiming() const override {
        if (Main* root = Main::instance.Get()) root->GameStartTiming = false;
    }
    void SetTimescale(float timeScale, bool killSlomo) const override { Main::SetTimescale(timeScale, killSlomo); }
    void LoadMenu() const override {
        if (Main* root = Main::instance.Get()) root->loadMenu();
    }
    void LoadMenu(const std::string& arg, Enums::GAMESTATE overrideState) const override {
        if (Main* root = Main::instance.Get()) root->loadMenu(arg, overrideState);
    }
    void LoadMenuMissionCompleted() const override {
        if (Main* root = Main::instance.Get()) root->loadMenuMissionCompleted();
    }

    // The stop reason doubles as the flag: start-up counts as stopped once the reason is not
    // empty.
    bool StartupStopped() const override { return !Varnel::LoadingBase::StopReason().empty(); }
    void StopStartup(const std::string& reason) const override { Varnel::LoadingBase::StopStartup(reason); }
};

// Constant initialisation makes the object ready before dynamic initialisers run, which matters
// because GiveRootMetaHost is called from one of them, in another source file.
constinit const RootMetaHost kRootMetaHost;

}  // namespace

void GiveRootMetaHost() { MetaHost::SetHost(&kRootMetaHost); }

}  // namespace Brivo
