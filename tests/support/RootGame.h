#pragma once
// The player-data start-up with the application root around the data, for tests above the data:
// the root component and the registry with the default save limits on the root object before the
// data handler, so that the root's host answers what the data asks.
#include <string>

#include "app/loading/LoadingBase.h"
#include "app/resources/ResLoadBase.h"
#include "app/root/Main.h"
#include "playerdata/data/SaveValueLimitsAsset.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace testing_support {

// The root's start-up speed and quit flag, set before the start-up wakes anything.
struct FreshRootStatics {
    explicit FreshRootStatics(bool fastStartup) {
        Varnel::LoadingBase::fastStartup = fastStartup;
        Varnel::MainBase::quitting = false;
    }
};

class RootGame : public FreshRootStatics, public PlayerDataStartUp {
public:
    explicit RootGame(const std::string& folder, bool fastStartup = true)
        : FreshRootStatics(fastStartup), PlayerDataStartUp(folder) {
        main = root->AddComponent<Brivo::Main>();
        registry = root->AddComponent<Varnel::ResLoadBase>();
        registry->saveValueLimitsAsset = Varnel::UserDataHandling::SaveValueLimitsAsset::CreateDefault();
        AddHandler();
    }
    ~RootGame() { Quit(); }
    void Quit() {
        if (PlayerDataStartUp::Quit()) Varnel::MainBase::quitting = false;
    }

    Brivo::Main* main = nullptr;
    Varnel::ResLoadBase* registry = nullptr;
};

}  // namespace testing_support
