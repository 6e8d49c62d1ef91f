// The registry's authored data assets: the pack's registry holds every one of them, and a tuning
// with too few speed steps is refused when the registry takes it up.
#include <gtest/gtest.h>

#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "tests/app/resources/registry/RegistryTestSupport.h"

namespace {

using Brivo::ResLoad;

using RegistryData = apptest::GameRegistryTest;

// No frame is run here: the data assets must already be in the registry's fields when Instantiate
// returns, unlike items and sites, which arrive through the first load.
TEST_F(RegistryData, ThePacksRegistryHoldsCurrenciesAccessoriesAndMissionFixes) {
    ResLoad* registry = Instantiate();
    ASSERT_TRUE(registry);
    ASSERT_TRUE(registry->currenciesAsset);
    EXPECT_TRUE(registry->currenciesAsset->IsChest(Brivo::Enums::GLOBALTYPE::Chest_Good));
    ASSERT_TRUE(registry->accessoriesAsset);
    EXPECT_TRUE(registry->accessoriesAsset->HasAccessoryThisMechanic(Brivo::AccessoryType::Cape,
                                                                     Brivo::Enums::AccessoryMechanicFlags::Glide));
    ASSERT_TRUE(registry->MissionFixesAsset);
    EXPECT_FALSE(registry->MissionFixesAsset->RepairableLevels.empty());
    const bool held[] = {registry->globalTypeInfoAsset != nullptr, registry->GeneralConfigs != nullptr,
                         registry->spritesLinkerAsset != nullptr,  registry->characterInfoAsset != nullptr,
                         registry->laneObjectInfoAsset != nullptr, registry->themeInfoAsset != nullptr,
                         registry->missionsAsset != nullptr,       registry->missionDetailsSo != nullptr,
                         registry->audioBase != nullptr};
    // The printed index is the position in the array above, so "asset 3" means characterInfoAsset
    // is missing.
    for (std::size_t i = 0; i < std::size(held); ++i) EXPECT_TRUE(held[i]) << "asset " << i << " in field order";
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Two is the smallest step count accepted. Anything below it, zero and negative numbers included,
// is replaced by 5: a file with -4 ends up with 5, while 2 and 7 pass unchanged. The prefab is
// loaded from a file because the check happens as the registry takes the tuning up.
TEST_F(RegistryData, ATuningWithFewerThanTwoSpeedStepsIsRefusedNamingItsFile) {
    struct Case {
        int steps;
        int inUse;
    };
    for (const Case& c : {Case{1, 5}, Case{0, 5}, Case{-4, 5}, Case{2, 2}, Case{7, 7}}) {
        SCOPED_TRACE(c.steps);
        // Messages from the previous round would otherwise count towards this one.
        log.Clear();
        apptest::TempContent content{
            {"T/Tuning.asset", R"({"$type": "GeneralConfigsAsset", "MaxPower": 4, "SpeedIncreaseSteps": )" +
                                   std::to_string(c.steps) + "}"},
            {"T/Registry.prefab", R"({"name": "R", "components": [{"type": "ResLoad", "fields": {"GeneralConfigs": "T/Tuning.asset"}}]})"}};
        engine::AssetStore::SetContentRoot(content.root());
        auto prefab = engine::AssetStore::Load<engine::TemplateAsset>("T/Registry.prefab");
        ASSERT_TRUE(prefab) << log.All();
        engine::SceneObject* object = prefab->Instantiate();
        ASSERT_TRUE(object);
        const ResLoad* registry = object->GetComponent<ResLoad>();
        ASSERT_TRUE(registry && registry->GeneralConfigs);
        EXPECT_EQ(registry->GeneralConfigs->SpeedIncreaseSteps, c.inUse);
        EXPECT_EQ(registry->GeneralConfigs->MaxPower, 4) << "the rest of the tuning stands";
        // A refusal is logged once with the asset's path and the rejected number, for example
        // "SpeedIncreaseSteps -4 refused", not the value used in its place. Accepted counts log no
        // refusal.
        EXPECT_EQ(log.Count("T/Tuning.asset: SpeedIncreaseSteps " + std::to_string(c.steps) + " refused"),
                  c.steps < 2 ? 1 : 0)
            << log.All();
        engine::SceneObject::DestroyImmediate(object);
        // Every round writes different content under the same two paths, so the store is reset to
        // keep an earlier round's tuning from being served again. The asset types are then
        // registered anew, ahead of the next round's Load.
        engine::AssetStore::Reset();
        Brivo::RegisterAssetRegistryTypes();
    }
}

}  // namespace
