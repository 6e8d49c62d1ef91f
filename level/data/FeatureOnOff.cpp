/*
 * Gives the game its typed view of the switches held by the shared settings, and tells the asset
 * registry which members those switches have. Current goes through SettingsBase on each call and
 * keeps no pointer of its own.
 */
#include "level/data/FeatureOnOff.h"

#include "engine/assets/DataAssetRegistry.h"
#include "playerdata/settings/SettingsBase.h"

namespace Brivo {

const FeatureOnOff* FeatureOnOff::Current() {
    const Varnel::Base::SettingsBase* settings = Varnel::Base::SettingsBase::_instance.Get();
    if (!settings) return nullptr;
    // dynamic_cast gives null both for an empty pointer and for a switches asset of another kind,
    // so callers have to test the result before reading a switch.
    return dynamic_cast<const FeatureOnOff*>(settings->featuresAssetBase.get());
}

void RegisterFeatureOnOff() {
    using F = FeatureOnOff;
    // The strings are written apart from the members, so renaming a member leaves its registered
    // name as it was.
    engine::RegisterDataAsset<F>("FeatureOnOff")
        .Base<Varnel::FeatureOnOffAssetBase>()
        .Field("LevelGenerationSeedMax", &F::LevelGenerationSeedMax)
        .Field("NoTransitionBlocks", &F::NoTransitionBlocks)
        .Field("AutoResumeRun", &F::AutoResumeRun)
        .Field("UnlockAll", &F::UnlockAll)
        .Field("test_slomoOnKill", &F::test_slomoOnKill)
        .Field("disableWallrun", &F::disableWallrun)
        .Field("disableSuperHero", &F::disableSuperHero)
        .Field("disablePowerupLimits", &F::disablePowerupLimits)
        .Field("TestingGameMode", &F::TestingGameMode)
        .Field("TestingSite", &F::TestingSite)
        .Field("TestingMissionIndex", &F::TestingMissionIndex)
        .Field("alwaysForceMissionIndex", &F::alwaysForceMissionIndex)
        .Field("DontExitTestingGameMode", &F::DontExitTestingGameMode)
        .Field("sliceBuilder", &F::sliceBuilder)
        .Field("ludraCodelessIapPurchasing", &F::ludraCodelessIapPurchasing)
        .Field("pauseOnLoadingScreen", &F::pauseOnLoadingScreen)
        .Field("onlyOptionalSiteChanges", &F::onlyOptionalSiteChanges)
        .Field("onlyForcedSiteChanges", &F::onlyForcedSiteChanges);
}

}  // namespace Brivo
