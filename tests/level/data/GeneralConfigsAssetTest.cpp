// The global tuning's look-ups: the flag word, spawn groups in and out of the list, mission speeds
// by completion index, stunt prices and vehicles, and the refusal of too few speed steps.
#include <gtest/gtest.h>

#include <cmath>

#include "core/config/FeatureOnOffAssetBase.h"
#include "playerdata/tables/SerializedDataAsset.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/settings/Settings.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/RegisterDataAssets.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::BOOLEANFLAGS;
using Brivo::GeneralConfigsAsset;
using Brivo::POWERUPSPAWNGROUP;

// These defaults are in force before any file is read. The 5 speed steps matter again below, where
// they replace an authored value that is refused.
TEST(GeneralConfigs, AFreshAssetHasTheConstructorDefaults) {
    GeneralConfigsAsset a;
    EXPECT_EQ(a.SerializedVersion(), 11);
    EXPECT_FLOAT_EQ(a.CharacterScale, 1);
    EXPECT_EQ(a.MaxPower, 3);
    EXPECT_EQ(a.SpeedIncreaseSteps, 5);
    EXPECT_EQ(a.RunSpeedIncreaseDistance, 1800);
    // Zero is no usable lane width. The shipped tuning is checked for a width above 0, so that
    // value has to come from the file and not from here.
    EXPECT_FLOAT_EQ(a.LaneWidth, 0);
    EXPECT_FLOAT_EQ(a.LayerHeight, 5);
    EXPECT_EQ(a.MissionEnergyRecoveryInterval, 600);
    EXPECT_EQ(a.characterUnlocks.allCharacterOverridePrice, -1) << "negative: no override";
    EXPECT_EQ(a.destructionCoinSettings.CoinsFromDestroyedObstacles, 6);
    EXPECT_FLOAT_EQ(a.gameplayUiSettings.teleporter_wormholeMinimumDuration, 2);
    EXPECT_TRUE(a.DefaultSpawnGroupSettings.empty());
    EXPECT_TRUE(a.stuntPrices.stuntLevels.empty());
}

// A check passes only if (word & mask) equals the mask. For the word 0x4 and the mask 0xC the
// result is 0x4, so it fails; testing for a nonzero result would wrongly pass. The empty mask
// passes for any word.
TEST(GeneralConfigs, CheckFlagWantsEveryBitOfTheMask) {
    struct Case {
        std::uint32_t word;
        BOOLEANFLAGS mask;
        bool expected;
    };
    // The two flags are 0x4 and 0x8, which together make the mask 0xC used in the cases below.
    const BOOLEANFLAGS batching = BOOLEANFLAGS::ObjectBatchingEnabled | BOOLEANFLAGS::ObjectBatchingCombine;
    for (const Case& c : {
             Case{0, BOOLEANFLAGS::None, true},
             Case{0x4, batching, false},  // enabled without combining is not the mask 0xC
             Case{0xC, batching, true},
             Case{0x8, BOOLEANFLAGS::ObjectBatchingCombine, true},
             Case{0x800, BOOLEANFLAGS::DisableMirroredBlocks, true},
             Case{0x7FF, BOOLEANFLAGS::DisableMirroredBlocks, false},
             Case{0x40000000, BOOLEANFLAGS::ShowLeaderboardAfterFreeRun, true},
             Case{0xFFFFFFFF, BOOLEANFLAGS::SpeedPerStar, true},  // every bit set, a negative word
         }) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << " mask " << static_cast<int>(c.mask));
        GeneralConfigsAsset a;
        // The stored word is signed, so 0xFFFFFFFF becomes -1. The top bit must not disturb the
        // comparison.
        a.BooleanFlags = static_cast<std::int32_t>(c.word);
        EXPECT_EQ(a.CheckFlag(c.mask), c.expected);
    }
}

TEST(GeneralConfigs, ForcedAdsNeedTheFlagAndTheFeatureSwitch) {
    struct Case {
        bool flag, settings, switchOn, expected;
    };
    // The second value says whether a Settings component exists at all. In the last case there is
    // none, and the answer has to be false rather than a failure, even though the flag is set.
    for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, true, false, false},
                          Case{true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.flag << c.settings << c.switchOn);
        engine::Loop::ResetForTests();
        // Settings live in the scene, which outlasts a single case. Without this reset, the case
        // that has no Settings could find the component of the case before it.
        engine::SceneManager::ResetAll();
        auto features = std::make_shared<Varnel::FeatureOnOffAssetBase>();
        features->showAdsEnabled = c.switchOn;
        // The switch is set before the component is built, since the component receives the
        // feature asset as a constructor argument.
        if (c.settings) engine::SceneObject::Create("Settings")->AddComponent<Varnel::Settings>(features);
        GeneralConfigsAsset a;
        a.BooleanFlags = c.flag ? static_cast<std::int32_t>(BOOLEANFLAGS::ForcedAdsEnabled) : 0;
        EXPECT_EQ(a.IsForcedAdsEnabled(), c.expected);
        // Clears the scene again after the last case, so that later tests don't meet these
        // Settings.
        engine::SceneManager::ResetAll();
    }
}

TEST(GeneralConfigs, SpawnGroupsOutsideTheListAreReportedAndGiveNothing) {
    GeneralConfigsAsset a;
    // Group g goes to slot g - 1 and gets a distance of 100 * g, so group 3 must answer 300. A
    // look-up that is one slot off would show both a wrong type and a wrong distance.
    for (int g = 1; g <= 3; ++g)
        a.DefaultSpawnGroupSettings.push_back({static_cast<POWERUPSPAWNGROUP>(g), 100.0f * g, 10.0f * g});
    struct Case {
        POWERUPSPAWNGROUP group;
        float distance;  // 0: nothing, with the message
        const char* message;
    };
    // With three entries the valid groups are 1 to 3. None would be slot -1 and group 4 would be
    // slot 3, so both are outside the list, and so are COUNT and a negative number that has no
    // name.
    for (const Case& c : {
             Case{POWERUPSPAWNGROUP::None, 0, "POWERUPSPAWNGROUP oob 0 None"},
             Case{POWERUPSPAWNGROUP::Default, 100, nullptr},
             Case{POWERUPSPAWNGROUP::HealthCollectable, 300, nullptr},  // the last entry
             Case{POWERUPSPAWNGROUP::TrickyJumpHealthCollectable, 0, "POWERUPSPAWNGROUP oob 4 TrickyJumpHealthCollectable"},
             Case{POWERUPSPAWNGROUP::COUNT, 0, "POWERUPSPAWNGROUP oob 10 COUNT"},
             Case{static_cast<POWERUPSPAWNGROUP>(-2), 0, "POWERUPSPAWNGROUP oob -2"},
         }) {
        SCOPED_TRACE(static_cast<int>(c.group));
        testing_support::LogCapture log;
        // The result is tested like a pointer or an optional, and callers have to do the same
        // before they read the settings.
        const auto settings = a.GetPowerupSpawnGroupSettings(c.group);
        if (c.message) {
            EXPECT_FALSE(settings);
            EXPECT_EQ(log.Count(c.message), 1) << log.All();
        } else {
            ASSERT_TRUE(settings);
            EXPECT_EQ(settings->GroupType, c.group);
            EXPECT_FLOAT_EQ(settings->PowerupSpawnDistance, c.distance);
            EXPECT_EQ(log.Errors(), 0);
        }
    }
    testing_support::LogCapture log;
    // With an empty list even the first group is out of range, and it is reported in the same way.
    EXPECT_FALSE(GeneralConfigsAsset().GetPowerupSpawnGroupSettings(POWERUPSPAWNGROUP::Default)) << "no list";
    EXPECT_EQ(log.Count("POWERUPSPAWNGROUP oob 1 Default"), 1);
}

TEST(GeneralConfigs, MissionSpeedsByCompletionIndex) {
    GeneralConfigsAsset::MissionSettings s;
    s.defaultMinSpeed1 = 1, s.defaultMaxSpeed1 = 2, s.defaultMinSpeed2 = 3;
    s.defaultMaxSpeed2 = 4, s.defaultMinSpeed3 = 5, s.defaultMaxSpeed3 = 6;
    struct Case {
        int index, min, max;
    };
    // Index 0 and index 1 have their own pair of speeds. Any other index in the table, including 7
    // and -1, uses the third pair, so a mission that is completed more often stays at the last
    // speeds.
    for (const Case& c : {Case{0, 1, 2}, Case{1, 3, 4}, Case{2, 5, 6}, Case{7, 5, 6}, Case{-1, 5, 6}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(s.GetMinSpeed(c.index), c.min);
        EXPECT_EQ(s.GetMaxSpeed(c.index), c.max);
    }
}

TEST(GeneralConfigs, StuntPricesAndVehiclesAreFoundByTypeOrReported) {
    GeneralConfigsAsset a;
    auto first = std::make_shared<Brivo::CharacterStuntLevel>();
    first->StuntType = static_cast<Brivo::StuntType>(4);
    // The twin has equal contents but is a separate object. Shared pointers compare by address, so
    // the check below can tell which of the two was returned.
    auto twin = std::make_shared<Brivo::CharacterStuntLevel>(*first);
    // The leading null entry stands for an empty slot in the list. The search has to step over it
    // instead of reading its type.
    a.stuntPrices.stuntLevels = {nullptr, first, twin};
    // The second scooter has different numbers, so the values -10 and 0.5 prove that the first
    // match is used.
    a.stuntVehicleSettings.vehicleInfos = {{Brivo::VehicleType::Scooter, -10, 0.5f}, {Brivo::VehicleType::Scooter, 9, 9}};

    testing_support::LogCapture log;
    EXPECT_EQ(a.FindStuntPrices(static_cast<Brivo::StuntType>(4)), first) << "the first list of the type";
    EXPECT_FALSE(a.FindStuntPrices(static_cast<Brivo::StuntType>(5)));
    EXPECT_EQ(log.Count("Stunt prices not found 5 5"), 1) << log.All();

    const auto scooter = a.stuntVehicleSettings.GetVehicleInfo(Brivo::VehicleType::Scooter);
    EXPECT_FLOAT_EQ(scooter.characterRotationX, -10);
    EXPECT_FLOAT_EQ(scooter.vehicleHeightOffset, 0.5f);
    // A vehicle without an entry still yields a record, with type None and zero offsets. Callers
    // recognise a miss by the type, not by a null result.
    const auto none = a.stuntVehicleSettings.GetVehicleInfo(Brivo::VehicleType::None);
    EXPECT_EQ(none.vehicleType, Brivo::VehicleType::None);
    EXPECT_FLOAT_EQ(none.characterRotationX, 0);
    EXPECT_EQ(log.Count("VehicleInfo not found None"), 1);
}

TEST(GeneralConfigs, MissionIndexesResetToTheirOwnSlot) {
    GeneralConfigsAsset::MissionIndexes indexes;
    indexes.Reset();  // an empty list stays empty
    EXPECT_TRUE(indexes.missionIndexes.empty());
    // Each pair disagrees with its slot in at least one number, so a Reset that does nothing would
    // be noticed in every slot.
    indexes.missionIndexes = {{2, 0}, {5, 7}, {1, 1}};
    indexes.Reset();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(indexes.missionIndexes[static_cast<std::size_t>(i)].goalIndex, i);
        EXPECT_EQ(indexes.missionIndexes[static_cast<std::size_t>(i)].rewardIndex, i);
    }
}

// A speed step is (max - min) / (SpeedIncreaseSteps - 1): fewer than 2 steps would make it NaN or
// infinite for every speed and jump time of the run.
float StepFraction(const GeneralConfigsAsset& a) { return 1.0f / static_cast<float>(a.SpeedIncreaseSteps - 1); }

TEST(GeneralConfigs, FewerThanTwoSpeedStepsAreRefusedAndTheOldValueKept) {
    struct Case {
        int steps;
        bool accepted;
    };
    for (const Case& c : {Case{1, false}, Case{0, false}, Case{-3, false}, Case{2, true}, Case{9, true}}) {
        SCOPED_TRACE(c.steps);
        testing_support::LogCapture log;
        GeneralConfigsAsset a;
        // The starting value is 4 and not the default 5, so that keeping the old value can be told
        // apart from falling back to the default.
        a.SpeedIncreaseSteps = 4;
        // The text names where the value came from and opens the message, so a refused setting can
        // be traced to its source.
        EXPECT_EQ(a.SetSpeedIncreaseSteps(c.steps, "ab group B"), c.accepted);
        EXPECT_EQ(a.SpeedIncreaseSteps, c.accepted ? c.steps : 4);
        // For the kept 4 the fraction is 1 / 3. Had a 1 been stored, the division would be 1 / 0
        // and the result infinite.
        EXPECT_TRUE(std::isfinite(StepFraction(a)));
        EXPECT_EQ(log.Count("ab group B: SpeedIncreaseSteps " + std::to_string(c.steps) + " refused"), c.accepted ? 0 : 1)
            << log.All();
    }
}

TEST(GeneralConfigs, AnAuthoredValueBelowTwoIsReportedWithItsFileAndTheDefaultUsed) {
    // Both registrations come before the first FromJson call, so the asset is read with its types
    // already known.
    Varnel::RegisterSerializedDataAsset();
    Brivo::RegisterDataAssets();
    for (int steps : {1, 0, 3}) {
        SCOPED_TRACE(steps);
        testing_support::LogCapture log;
        GeneralConfigsAsset a;
        std::string error;
        // Reading the file accepts a step count of 1 or 0 without an error. The range is enforced
        // only by the separate check on the next line, so code that loads a tuning has to make
        // that call too.
        ASSERT_TRUE(a.FromJson({{"SpeedIncreaseSteps", steps}, {"MaxPower", 4}}, &error)) << error;
        EXPECT_EQ(a.CheckSpeedIncreaseSteps("ScriptObjectAssets/GeneralConfigs.asset"), steps >= 2);
        // Here a refused value is replaced by 5, the constructor's value, because the file has
        // already overwritten whatever was there. SetSpeedIncreaseSteps works differently and
        // keeps the value in force.
        EXPECT_EQ(a.SpeedIncreaseSteps, steps >= 2 ? steps : 5);
        EXPECT_EQ(a.MaxPower, 4) << "the rest of the file stands";
        EXPECT_TRUE(std::isfinite(StepFraction(a)));
        EXPECT_EQ(log.Count("ScriptObjectAssets/GeneralConfigs.asset: SpeedIncreaseSteps " + std::to_string(steps) +
                            " refused, a run needs at least 2 speed steps; using 5"),
                  steps >= 2 ? 0 : 1)
            << log.All();
    }
}

}  // namespace
