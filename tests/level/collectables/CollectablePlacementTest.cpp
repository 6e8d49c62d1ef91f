// A block's collectables at activation: power-up slots against their group's spawn limit and how a
// spawn moves it, coin rows hung under their group, single records (the 10x coin, letters, mission
// items, mirrored and custom positions), everything back in its pool when the block goes, and the
// faults a step meets (no pool, an item without its lane object, a group never built, a dead block).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "app/root/Main.h"
#include "level/EnergyController.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "tests/level/collectables/CollectableRig.h"

namespace {

using namespace collecttest;
using Brivo::Enums::MissionType;

// Minus infinity stands for a group that has not spawned yet: a slot at any finite z lies beyond
// it. A limit reset with {} holds it in both fields.
constexpr float kInf = std::numeric_limits<float>::infinity();

class Placement : public CollectableRig {
protected:
    // Returns a reference, so a test can set a group's limit before the job and read it back
    // afterwards. The group's enum value is the index and is not checked here.
    Brivo::LevelManager::PowerupSpawnLimit& Limit(POWERUPSPAWNGROUP g) { return level->PowerupSpawnLimits[static_cast<std::size_t>(g)]; }
};

// -- Power-up slots and spawn limits

struct LimitCase {
    const char* name;
    POWERUPSPAWNGROUP group;
    // World z from which the group may spawn again; a slot exactly on it spawns.
    float limitBefore;
    float lastBefore;
    // The slot's z is relative to its block, while limits are kept in world z. With the block at
    // 1000 and the slot at 30, the spawn is recorded at 1030.
    float blockZ;
    float slotZ;
    // When false, limitAfter and lastAfter repeat the values from before, because a slot that does
    // not spawn must leave both alone.
    bool spawns;
    float limitAfter;
    float lastAfter;
};

// A spawn records its own world z and sets the next limit one gap further on. The gap shrinks as
// the distance from the last spawn grows. With a last spawn at 50, a slot at 150 gets a gap of 100
// and a limit of 250, a slot at 350 gets 66.7, and a slot at 60 gets 200. A group without an
// earlier spawn uses the plain spacing.
TEST_F(Placement, PowerUpSlotsSpawnOnlyBeyondTheirGroupsLimitAndMoveIt) {
    const LimitCase cases[] = {
        {"first spawn of the group uses the full spacing", POWERUPSPAWNGROUP::Default, -kInf, -kInf, 0, 50, true, 150, 50},
        {"before the limit nothing spawns", POWERUPSPAWNGROUP::Default, 150, 50, 0, 149, false, 150, 50},
        {"at the limit the slot spawns", POWERUPSPAWNGROUP::Default, 150, 50, 0, 150, true, 250, 150},
        {"long after the last spawn the gap shrinks to 2/3", POWERUPSPAWNGROUP::Default, 150, 50, 0, 350, true, 350 + kSpacing / 1.5f, 350},
        {"soon after the last spawn the gap doubles", POWERUPSPAWNGROUP::Default, -kInf, 50, 0, 60, true, 260, 60},
        {"a slot behind the last spawn counts as soon after", POWERUPSPAWNGROUP::Default, -kInf, 500, 0, 100, true, 300, 100},
        {"the block's own z counts", POWERUPSPAWNGROUP::Default, 1000, -kInf, 1000, 30, true, 1130, 1030},
        {"a variance larger than the distance is ignored", POWERUPSPAWNGROUP::CannonCollectable, -kInf, -kInf, 0, 40, true, 140, 40},
        {"groups keep their own limits", POWERUPSPAWNGROUP::HealthCollectable, -kInf, -kInf, 0, 20, true, 120, 20},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored at index 0, the asset index the slot below refers to, so each case sees its own
        // group.
        AddSlotTemplate(0, c.group, {{LaneObjectType::Collectable_Magnet, 1}});
        MakeBlock({Slot(0, c.slotZ)}, c.blockZ);
        // Every group is reset first and just the tested one set afterwards. That lets the check
        // on the Default group further down show that a spawn in another group did not touch it.
        for (auto& l : level->PowerupSpawnLimits) l = {};
        Limit(c.group) = {c.limitBefore, c.lastBefore};
        RunJob();
        LaneObject* placed = Placed(0);
        // No object may appear when the slot lies before the limit, so the checks on type and
        // position run for a placed one only.
        EXPECT_EQ(placed != nullptr, c.spawns);
        if (placed) {
            EXPECT_EQ(placed->gameObject()->GetComponent<Collectable>()->CollectableType, LaneObjectType::Collectable_Magnet);
            EXPECT_NEAR(placed->transform()->position().z, c.blockZ + c.slotZ, 1e-3);
        }
        EXPECT_NEAR(Limit(c.group).LimitWorldPosZ, c.limitAfter, 1e-3);
        EXPECT_NEAR(Limit(c.group).LastSpawnWorldPosZ, c.lastAfter, 1e-3);
        if (c.group != POWERUPSPAWNGROUP::Default) {
            EXPECT_EQ(Limit(POWERUPSPAWNGROUP::Default).LimitWorldPosZ, -kInf);
        }
        // Hands the magnet back, so the next case starts from a full pool; the count after it
        // shows that nothing stayed out.
        block->ReturnCollectablesToPool(false);
        EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_Magnet)), 0);
    }
    // A slot held back by its limit is ordinary play, so it must not log an error either.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(Placement, TheVarianceMovesTheLimitWithinItsBandAndFollowsTheSeed) {
    // Set before any block is built. A variance of 40 lets a gap fall up to 40 m short of its
    // spacing or beyond it.
    registry->GeneralConfigs->DefaultSpawnGroupSettings[0].PowerupSpawnDistanceVariance = 40;
    AddSlotTemplate(0, POWERUPSPAWNGROUP::Default, {{LaneObjectType::Collectable_Magnet, 1}});
    // Slots 1000 m apart all spawn, each after a gap at the upper clamp (f = 1.5).
    std::vector<Record> slots;
    // Slots lie at 0, 1000, 2000 and so on up to 11000. The widest gap allowed is 140 m, so each
    // slot is well past the limit left by the one before.
    for (int i = 0; i < 12; ++i) slots.push_back(Slot(0, 1000.0f * static_cast<float>(i)));
    // Builds a fresh block and returns, for each slot, how far beyond it the limit was set. The
    // job is stepped by hand, because one Update handles one record and the next spawn overwrites
    // the limit.
    const auto limits = [&] {
        std::vector<float> out;
        MakeBlock(slots);
        for (auto& l : level->PowerupSpawnLimits) l = {};
        auto job = std::make_shared<Brivo::JobQueueJobs::Block_CreateCollectables>(promise, false);
        // Both runs use the same random index, so they can differ by the seeded state alone.
        job->SetRandomIndex(1);
        Varnel::JobQueue queue;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            job->Update(queue);
            out.push_back(Limit(POWERUPSPAWNGROUP::Default).LimitWorldPosZ - slots[i].Position.z);
        }
        block->ReturnCollectablesToPool(false);
        return out;
    };
    const std::vector<float> first = limits();
    float lowest = kInf, highest = -kInf;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The first slot has no earlier spawn and keeps the full spacing, so with a spacing of 100
        // its band is 60 to 140. The later ones start from 66.7, which gives about 26.7 to 106.7.
        const float spacing = i == 0 ? kSpacing : kSpacing / 1.5f;
        EXPECT_GE(first[i], spacing - 40 - 1e-3) << i;
        EXPECT_LE(first[i], spacing + 40 + 1e-3) << i;
        // The first gap is left out of the spread, as its larger spacing would make the values
        // look varied even without any variance.
        if (i > 0) {
            lowest = std::min(lowest, first[i]);
            highest = std::max(highest, first[i]);
        }
    }
    // The band checks alone would also pass for a constant gap; this one demands that the gaps
    // really differ.
    EXPECT_GT(highest - lowest, 10.0f);
    // Seeding again must bring back the same twelve gaps exactly, so the floats are compared
    // without a tolerance.
    Seed(1234);
    EXPECT_EQ(limits(), first);
}

struct RefusedCase {
    const char* name;
    POWERUPSPAWNGROUP group;
    // The weighted list of the slot's template. An entry may be None, or weigh 0, to make the draw
    // come up empty.
    std::vector<CollectableCreator::AvailableCollectable> available;
    // The template is stored at index 0 in each case, so any other value here, such as 3, points
    // at no template.
    std::int32_t assetIndex;
    const char* message;  // nullptr: refused without a message
};

// Two kinds of refusal are told apart: broken data must log its message, while a draw that gives
// nothing or an item that is still locked must stay silent. Either way no object appears and no
// limit moves.
TEST_F(Placement, ARefusedSlotPlacesNothingAndLeavesTheLimit) {
    const RefusedCase cases[] = {
        {"group None is out of range", POWERUPSPAWNGROUP::None, {{LaneObjectType::Collectable_Magnet, 1}}, 0,
         "collectableCreator.PowerupSpawnGroup oob 0"},
        {"a nested power-up", POWERUPSPAWNGROUP::Default, {{LaneObjectType::Collectable_PowerUp, 1}}, 0,
         "Collectable_PowerUp tried to spawn Collectable_PowerUp"},
        {"the draw gives nothing", POWERUPSPAWNGROUP::Default, {{LaneObjectType::None, 5}}, 0, nullptr},
        {"no weight at all", POWERUPSPAWNGROUP::Default, {{LaneObjectType::Collectable_Magnet, 0}}, 0, nullptr},
        {"the super hero while it is locked", POWERUPSPAWNGROUP::Default, {{LaneObjectType::Collectable_SuperHero, 1}}, 0, nullptr},
        {"no template at the asset index", POWERUPSPAWNGROUP::Default, {{LaneObjectType::Collectable_Magnet, 1}}, 3,
         "Collectable_PowerUp: no template for asset index 3"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, or the messages of earlier cases would spoil the zero-error check of
        // the silent ones.
        log.Clear();
        AddSlotTemplate(0, c.group, c.available);
        MakeBlock({Slot(c.assetIndex, 50)});
        // With the limits at minus infinity the spacing cannot be what refuses the slot, and any
        // write to a limit would show as a finite number.
        for (auto& l : level->PowerupSpawnLimits) l = {};
        RunJob();
        EXPECT_EQ(Placed(0), nullptr);
        // Looks at all groups and not just the case's own, so a refusal that wrote to a wrong
        // entry is caught too.
        for (const auto& l : level->PowerupSpawnLimits) {
            EXPECT_EQ(l.LimitWorldPosZ, -kInf);
            EXPECT_EQ(l.LastSpawnWorldPosZ, -kInf);
        }
        if (c.message) {
            EXPECT_TRUE(log.Has(c.message));
        } else {
            EXPECT_EQ(log.Errors(), 0);
        }
    }
}

TEST_F(Placement, HealthAndTrickyJumpSpawnsAreHidableOthersAreNot) {
    // The flag belongs to the group, not to the item: the same power-up is used throughout. Super
    // powers are hidable in their tricky-jump group but not in the plain one.
    const std::pair<POWERUPSPAWNGROUP, bool> groups[] = {
        {POWERUPSPAWNGROUP::Default, false},
        {POWERUPSPAWNGROUP::HealthCollectable, true},
        {POWERUPSPAWNGROUP::TrickyJumpHealthCollectable, true},
        {POWERUPSPAWNGROUP::SuperPowersCollectable, false},
        {POWERUPSPAWNGROUP::TrickyJumpSuperPowersCollectable, true},
    };
    for (const auto& [group, hidable] : groups) {
        SCOPED_TRACE(Brivo::Enums::ToString(group));
        AddSlotTemplate(0, group, {{LaneObjectType::Collectable_DoubleCoins, 1}});
        MakeBlock({Slot(0, 10)});
        for (auto& l : level->PowerupSpawnLimits) l = {};
        RunJob();
        ASSERT_NE(Placed(0), nullptr);
        EXPECT_EQ(block->HidableCollectables->size(), hidable ? 1u : 0u);
        // The placed object carries its group only when it is hidable; for the others the field
        // must read None.
        EXPECT_EQ(Placed(0)->spawnGroup, hidable ? group : POWERUPSPAWNGROUP::None);
        block->ReturnCollectablesToPool(false);
    }
}

TEST_F(Placement, TheRunBonusFavoursItsPowerUp) {
    // Two equal entries: the bonus one is drawn four times as often (weights 5 and 20).
    AddSlotTemplate(0, POWERUPSPAWNGROUP::Default,
                    {{LaneObjectType::Collectable_Magnet, 10}, {LaneObjectType::Collectable_DoubleCoins, 10}});
    std::vector<Record> slots;
    // 400 slots, 1000 m apart, so the limits refuse none of them and the counts rest on the draw
    // alone. The total of 400 below confirms it.
    for (int i = 0; i < 400; ++i) slots.push_back(Slot(0, 1000.0f * static_cast<float>(i)));
    const auto countDoubleCoins = [&] {
        MakeBlock(slots);
        for (auto& l : level->PowerupSpawnLimits) l = {};
        int doubled = 0, total = 0;
        auto job = std::make_shared<Brivo::JobQueueJobs::Block_CreateCollectables>(promise, false);
        Varnel::JobQueue queue;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            job->Update(queue);
            if (LaneObject* p = Placed(i)) {
                ++total;
                if (p->gameObject()->GetComponent<Collectable>()->CollectableType == LaneObjectType::Collectable_DoubleCoins) ++doubled;
                // Each item goes back as soon as it is counted, so the pool need not hold 400
                // items. The block's entry is cleared as well, so that it does not keep pointing
                // at an item it has given up.
                block->ReturnCollectableToPool(*p);
                block->MyLaneObjects[i] = {};
            }
        }
        EXPECT_EQ(total, 400);
        return doubled;
    };
    // Counted before the application root exists, so no bonus applies. Equal weights give 200 of
    // 400; the tolerance of 40 is about four standard deviations.
    const int plain = countDoubleCoins();
    EXPECT_NEAR(plain, 200, 40);
    // The run bonus comes from the run's statistics, which only the application root holds.
    auto* root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    root->runtimeStatisticsDataValues->CurrentRunBonus.RunBounusType = Brivo::Enums::RunBonusType::DoubleCoinsDuration;
    // The statistics name a bonus type, the draw needs a lane-object type; this checks the step
    // between the two by itself.
    EXPECT_EQ(Brivo::JobQueueJobs::Block_CreateCollectables::GetRunBonusLaneObjectType(), LaneObjectType::Collectable_DoubleCoins);
    // A weight of 20 out of 25 gives 320 of 400 draws.
    EXPECT_NEAR(countDoubleCoins(), 320, 40);
    // Removed at the end, since the root would otherwise lend its run statistics to the tests that
    // follow.
    engine::SceneObject::DestroyImmediate(root->gameObject());
}

TEST_F(Placement, AMissionSlotInAMissionRunWithoutAMissionSpawnsAndKeepsTheLimit) {
    auto* root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    // The run's mission type is the same as the template's, so a mismatch between them cannot be
    // what keeps the slot empty.
    root->runtimeStatisticsDataValues->MissionType = MissionType::Collect_Cup;
    AddSlotTemplate(0, POWERUPSPAWNGROUP::MissionCollectable, {{LaneObjectType::Collectable_MissionTargetSpecific, 1}},
                    MissionType::Collect_Cup);
    MakeBlock({Slot(0, 10)});
    Limit(POWERUPSPAWNGROUP::MissionCollectable) = {-kInf, -kInf};
    RunJob();
    // Without missions the mission's target type is None, and None places nothing.
    EXPECT_EQ(Placed(0), nullptr);
    // The same slot again with a fixed item. That it now spawns shows that the empty result above
    // came from the target type and not from the group or the mission.
    AddSlotTemplate(0, POWERUPSPAWNGROUP::MissionCollectable, {{LaneObjectType::Collectable_EnergyBattery, 1}}, MissionType::Collect_Cup);
    MakeBlock({Slot(0, 10)});
    RunJob();
    ASSERT_NE(Placed(0), nullptr);
    EXPECT_EQ(Placed(0)->gameObject()->GetComponent<Collectable>()->CollectableType, LaneObjectType::Collectable_EnergyBattery);
    // For an ordinary group this spawn at 10 would have moved both values to finite numbers. The
    // mission group must stay at minus infinity.
    EXPECT_EQ(Limit(POWERUPSPAWNGROUP::MissionCollectable).LimitWorldPosZ, -kInf);
    EXPECT_EQ(Limit(POWERUPSPAWNGROUP::MissionCollectable).LastSpawnWorldPosZ, -kInf);
    engine::SceneObject::DestroyImmediate(root->gameObject());
}

TEST_F(Placement, ResettingTheLimitsLetsEveryGroupSpawnAtOnce) {
    // Every group gets finite values first, so one that the reset leaves out would show.
    for (auto& l : level->PowerupSpawnLimits) l = {5000, 4000};
    level->ResetPowerUpLimits();
    for (const auto& l : level->PowerupSpawnLimits) {
        EXPECT_EQ(l.LimitWorldPosZ, -kInf);
        // Without a player the spacing counts from minus infinity, as for a first spawn.
        EXPECT_EQ(l.LastSpawnWorldPosZ, level->PlayerZ());
    }
}

// -- Coin rows

TEST_F(Placement, RowChildrenComeFromTheCoinPoolAndHangUnderTheirGroup) {
    // The obstacle between the two rows is no collectable. It takes up index 1, which is why the
    // rows are groups 0 and 2.
    MakeBlock({Row(LaneObjectType::Collectable_Coin, 5), Single(LaneObjectType::Obstacle_H1, 0), Row(LaneObjectType::Collectable_Coin10x, 4)});
    // The parent objects are built beforehand, as block set-up does; the job just hangs coins
    // under them and reports a group it finds missing.
    LaneObject* plain = BuildGroup(0);
    LaneObject* tenfold = BuildGroup(2);
    Pool* coins = PoolOf(LaneObjectType::Collectable_Coin);
    // A coin that shared a landing spot in its last use starts single again.
    std::vector<Pool::ItemPtr> used;
    // The whole pool is taken before anything is returned, so every coin carries the stale flag,
    // whichever ones the job picks.
    for (int i = 0; i < kPoolSize; ++i) {
        used.push_back(coins->TakeItem(true));
        used.back()->GetTransform()->gameObject()->GetComponent<Collectable>()->Doubled = true;
    }
    for (const auto& item : used) item->ReturnToPool(true);
    // The job takes one step per record, the passed-over obstacle included.
    EXPECT_EQ(RunJob(), 3);
    // Five and four coins, all out of the plain coin pool: a tenfold coin has no pool of its own
    // and differs by its material. Both kinds count as regular coins.
    EXPECT_EQ(Taken(coins), 9);
    EXPECT_EQ(block->CountRegularCoins, 9);
    for (auto [group, count, material] : {std::tuple{plain, 5, level->Effects.CoinMaterial}, std::tuple{tenfold, 4, level->Effects.CoinMaterial10x}}) {
        ASSERT_EQ(group->MyChildObjects.size(), static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            SCOPED_TRACE(k);
            LaneObject* child = group->MyChildObjects[static_cast<std::size_t>(k)].Get();
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->transform()->parent(), group->transform());
            EXPECT_TRUE(child->isChild);
            EXPECT_TRUE(child->enabled());
            // Child and group know each other: the group lists the coin and the coin points back
            // at the group.
            EXPECT_EQ(child->MyParentObject.Get(), group);
            ASSERT_TRUE(child->MyPoolItem);
            EXPECT_EQ(child->MyPoolItem->Pool(), coins);
            // Coins lie 2 m apart, the first 1 m into the group: 1, 3, 5, and the fifth at 9.
            EXPECT_NEAR(child->transform()->localPosition().z, 2.0f * static_cast<float>(k) + 1.0f, 1e-4);
            auto* c = child->gameObject()->GetComponent<Collectable>();
            EXPECT_FALSE(c->Doubled);
            EXPECT_EQ(c->overrideMaterial, material);
            // The override has to reach the renderer as well; the field alone would not change
            // what is drawn.
            EXPECT_EQ(child->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)->sharedMaterial(), material);
        }
    }
    // The pool's live list stays in z order for the magnet's walk.
    float z = -kInf;
    for (const auto& item : coins->AliveObjects) {
        // Equal positions are allowed, as coins of two rows may lie side by side.
        EXPECT_GE(item->GetTransform()->position().z, z);
        z = item->GetTransform()->position().z;
    }

    // The return value is the number of collectables given back, counted per coin and not per
    // group.
    EXPECT_EQ(block->ReturnCollectablesToPool(false), 9);
    EXPECT_EQ(Taken(coins), 0);
    // Taken at zero and a full pool together show that no coin was lost and none was returned
    // twice.
    EXPECT_EQ(coins->CountAvailable(), kPoolSize);
    EXPECT_EQ(log.Errors(), 0);
}

// -- Single records

TEST_F(Placement, SingleRecordsArePlacedFromTheirOwnPools) {
    // A custom record brings its own position, rotation and scale in place of a lane and a layer.
    Record custom = Single(LaneObjectType::Collectable_EnergyBattery, 12);
    custom.CustomPosition = true;
    custom.Position = {1.5f, 3, 12};
    custom.Rotation = {0, 30, 0};
    custom.Scale = {2, 2, 2};
    Record upper = Single(LaneObjectType::Collectable_Coin, 20, 1);
    upper.Layer = Brivo::LAYER::Middle;
    MakeBlock({Single(LaneObjectType::Collectable_Coin, 10, -1), Single(LaneObjectType::Collectable_Coin10x, 14, 1),
               Single(LaneObjectType::Collectable_MissionTargetSpecific, 16), custom, upper});
    // Mirrors the block: x changes sign while y and z stay. A coin in lane -1 lands at plus one
    // lane width, and the custom x of 1.5 becomes -1.5.
    block->LaneObjectPosMult = -1;
    EXPECT_EQ(RunJob(), 5);

    const float lane = Brivo::LevelManager::LaneWidth();
    const float layer = Brivo::LevelManager::LayerHeight();
    struct Expect {
        LaneObjectType pool;
        glm::vec3 local;
        std::shared_ptr<engine::Material> material;
    };
    // In the order of the records above, because the index serves both lists. A null material
    // means that the item keeps its own look and gets no override.
    const Expect expected[] = {
        {LaneObjectType::Collectable_Coin, {lane, 0, 10}, level->Effects.CoinMaterial},
        {LaneObjectType::Collectable_Coin, {-lane, 0, 14}, level->Effects.CoinMaterial10x},
        {LaneObjectType::Collectable_MissionTargetSpecific, {0, 0, 16}, nullptr},
        {LaneObjectType::Collectable_EnergyBattery, {-1.5f, 3, 12}, nullptr},
        {LaneObjectType::Collectable_Coin, {-lane, layer, 20}, level->Effects.CoinMaterial},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        LaneObject* placed = Placed(i);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->MyPoolItem->Pool(), PoolOf(expected[i].pool));
        // Singles hang directly under the block's holder, so the expected positions are local to
        // it and the block's own place does not matter.
        EXPECT_EQ(placed->transform()->parent(), block->LaneObjectsHolder.Get());
        const glm::vec3 p = placed->transform()->localPosition();
        EXPECT_NEAR(p.x, expected[i].local.x, 1e-4);
        EXPECT_NEAR(p.y, expected[i].local.y, 1e-4);
        EXPECT_NEAR(p.z, expected[i].local.z, 1e-4);
        EXPECT_EQ(placed->gameObject()->GetComponent<Collectable>()->overrideMaterial, expected[i].material);
        EXPECT_FALSE(placed->isChild);
    }
    // A custom rotation is taken as authored, not mirrored.
    EXPECT_NEAR(Placed(3)->transform()->localEulerAngles().y, 30, 1e-3);
    EXPECT_NEAR(Placed(3)->transform()->localScale().x, 2, 1e-4);
    // The three coins, the tenfold one among them, are counted; the mission item and the battery
    // are not.
    EXPECT_EQ(block->CountRegularCoins, 3);
}

TEST_F(Placement, ALetterShowsOneOfTheLettersLeft) {
    engine::SceneObject* energyObject = engine::SceneObject::Create("Energy");
    auto* energy = energyObject->AddComponent<Brivo::EnergyController>();
    level->energyController = energy;
    // With no letters left the collectable shows character 0. With a single letter the random pick
    // has one possible result, so no seed is needed.
    for (const auto& [left, shown] : {std::pair{std::vector<char16_t>{}, 0}, std::pair{std::vector<char16_t>{u'K'}, static_cast<int>(u'K')}}) {
        SCOPED_TRACE(shown);
        // Set before the job runs, because the letter is chosen while the collectable is being
        // placed.
        energy->lettersLeft = left;
        MakeBlock({Single(LaneObjectType::Collectable_Letter, 5)});
        RunJob();
        ASSERT_NE(Placed(0), nullptr);
        EXPECT_EQ(static_cast<int>(Placed(0)->gameObject()->GetComponent<Collectable>()->letter), shown);
        block->ReturnCollectablesToPool(false);
    }
}

TEST_F(Placement, AReactivatedBlockTakesItsCollectablesAgain) {
    AddSlotTemplate(0, POWERUPSPAWNGROUP::Default, {{LaneObjectType::Collectable_Magnet, 1}});
    MakeBlock({Row(LaneObjectType::Collectable_Coin, 3), Single(LaneObjectType::Collectable_Coin, 20), Slot(0, 30)});
    // Built once, outside the loop: the coins go back to their pool after each pass, but the group
    // object stays and is filled again.
    BuildGroup(0);
    Pool* coins = PoolOf(LaneObjectType::Collectable_Coin);
    for (int activation = 0; activation < 3; ++activation) {
        SCOPED_TRACE(activation);
        // Each activation of a pooled block starts past the group's limits, as after a reset.
        for (auto& l : level->PowerupSpawnLimits) l = {};
        RunJob();
        // Three coins from the row and one single; with the magnet that makes the five returned
        // below.
        EXPECT_EQ(Taken(coins), 4);
        EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_Magnet)), 1);
        EXPECT_NE(Placed(1), nullptr);
        EXPECT_NE(Placed(2), nullptr);
        // Must read 4 on each pass. A count carried over from the pass before would give 8 and
        // then 12.
        EXPECT_EQ(block->CountRegularCoins, 4);
        EXPECT_EQ(block->ReturnCollectablesToPool(false), 5);
        EXPECT_EQ(Taken(coins), 0);
        EXPECT_EQ(coins->CountAvailable(), kPoolSize);
    }
}

// -- Faults

TEST_F(Placement, AFaultyRecordIsReportedAndTheRestStillPlaced) {
    // The pool made with false hands out items that carry no LaneObject. The other type, the
    // villain token, gets no pool at all, so the two faults stay apart.
    AddPool(LaneObjectType::Collectable_CharSkinFragment, false);
    auto& infos = registry->laneObjectInfoAsset->infos;
    // Both types are marked as collectables, or the job would pass over their records as it does
    // with obstacles, and neither fault would come up.
    for (LaneObjectType c : {LaneObjectType::Collectable_CharSkinFragment, LaneObjectType::Collectable_VillainToken})
        infos[static_cast<std::size_t>(c)].LaneObjectAssetType = Brivo::LaneObjectAssetType::Collectable;
    // BuildGroup is left out on purpose, so the row at index 2 has no parent object to hang its
    // coins under.
    MakeBlock({Single(LaneObjectType::Collectable_VillainToken, 5), Single(LaneObjectType::Collectable_CharSkinFragment, 6),
               Row(LaneObjectType::Collectable_Coin, 3), Single(LaneObjectType::Collectable_Coin, 8)});
    // A faulty record uses up its step like any other and does not end the job, so the coin after
    // the three faults is still reached.
    EXPECT_EQ(RunJob(), 4);
    EXPECT_TRUE(log.Has("unhandled LaneObjectType Collectable_VillainToken"));
    EXPECT_TRUE(log.Has("LaneObject null on collectable Collectable_CharSkinFragment"));
    EXPECT_TRUE(log.Has("Block_CreateCollectables group 2 was not built in Block_MINITO_002_A_Emp"));
    EXPECT_EQ(Placed(0), nullptr);
    EXPECT_EQ(Placed(1), nullptr);
    // The unusable item went straight back, so the pool does not leak.
    EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_CharSkinFragment)), 0);
    // Just the single coin is out: the row without a group must not have taken its three coins
    // first.
    EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_Coin)), 1);
    EXPECT_NE(Placed(3), nullptr);

    // A block copied without its lane-object holder has nowhere to hang singles.
    log.Clear();
    MakeBlock({Single(LaneObjectType::Collectable_Coin, 5)});
    block->LaneObjectsHolder = {};
    RunJob();
    EXPECT_TRUE(log.Has("Block_CreateCollectables record 0: no lane-object holder in Block_MINITO_002_A_Emp"));
    EXPECT_EQ(Placed(0), nullptr);
    EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_Coin)), 1);
}

// The job can outlive its block, so it checks the block before it takes anything from a pool. A
// promise without a block and a block marked for destruction are treated alike.
TEST_F(Placement, ABlockGoneOrAboutToBeDestroyedEndsTheJob) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        log.Clear();
        MakeBlock({Single(LaneObjectType::Collectable_Coin, 5), Single(LaneObjectType::Collectable_Coin, 6)});
        if (removed)
            promise->roadBlock = {};
        else
            block->MyStatus = Brivo::ObjectStatus::ToBeDestoyed;
        // One step, although there are two records: the job ends at once instead of reporting the
        // same fault for each record.
        EXPECT_EQ(RunJob(), 1);
        EXPECT_TRUE(log.Has("Block_CreateCollectables bad call"));
        EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_Coin)), 0);
    }
    // A block without records ends at once, quietly.
    log.Clear();
    MakeBlock({});
    // An empty block also needs one step to end, but it is no fault and must not log one.
    EXPECT_EQ(RunJob(), 1);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
