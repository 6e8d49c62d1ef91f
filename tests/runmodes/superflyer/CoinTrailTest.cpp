// The flight's coin trail: its lane pattern from given draws, and the coins laid from and given back
// to a level's coin pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MT19937.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Frame.h"
#include "level/collectables/Collectable.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "runmodes/SuperFlyer.h"
#include "tests/runner/FacadeRig.h"

namespace {

using Brivo::SuperFlyer;
using Pool = Varnel::Base::ObjectPool;
constexpr float kW = 2.5f;

// Answers the scripted values in turn, then the lower bound; records every range asked.
struct ScriptedDraws {
    std::deque<std::int32_t> values;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    std::int32_t operator()(std::int32_t a, std::int32_t b) {
        asked.emplace_back(a, b);
        if (values.empty()) return a;
        const std::int32_t v = values.front();
        values.pop_front();
        return v;
    }
};

SuperFlyer::SuperHeroSettings Trail(std::int32_t coins, std::int32_t perChange, RangedInt range) {
    SuperFlyer::SuperHeroSettings s;
    s.NumberOfCoins = coins;
    s.CoinsPerLaneChange = perChange;
    s.CoinLaneChangeRange = range;
    return s;
}

TEST(CoinTrail, LaneChangesSlideOverTheirCoinsAndAlternateWithTheMiddle) {
    struct Case {
        const char* name;
        SuperFlyer::SuperHeroSettings settings;
        std::vector<std::int32_t> draws;  // the first change, then per change the gap and (from the middle) the side pick
        std::vector<float> x;             // in lane widths
    };
    const Case cases[] = {
        // First change at coin 2 to the right (1), the next gap draw 3: 2 + 3 + 4 - 1 = 8; then back to the middle.
        {"four-coin slides", Trail(12, 4, {0, 40}), {2, 3, 1, 3}, {0, 0, 0, 0.25f, 0.5f, 1, 1, 1, 1, 0.75f, 0.5f, 0}},
        {"to the left", Trail(6, 4, {0, 40}), {1, 9, 0}, {0, 0, -0.25f, -0.5f, -1, -1}},
        // A change's own coin keeps the old lane, so with one coin per change the new lane shows a coin later.
        {"one-coin changes", Trail(5, 1, {1, 2}), {1, 1, 1, 1, 1, 0, 1}, {0, 0, 1, 0, -1}},
        {"a change at the first coin", Trail(3, 2, {0, 40}), {0, 5, 1}, {0, 1, 1}},
        {"no coins", Trail(0, 4, {0, 40}), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws;
        draws.values.assign(c.draws.begin(), c.draws.end());
        const std::vector<float> xs = SuperFlyer::CoinTrailX(c.settings, kW, std::ref(draws));
        ASSERT_EQ(xs.size(), c.x.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.x[i] * kW, 1e-5f) << "coin " << i;
    }
}

// Over many seeds with the default tuning: the trail starts in the middle, a side lane is always
// followed by the middle, the first change comes within the range and each further one 3 to 42
// coins after the previous, and a slide passes through its quarter points.
TEST(CoinTrail, DefaultTrailsKeepTheirShapeForAnySeed) {
    const SuperFlyer::SuperHeroSettings s;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::MT19937 random(seed);
        const std::vector<float> xs =
            SuperFlyer::CoinTrailX(s, kW, [&random](std::int32_t a, std::int32_t b) { return b > a ? random.RandomInt(a, b - 1) : a; });
        ASSERT_EQ(xs.size(), 300u);
        EXPECT_FLOAT_EQ(xs[0], 0.0f);
        // Lane runs: indices where a slide starts (x leaves a lane).
        std::vector<std::size_t> starts;
        float lane = 0;
        for (std::size_t i = 1; i < xs.size(); ++i) {
            const bool inLane = std::abs(xs[i]) < 1e-5f || std::abs(std::abs(xs[i]) - kW) < 1e-5f;
            if (std::abs(xs[i] - xs[i - 1]) > 1e-5f && std::abs(xs[i - 1] - lane) < 1e-5f) starts.push_back(i);
            if (inLane) {
                if (lane != 0) {
                    EXPECT_TRUE(std::abs(xs[i]) < 1e-5f || std::abs(xs[i] - lane) < 1e-5f) << "coin " << i << ": side to side";
                }
                lane = xs[i];
            } else {
                // A slide's quarter point between the middle and a side lane.
                const float q = std::abs(xs[i]) / kW * 4;
                EXPECT_NEAR(q, std::round(q), 1e-4f) << "coin " << i;
            }
        }
        ASSERT_FALSE(starts.empty());
        // A change starting at coin c keeps coin c at the old lane: the slide shows from c + 1.
        EXPECT_LE(starts.front() - 1, 39u);
        for (std::size_t j = 1; j < starts.size(); ++j) {
            EXPECT_GE(starts[j] - starts[j - 1], 3u);
            EXPECT_LE(starts[j] - starts[j - 1], 42u);
        }
    }
}

class CoinTrailPool : public facadetest::FacadeRig {
protected:
    void SetUp() override {
        FacadeRig::SetUp();
        engine::SceneObject* coin = engine::SceneObject::Create("Coin");
        coin->AddComponent<Brivo::LaneObject>();
        coin->AddComponent<Brivo::Collectable>();
        engine::SceneObject* graphics = engine::SceneObject::Create("Graphics");
        graphics->AddComponent<engine::MeshRenderer>();
        graphics->transform()->SetParent(coin->transform(), false);
        coin->SetActive(false);
        tuning->LaneWidth = kW;
        pool = std::make_shared<Pool>(coin->transform(), "coins", 32);
        // Parked objects, so that a returned coin is the next one handed out.
        for (int i = 0; i < 32; ++i) pool->AddItemToPool(true);
        level->DictObjectPools.Add(static_cast<std::int16_t>(Brivo::Enums::LaneObjectType::Collectable_Coin), pool);
        level->Effects.CoinMaterial = std::make_shared<engine::Material>(nullptr);
        level->Effects.CoinMaterial10x = std::make_shared<engine::Material>(nullptr);
        settings.NumberOfCoins = 25;
        settings.x10CoinInterval = 10;
        flyer->InitSettings(settings);
        flyer->FlyStartPosition = {0, 500, 30};
        flyer->CoinTrailSeed = 7;
    }

    static Brivo::Collectable* CollectableOf(const Pool::ItemReference& r) {
        return r.MyItem->GetTransform()->gameObject()->GetComponent<Brivo::Collectable>();
    }
    static Brivo::LaneObject* LaneObjectOf(const Pool::ItemReference& r) {
        return r.MyItem->GetTransform()->gameObject()->GetComponent<Brivo::LaneObject>();
    }

    std::shared_ptr<Pool> pool;
    SuperFlyer::SuperHeroSettings settings;
};

TEST_F(CoinTrailPool, CoinsLieAtTheFlightHeightOwnedByTheHolderWithEveryTenthATenCoin) {
    flyer->CreateCoins();
    Brivo::RoadBlock* holder = flyer->_coinHolderRoadBlock.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject()->name(), "SHL_coinHolderBLock");
    EXPECT_EQ(holder->CountRegularCoins, 25);
    ASSERT_EQ(flyer->coins.size(), 25u);
    for (std::size_t i = 0; i < flyer->coins.size(); ++i) {
        SCOPED_TRACE("coin " + std::to_string(i));
        const Pool::ItemReference& r = flyer->coins[i];
        ASSERT_TRUE(r.IsAlive());
        const glm::vec3 p = r.MyItem->GetTransform()->position();
        EXPECT_FLOAT_EQ(p.y, 500.0f);
        EXPECT_FLOAT_EQ(p.z, 30.0f + settings.CoinsDistanceFromStart + settings.CoinsGap * static_cast<float>(i));
        const Brivo::LaneObject* lane = LaneObjectOf(r);
        EXPECT_FALSE(lane->enabled());
        EXPECT_EQ(lane->isExtraCollectable, 3);
        EXPECT_EQ(lane->myRoadBlock.Get(), holder);
        EXPECT_EQ(lane->MyPoolItem, r.MyItem);
        EXPECT_EQ(CollectableOf(r)->overrideMaterial == level->Effects.CoinMaterial10x, i % 10 == 0);
    }
}

TEST_F(CoinTrailPool, ReturnGivesBackWhatIsStillTheTrailsAndTheBlocksExtrasOnly) {
    flyer->CreateCoins();
    Brivo::RoadBlock* holder = flyer->_coinHolderRoadBlock.Get();
    ASSERT_NE(holder, nullptr);
    const engine::Ref<Brivo::RoadBlock> holderRef(holder);
    // Coin 3 was collected and its object taken again by another block; coin 4 was collected only.
    const Pool::ItemPtr collectedAndReused = flyer->coins[3].MyItem;
    collectedAndReused->ReturnToPool(true);
    const Pool::ItemReference reused = pool->TakeItemReference(true);
    ASSERT_EQ(reused.MyItem, collectedAndReused) << "the pool hands out the warmest object";
    flyer->coins[4].MyItem->ReturnToPool(true);
    // Another power-up doubled a coin into the holder block.
    const Pool::ItemReference extra = pool->TakeItemReference(true);
    LaneObjectOf(extra)->myRoadBlock = holder;
    holder->ExtraCollectables = std::make_unique<std::vector<Pool::ItemReference>>();
    holder->ExtraCollectables->push_back(extra);

    flyer->ReturnCoins();
    engine::Frame::FlushDestroyed();

    EXPECT_EQ(holderRef.Get(), nullptr) << "the holder block is destroyed";
    EXPECT_TRUE(reused.IsAlive()) << "a coin another block took again is left alone";
    EXPECT_TRUE(reused.MyItem->IsActive());
    EXPECT_TRUE(extra.MyItem->IsPooled()) << "the block's extra coin goes back too";
    for (std::size_t i = 0; i < flyer->coins.size(); ++i) {
        if (i == 3) continue;
        SCOPED_TRACE("coin " + std::to_string(i));
        const Pool::ItemPtr& item = flyer->coins[i].MyItem;
        EXPECT_TRUE(item->IsPooled());
        if (i == 4) continue;  // collected: the collectable's own return looked after it
        const auto* lane = item->GetTransform()->gameObject()->GetComponent<Brivo::LaneObject>();
        EXPECT_EQ(lane->isExtraCollectable, 0);
        EXPECT_EQ(lane->myRoadBlock.Get(), nullptr);
        EXPECT_EQ(lane->MyPoolItem, nullptr);
        const auto* collectable = item->GetTransform()->gameObject()->GetComponent<Brivo::Collectable>();
        EXPECT_EQ(collectable->overrideMaterial, level->Effects.CoinMaterial) << "the regular coin look again";
    }
}

TEST_F(CoinTrailPool, NoCoinsStillMakesTheHolderAndNoPoolLaysNone) {
    settings.NumberOfCoins = 0;
    flyer->CreateCoins();
    EXPECT_NE(flyer->_coinHolderRoadBlock.Get(), nullptr);
    EXPECT_TRUE(flyer->coins.empty());
    flyer->ReturnCoins();

    settings.NumberOfCoins = 5;
    level->DictObjectPools.Remove(static_cast<std::int16_t>(Brivo::Enums::LaneObjectType::Collectable_Coin), 0);
    flyer->CreateCoins();
    ASSERT_EQ(flyer->coins.size(), 5u);
    for (const Pool::ItemReference& r : flyer->coins) EXPECT_FALSE(r.IsValid());
    flyer->ReturnCoins();
    EXPECT_EQ(flyer->_coinHolderRoadBlock.Get(), nullptr);
}

}  // namespace
