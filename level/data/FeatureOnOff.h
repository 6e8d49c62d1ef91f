#pragma once
// The game's feature and developer switches: the platform switches of the base plus the level's own.
// Loaded once at start-up (as "ScriptObjectAssets/Features.asset") and read-only during play.
#include <cstdint>

#include "core/config/FeatureOnOffAssetBase.h"
#include "core/enums/GameMode.h"
#include "core/enums/Site.h"

namespace Brivo {

class FeatureOnOff : public Varnel::FeatureOnOffAssetBase {
public:
    // Bounds a level seed made at level start; 0 leaves the seconds since the epoch as they are.
    std::uint32_t LevelGenerationSeedMax = 10000;
    bool NoTransitionBlocks = false;
    bool AutoResumeRun = false;
    bool UnlockAll = false;
    bool test_slomoOnKill = false;
    bool disableWallrun = false;
    bool disableSuperHero = false;
    bool disablePowerupLimits = false;
    Enums::GameMode TestingGameMode = Enums::GameMode::Default;
    Enums::Site TestingSite = Enums::Site::None;
    std::int32_t TestingMissionIndex = -1;
    bool alwaysForceMissionIndex = false;
    bool DontExitTestingGameMode = false;
    bool sliceBuilder = false;
    bool ludraCodelessIapPurchasing = false;
    bool pauseOnLoadingScreen = false;
    bool onlyOptionalSiteChanges = false;
    bool onlyForcedSiteChanges = false;

    // The loaded switches when they are the game's own kind; none before start-up loaded them.
    static const FeatureOnOff* Current();
};

void RegisterFeatureOnOff();

}  // namespace Brivo
