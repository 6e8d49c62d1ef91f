// The flight's coin trail: one line of pooled coins at the flight height that keeps to a lane for a
// random number of coins and slides to the next over a few, middle and a side lane in turn. A
// temporary block owns them; at the landing what is left goes back to the pool with the block.
#include <algorithm>
#include <chrono>
#include <cstdint>

#include "core/enums/LaneObjectType.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/platform/MT19937.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "level/collectables/Collectable.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "runmodes/SuperFlyer.h"

namespace Brivo {

namespace {

using Varnel::Base::ObjectPool;
using LANE = ::Enums::LANE;

// Marks a lane object that no authored block placed, so its return skips the block bookkeeping.
constexpr std::uint8_t kTrailCoin = 3;

// Create and return both look the pool up here, so a coin goes back to the pool it came from. The
// result may be empty, and both callers check for that.
std::shared_ptr<ObjectPool> CoinPool(const LevelManager& level) {
    return level.DictObjectPools.Get(static_cast<std::int16_t>(Enums::LaneObjectType::Collectable_Coin));
}

}  // namespace

// Works out the x of each coin without touching the scene; the random source comes in as draw, so
// the same draws give the same trail. A count of zero or less gives an empty list.
std::vector<float> SuperFlyer::CoinTrailX(const SuperHeroSettings& settings, float laneWidth,
                                          const std::function<std::int32_t(std::int32_t, std::int32_t)>& draw) {
    const std::int32_t n = settings.NumberOfCoins;
    const std::int32_t k = settings.CoinsPerLaneChange;
    const RangedInt& range = settings.CoinLaneChangeRange;
    std::vector<float> xs;
    if (n <= 0) return xs;
    xs.reserve(static_cast<std::size_t>(n));
    auto laneX = [laneWidth](LANE lane) {
        return lane == LANE::Left ? -laneWidth : lane == LANE::Right ? laneWidth : 0.0f;
    };
    // The range's upper bound is exclusive, as draw treats it: 5 to 8 yields 5, 6 or 7 coins
    // before the first change.
    std::int32_t nextChange = draw(range.MinValue, range.MaxValue);
    LANE lane = LANE::Middle;
    float from = 0;
    float to = 0;
    std::int32_t slide = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (i >= nextChange) {
            // The k - 1 makes room for the coins spent sliding, so the drawn number counts
            // straight coins only. With k = 4 and draws of 5, the first change is at coin 5 and
            // the next at 5 + 5 + 3 = 13, leaving coins 8 to 12 straight.
            nextChange += draw(range.MinValue, range.MaxValue) + k - 1;
            // From a side lane the trail goes back to the middle, so it never crosses two lanes in
            // one slide. From the middle, draw(0, 2) yields 0 for left or 1 for right.
            lane = lane != LANE::Middle ? LANE::Middle : (draw(0, 2) == 1 ? LANE::Right : LANE::Left);
            from = to;
            to = laneX(lane);
            slide = 1;
        }
        float x = to;
        if (slide >= 1) {
            // With k = 4, the coins of a slide stand at 0, 1/4 and 1/2 of the way; then slide
            // drops to 0 and the next coin takes the full lane x. The max keeps k = 0 from
            // dividing by zero.
            x = from + (to - from) * std::clamp(static_cast<float>(slide - 1) / static_cast<float>(std::max(k, 1)), 0.0f, 1.0f);
            slide = slide + 1 < k ? slide + 1 : 0;
        }
        xs.push_back(x);
    }
    return xs;
}

// Pairs with ReturnCoins: coins and _coinHolderRoadBlock are overwritten here, so an earlier trail
// must have been given back first.
void SuperFlyer::CreateCoins() {
    const SuperHeroSettings defaults;
    const SuperHeroSettings& s = Settings ? *Settings : defaults;
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    // A seed other than 0 repeats the same trail on each flight; 0 takes the clock instead.
    engine::MT19937 random(CoinTrailSeed != 0 ? CoinTrailSeed
                                              : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // [a, b), equal bounds give a.
    auto draw = [&random](std::int32_t a, std::int32_t b) { return b > a ? random.RandomInt(a, b - 1) : a; };
    const std::vector<float> xs = CoinTrailX(s, LevelManager::LaneWidth(), draw);

    const std::shared_ptr<ObjectPool> pool = CoinPool(*level);
    // Slots start as empty references, so a trail that ends early leaves entries that ReturnCoins
    // skips through IsAlive.
    coins.assign(static_cast<std::size_t>(std::max(s.NumberOfCoins, 0)), ObjectPool::ItemReference{});
    // The holder block is made before the early returns below, so ReturnCoins finds a block to
    // destroy even when no coin was laid.
    engine::SceneObject* holder = engine::SceneObject::Create("SHL_coinHolderBLock");
    RoadBlock* block = holder->AddComponent<RoadBlock>();
    block->MyTransform = holder->transform();
    block->CountRegularCoins = s.NumberOfCoins;
    _coinHolderRoadBlock = block;
    if (xs.empty()) return;
    if (!pool) {
        Varnel::Log::WriteError("SuperFlyer: no coin pool; the flight has no coin trail");
        return;
    }
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const ObjectPool::ItemReference reference = pool->TakeItemReference(true);
        engine::Transform* coinTransform = reference.MyItem ? reference.MyItem->GetTransform() : nullptr;
        LaneObject* laneObject = coinTransform ? coinTransform->gameObject()->GetComponent<LaneObject>() : nullptr;
        Collectable* collectable = coinTransform ? coinTransform->gameObject()->GetComponent<Collectable>() : nullptr;
        if (!laneObject || !collectable) {
            Varnel::Log::WriteError("SuperFlyer: coin pool item without LaneObject or Collectable; the trail ends at coin " +
                                    std::to_string(i));
            // This item is not in coins yet, so ReturnCoins would not find it; it has to go back
            // here.
            if (reference.MyItem) reference.MyItem->ReturnToPool(true);
            return;
        }
        // With a start distance of 20 and a gap of 2, coin 3 lies 26 beyond FlyStartPosition along
        // z.
        coinTransform->setPosition(glm::vec3(xs[i], FlyStartPosition.y,
                                             FlyStartPosition.z + s.CoinsDistanceFromStart + s.CoinsGap * static_cast<float>(i)));
        laneObject->setEnabled(false);
        laneObject->isExtraCollectable = kTrailCoin;
        laneObject->MyPoolItem = reference.MyItem;
        laneObject->myRoadBlock = block;
        coins[i] = reference;
        reference.MyItem->FixPositionInPool();
        collectable->Doubled = false;
        // Coin 0 gets the 10x material as well, because 0 % interval is 0: an interval of 10 picks
        // coins 0, 10, 20. An interval of 0 or less turns this off and avoids the modulo by zero.
        if (s.x10CoinInterval > 0 && static_cast<std::int32_t>(i) % s.x10CoinInterval == 0)
            collectable->SetMaterial(level->Effects.CoinMaterial10x);
    }
}

void SuperFlyer::ReturnCoins() {
    const LevelManager* level = LevelManager::Instance();
    const std::shared_ptr<ObjectPool> pool = level ? CoinPool(*level) : nullptr;
    RoadBlock* block = _coinHolderRoadBlock.Get();
    if (pool) {
        for (const ObjectPool::ItemReference& reference : coins)
            if (reference.IsAlive()) ReturnUncollectedCoinToPool(*reference.MyItem, *pool);
        // The block may hold extra collectables besides the trail; they must leave before the
        // block is destroyed below.
        if (block && block->ExtraCollectables)
            for (const ObjectPool::ItemReference& reference : *block->ExtraCollectables)
                if (reference.IsAlive()) ReturnUncollectedCoinToPool(*reference.MyItem, *pool);
    } else if (!coins.empty()) {
        Varnel::Log::WriteError("SuperFlyer: no coin pool to give the trail back to");
    }
    if (block) Varnel::Tools::Destroy(block->gameObject());
    _coinHolderRoadBlock = nullptr;
}

// Pool items are reused, so the trail's material, doubling, marker and links are undone before the
// item goes back. An item without a transform skips the resets but is still returned.
void SuperFlyer::ReturnUncollectedCoinToPool(ObjectPool::ObjectPoolItem& coinItem, ObjectPool& coinPool) {
    engine::Transform* t = coinItem.GetTransform();
    engine::SceneObject* object = t ? t->gameObject() : nullptr;
    const LevelManager* level = LevelManager::Instance();
    if (Collectable* collectable = object ? object->GetComponent<Collectable>() : nullptr) {
        if (level) collectable->SetMaterial(level->Effects.CoinMaterial);
        collectable->Doubled = false;
    }
    if (LaneObject* laneObject = object ? object->GetComponent<LaneObject>() : nullptr) {
        laneObject->isExtraCollectable = 0;
        laneObject->myRoadBlock = nullptr;
        laneObject->MyPoolItem = nullptr;
    }
    coinPool.ReturnToPool(coinItem, true);
}

}  // namespace Brivo
