// The coins a destroyed obstacle throws: where they land, how fast they fly, which blocks take them
// and when the throw stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HitRig.h"
#include "engine/platform/Seeding.h"
#include "runmodes/MoveTowardsTarget.h"

namespace hittest {
namespace {

// Distance from the source to the first landing spot: a source at z 10 puts the first coin at z
// 30.
constexpr float kSpawnDistance = 20;
// Base of the flight speed; each coin's place in the throw is added to it before scaling by the
// time step.
constexpr float kSpeedModifier = 60;

// Adds a coin pool, the throw's tuning and a source at z 10 to the rig. The helpers look at coins
// through the block that took them, so coins on other blocks need a Thrown call of their own.
class CoinThrow : public HitRig {
protected:
    void SetUp() override {
        HitRig::SetUp();
        AddCoinPool();
        tuning->destructionCoinSettings.CoinSpawnDistance = kSpawnDistance;
        tuning->destructionCoinSettings.CoinSpeedModifier = kSpeedModifier;
        source = engine::SceneObject::Create("Obstacle")->transform();
        source->setPosition({0, 0, 10});
    }
    void TearDown() override {
        // Seeding is global, so it is undone here to keep one test's seed out of the next.
        engine::UnseedGenerators();
        HitRig::TearDown();
    }

    // The thrown coins in the order they were thrown.
    std::vector<LaneObject*> Thrown(const RoadBlock* b) const {
        std::vector<LaneObject*> coins;
        // A block without a list of extra collectables simply has no thrown coins.
        if (!b->ExtraCollectables) return coins;
        // References that no longer give an item are skipped, so the result can be shorter than
        // the block's list.
        for (const auto& reference : *b->ExtraCollectables)
            if (const auto item = reference.Item()) coins.push_back(item->GetTransform()->gameObject()->GetComponent<LaneObject>());
        return coins;
    }

    // Throws `amount` from the source and lets every flight end; the landing spots in throw order.
    std::vector<glm::vec3> ThrowAndLand(int amount) {
        level->SpawnCoinsFromObject(amount, source);
        // Covers both the waits between coins and the last coin's flight, so the positions read
        // below are landing spots.
        Frames(180);
        std::vector<glm::vec3> spots;
        for (const LaneObject* coin : Thrown(block)) spots.push_back(coin->transform()->position());
        return spots;
    }

    engine::Transform* source = nullptr;
};

TEST_F(CoinThrow, TenCoinsLandInLanesEveryThreeMetresFromTheSpawnDistanceOnTheBlockBelow) {
    // A fixed seed makes the random part of the throw the same on each run.
    engine::SeedAllGenerators(3);
    level->SpawnCoinsFromObject(10, source);
    const std::vector<LaneObject*> coins = Thrown(block);
    ASSERT_EQ(coins.size(), 1u) << "the first coin at once, the next ones 0.03 s apart";
    Frames(2);
    EXPECT_EQ(Thrown(block).size(), 2u);
    // By now the last coin has been thrown too, nine waits or 0.27 s after the first, and the loop
    // below looks at coins that may still be growing.
    Frames(40);

    const std::vector<LaneObject*> all = Thrown(block);
    ASSERT_EQ(all.size(), 10u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const LaneObject* coin = all[i];
        EXPECT_EQ(coin->isExtraCollectable, 2);
        EXPECT_EQ(coin->myRoadBlock.Get(), block);
        EXPECT_TRUE(coin->gameObject()->GetComponent<Brivo::Collectable>()->Doubled);
        const float scale = coin->transform()->localScale().x;
        EXPECT_GT(scale, 0.2f) << "grows from its thrown size as it flies";
        EXPECT_LE(scale, 1.0f);
        EXPECT_FALSE(coin->enabled()) << "a thrown coin has no step of its own";
    }
    Frames(180);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 p = all[i]->transform()->position();
        // Coin 0 lands at z 30 and coin 9 at 57, all on the same block.
        EXPECT_NEAR(p.z, 10 + kSpawnDistance + 3.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(p.y, 0, 1e-3f);
        EXPECT_EQ(all[i]->transform()->localScale(), glm::vec3(1.0f)) << "full size once landed";
        // Dividing by the lane width turns x into a lane number, which must be whole and lie
        // between -1 and 1.
        const float lane = p.x / kLaneWidth;
        EXPECT_NEAR(lane, std::round(lane), 1e-4f) << "on a lane";
        EXPECT_LE(std::fabs(lane), 1.0f);
    }
}

TEST_F(CoinThrow, LaterCoinsFlyFasterByOneUnitOfTheModifierEach) {
    level->SpawnCoinsFromObject(3, source);
    Frames(6);
    const std::vector<LaneObject*> coins = Thrown(block);
    ASSERT_EQ(coins.size(), 3u);
    // The expected speeds are built on this step, so they follow the engine's setting instead of a
    // fixed number.
    const float step = engine::Time::maximumDeltaTime();  // the character stands still: no forward step
    for (std::size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        const Brivo::MoveTowardsTarget* mover = coins[i]->moveTowardsTarget.get();
        ASSERT_NE(mover, nullptr);
        // The speeds are 60, 61 and 62 times the step for the three coins.
        EXPECT_FLOAT_EQ(mover->movementSpeed, step * (kSpeedModifier + static_cast<float>(i)));
        EXPECT_FLOAT_EQ(mover->targetPosition.z, 10 + kSpawnDistance + 3.0f * static_cast<float>(i));
    }
}

TEST_F(CoinThrow, TheSameSeedThrowsTheSameSpray) {
    std::vector<glm::vec3> sprays[2];
    for (auto& spray : sprays) {
        engine::SeedAllGenerators(42);
        spray = ThrowAndLand(10);
        // Empties the block between throws; otherwise the second spray would also list the first
        // one's coins.
        block->ReturnCollectablesToPool(false);
    }
    // Two empty sprays would compare equal, so the size is checked first.
    ASSERT_EQ(sprays[0].size(), 10u);
    EXPECT_EQ(sprays[0], sprays[1]);
}

// A thrown coin the block recycles is the pool's next coin; reused as another block's own coin,
// collected and then that block recycled, it goes back exactly once.
TEST_F(CoinThrow, ARecycledThrownCoinReusedByAnotherBlockGoesBackOnce) {
    ThrowAndLand(1);
    ASSERT_EQ(Thrown(block).size(), 1u);
    // Kept to compare addresses later: the pool has to hand out this very object again.
    const LaneObject* thrown = Thrown(block).front();
    block->ReturnCollectablesToPool(false);
    ASSERT_EQ(CoinsOut(), 0);
    // Drops what the first throw logged, so the checks at the end see the second use of the coin
    // only.
    log.Clear();

    RoadBlock* next = AddBlock(60, 10);
    Brivo::BlockGroupSO::LaneObject record;
    record.GroupType = Brivo::LaneObjectGroupType::SingleObject;
    record.ObjectType = LaneObjectType::Collectable_Coin;
    next->MyBlockTemplate->LaneObjects.push_back(record);
    const Pool::ItemReference reference = coinPool->TakeItemReference(true);
    LaneObject* coin = reference.MyItem->GetTransform()->gameObject()->GetComponent<LaneObject>();
    ASSERT_EQ(coin, thrown) << "the pool hands out the coin parked last";
    // The coin is placed by hand as the new block's own: it gets its pool item and record, then a
    // slot in the block, and is initialised last.
    coin->MyPoolItem = reference.MyItem;
    coin->Setup(next, 0, record, false, nullptr);
    next->MyLaneObjects.assign(1, coin);
    coin->Init(false);

    coin->gameObject()->GetComponent<Brivo::Collectable>()->TryReturningToPool(false);
    EXPECT_EQ(next->MyLaneObjects[0].Get(), nullptr) << "a collected coin leaves its block's slot";
    // The second way back to the pool. The coin was collected and its slot is empty, so the block
    // must find nothing to return.
    next->ReturnCollectablesToPool(false);
    EXPECT_EQ(CoinsOut(), 0);
    EXPECT_FALSE(log.Has("AboutToReturnToPool called for object twice")) << log.All();
    EXPECT_FALSE(log.Has("ReturnToPool called for inactive item")) << log.All();
}

TEST_F(CoinThrow, CoinsWithoutASuitableBlockVanishAndTheRestStillComeInTime) {
    // Block 0 ends at 36; then a lane entrance up to 48 and a block a layer higher up to 60.
    block->MyBlockTemplate->BlockLength = 6;
    // The second argument counts units of 6 m: two of them from 36 end at 48, where the next block
    // starts.
    RoadBlock* entrance = AddBlock(36, 2, Brivo::Enums::BlockType::LowLaneEntrance);
    RoadBlock* higher = AddBlock(48, 2, Brivo::Enums::BlockType::Default, 2);
    RoadBlock* after = AddBlock(60, 10);
    // The twelve landing spots run from z 30 to 63. The eight from 36 to 57 find no suitable block
    // and cost no wait; if each coin waited, the last would come eleven waits after the first.
    level->SpawnCoinsFromObject(12, source);
    // Landing z 30 and 33 on block 0, 36..57 nowhere, 60 and 63 on the last block: four waits.
    Frames(8);
    EXPECT_EQ(Thrown(block).size(), 2u);
    EXPECT_EQ(Thrown(entrance).size(), 0u);
    EXPECT_EQ(Thrown(higher).size(), 0u);
    EXPECT_EQ(Thrown(after).size(), 2u);
    // Two coins on each of the two suitable blocks; a dropped coin that stayed out of the pool
    // would raise this number.
    EXPECT_EQ(CoinsOut(), 4) << "the others went back to the pool";
}

// Both reasons to stop are compared with a normal throw from the same setup. With the source at 70
// the first target is z 90, about 87 m from 2.5 and past the limit, while the tenth coin of the
// nearer throw lands at 57.
TEST_F(CoinThrow, TheThrowStopsAtAFarTargetAndInSuperHeroMode) {
    struct Case {
        const char* name;
        float sourceZ;
        Brivo::Enums::GameMode mode;
        int coins;
    };
    const Case cases[] = {
        {"target more than 80 m away", 70, Brivo::Enums::GameMode::Default, 0},
        // The eighth coin would land at 10 + 20 + 21 = 51 from about 2.5: the flights get longer.
        {"nearer targets", 10, Brivo::Enums::GameMode::Default, 10},
        {"super-hero mode", 10, Brivo::Enums::GameMode::SuperHero, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->CurrentGameMode = c.mode;
        source->setPosition({0, 0, c.sourceZ});
        // Covers z 60 to 180, so the far target at 90 does have a block under it and a count of
        // zero comes from the distance alone.
        AddBlock(60, 20);
        level->SpawnCoinsFromObject(10, source);
        Frames(40);
        EXPECT_EQ(CoinsOut(), c.coins);
        // Returns the coins of each active block before the added one is dropped, so the next case
        // starts with none out and only the first block.
        for (const auto& promise : level->ActiveBlocks) promise->roadBlock->ReturnCollectablesToPool(false);
        level->ActiveBlocks.resize(1);
    }
    level->CurrentGameMode = Brivo::Enums::GameMode::Default;
}

}  // namespace
}  // namespace hittest
