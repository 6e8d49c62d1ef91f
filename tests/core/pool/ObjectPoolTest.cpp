/*
 * Exercises an object pool from outside: objects are parked under one parent, lent out, returned,
 * cleared and destroyed behind the pool's back. Each test drives the pool through takes and
 * returns, then compares the item's name, parent, position and active flag with the pool's
 * counters and its list of lent items. Two kinds of object pass through: parked ones, which go
 * back to the free list, and temporaries, which are made when nothing fits and destroyed on
 * return. Destruction is deferred, so tests flush the frame before they check that an object is
 * gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Log.h"
#include "core/pool/ObjectPool.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/AllocationCounterScope.h"

namespace {

using Varnel::Base::ObjectPool;
using ItemReference = ObjectPool::ItemReference;

// Every test starts with an empty pool whose template is the Coin object and whose parked items
// live under Parked.
class ObjectPoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        Varnel::Log::ExceptionsToLog.store(0);
        coin = engine::SceneObject::Create("Coin");
        parked = engine::SceneObject::Create("Parked");
        pool = std::make_unique<ObjectPool>(coin->transform(), "coins", 4);
        pool->DefaultParent = parked->transform();
        pool->DefaultPosition = {0.0f, -10.0f, 0.0f};
        // An item's place is the default position plus this offset times its id: id 1 lands at z
        // 2, id 2 at z 4.
        pool->DefaultPositionOffsetPerItem = {0.0f, 0.0f, 2.0f};
    }
    // The pool goes first, while its template and the parked parent still exist; the flush comes
    // last because it finishes the destructions the other two steps queue.
    void TearDown() override {
        pool.reset();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    static std::string NameOf(const ObjectPool::ItemPtr& item) { return item->GetTransform()->gameObject()->name(); }
    // Moving the transform does not by itself tell the pool anything, so the move is followed by
    // the call that re-sorts the item by its new z.
    static void PlaceAt(const ObjectPool::ItemPtr& item, float z) {
        item->GetTransform()->setPosition({0.0f, 0.0f, z});
        item->FixPositionInPool();
    }
    // The ids come out in list order, so one comparison checks both who is lent out and how they
    // are sorted.
    std::vector<std::int32_t> AliveIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& item : pool->AliveObjects) ids.push_back(item->Id);
        return ids;
    }

    testing_support::LogCapture log;
    engine::SceneObject* coin = nullptr;
    engine::SceneObject* parked = nullptr;
    std::unique_ptr<ObjectPool> pool;
};

TEST_F(ObjectPoolFixture, AnEmptyPoolLendsATemporaryObjectThatIsDestroyedOnReturn) {
    const ObjectPool::ItemPtr item = pool->TakeItem(true);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->IsPooled());
    EXPECT_EQ(NameOf(item), "Coin(not pooled - active) id 1");
    EXPECT_EQ(item->GetTransform()->parent(), parked->transform());
    // Id 1 gives -10 + 0 for y and 0 + 1 * 2 for z; a temporary is placed by the same rule as a
    // parked item.
    EXPECT_EQ(item->GetTransform()->position(), glm::vec3(0.0f, -10.0f, 2.0f));
    EXPECT_EQ(pool->CountInstantiated, 1);
    EXPECT_EQ(AliveIds(), (std::vector<std::int32_t>{1}));

    // A Ref turns false once its object is destroyed, where a plain pointer would dangle and could
    // not be tested.
    engine::Ref<engine::Transform> object(item->GetTransform());
    item->ReturnToPool(true);
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(object);
    // The item record outlives its object because the test still holds the ItemPtr, so its fields
    // can be read here.
    EXPECT_EQ(item->correctlyDestroyed, 1);
    EXPECT_EQ(pool->CountInstantiatedDestroyed, 1);
    // A temporary is not parked on return; otherwise the pool would grow beyond the items it was
    // given.
    EXPECT_EQ(pool->CountAvailable(), 0);
    EXPECT_TRUE(pool->AliveObjects.empty());
}

TEST_F(ObjectPoolFixture, AReferenceDiesWithItsUseAndStaysDeadWhenTheItemIsTakenAgain) {
    pool->AddItemToPool(true);
    const ItemReference first = pool->TakeItemReference(true);
    ASSERT_TRUE(first.IsValid());
    EXPECT_TRUE(first.IsAlive());
    EXPECT_EQ(first.Item(), first.MyItem);

    first.MyItem->ReturnToPool(true);
    // Valid means only that the reference names an item. Alive also needs the item to be in the
    // same use as when the reference was made.
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(first.Item(), nullptr);

    const ItemReference second = pool->TakeItemReference(true);
    ASSERT_EQ(second.MyItem, first.MyItem);  // the same parked item, a new use
    EXPECT_TRUE(second.IsAlive());
    EXPECT_FALSE(first.IsAlive());
    EXPECT_NE(second.ObjectInstanceId(), first.ObjectInstanceId());
    // Generations: creation 1, first take 2, return 3, second take 4.
    EXPECT_EQ(first.ObjectInstanceId(), 2);
    EXPECT_EQ(second.MyItem->InstanceId, 4);
    // The old generation is the one set by the return, so the item stepped from 3 to 4 on the
    // second take while the first reference still holds 2.
    EXPECT_EQ(second.MyItem->InstanceIdOld, 3);

    // A reference that never named an item has to answer these calls too, without an item to look
    // at.
    const ItemReference unset;
    EXPECT_FALSE(unset.IsValid());
    EXPECT_FALSE(unset.IsAlive());
    EXPECT_EQ(unset.Item(), nullptr);
}

TEST_F(ObjectPoolFixture, ParkedItemsAreNamedPlacedAndTakenLastInFirstOut) {
    const auto a = pool->AddItemToPool(true);
    const auto b = pool->AddItemToPool(true);
    EXPECT_EQ(pool->CountAvailable(), 2);
    EXPECT_EQ(NameOf(b), "Coin(pooled) id 2");
    // Id 2 is placed at z 0 + 2 * 2 = 4, one step behind the first item.
    EXPECT_EQ(b->GetTransform()->position(), glm::vec3(0.0f, -10.0f, 4.0f));
    EXPECT_FALSE(b->GetTransform()->gameObject()->activeSelf());

    // The item parked last is lent first, so id 2 comes out before id 1.
    const auto taken = pool->TakeItem(true);
    EXPECT_EQ(taken, b);
    EXPECT_EQ(NameOf(taken), "Coin(pooled - active) id 2");
    EXPECT_TRUE(taken->GetTransform()->gameObject()->activeSelf());
    EXPECT_EQ(pool->CountTakenFromPool, 1);
    EXPECT_EQ(pool->TakeItem(false), a);
    EXPECT_FALSE(a->GetTransform()->gameObject()->activeSelf());  // taken without enabling
    // Only temporaries made by a take are counted here; the two objects made by AddItemToPool are
    // not.
    EXPECT_EQ(pool->CountInstantiated, 0);

    // Stands for a user who moved the object and hung it elsewhere; the return has to undo both,
    // and finds the old place again from the id.
    taken->GetTransform()->SetParent(nullptr, true);
    taken->GetTransform()->setPosition({3.0f, 3.0f, 3.0f});
    taken->ReturnToPool(true);
    EXPECT_EQ(NameOf(taken), "Coin(pooled) id 2");
    EXPECT_EQ(taken->GetTransform()->parent(), parked->transform());
    EXPECT_EQ(taken->GetTransform()->position(), glm::vec3(0.0f, -10.0f, 4.0f));
    EXPECT_FALSE(taken->GetTransform()->gameObject()->activeSelf());
    EXPECT_EQ(pool->CountReturnedToPool, 1);
    // Id 1 is still out, since only the item with id 2 was returned.
    EXPECT_EQ(AliveIds(), (std::vector<std::int32_t>{1}));
}

TEST_F(ObjectPoolFixture, ASecondReturnIsLoggedAndChangesNothing) {
    pool->AddItemToPool(true);
    const auto item = pool->TakeItem(true);
    item->ReturnToPool(true);
    // Kept to show that the refused return does not start a new generation.
    const std::int32_t generation = item->InstanceId;
    item->ReturnToPool(true);
    // The path in the message shows that the item already hangs under Parked with its pooled name
    // when the second return arrives.
    EXPECT_TRUE(log.Has("ReturnToPool called for inactive item 1 /Parked/Coin(pooled) id 1")) << log.All();
    EXPECT_EQ(item->InstanceId, generation);
    EXPECT_EQ(pool->CountAvailable(), 1);
    EXPECT_EQ(pool->CountReturnedToPool, 1);

    // The pool's own return leaves Active alone; a later return through the item must not park the
    // item a second time, or two users would get the same object.
    const auto again = pool->TakeItem(true);
    pool->ReturnToPool(*again, true);
    EXPECT_TRUE(again->IsActive());
    // The item still counts as active, so its own check lets the call through; the pool then finds
    // no entry in AliveObjects and stops before parking it.
    again->ReturnToPool(true);
    EXPECT_TRUE(log.Has("nothing removed from AliveObjects id 1 instanceId "));
    EXPECT_EQ(pool->CountAvailable(), 1);
    EXPECT_EQ(pool->TakeItem(true), again);
    EXPECT_EQ(pool->TakeItem(true)->Id, 2);  // a temporary: the free list held the item once
}

TEST_F(ObjectPoolFixture, ReSortingKeepsTheTakenObjectsInAscendingDepth) {
    std::vector<ObjectPool::ItemPtr> items;
    for (float z : {10.0f, 20.0f, 30.0f}) {
        // Ids follow the order of taking, so items[0] is id 1, items[1] id 2 and items[2] id 3.
        items.push_back(pool->TakeItem(true));
        PlaceAt(items.back(), z);
    }
    EXPECT_EQ(AliveIds(), (std::vector<std::int32_t>{1, 2, 3}));
    // Depths are now 10, 20 and 5 for ids 1, 2 and 3.
    PlaceAt(items[2], 5.0f);  // nearer than every other: to the front
    EXPECT_EQ(AliveIds(), (std::vector<std::int32_t>{3, 1, 2}));
    PlaceAt(items[0], 40.0f);  // the furthest: to the end
    EXPECT_EQ(AliveIds(), (std::vector<std::int32_t>{3, 2, 1}));
    // Id 2 goes from 20 to 25, still between id 3 at 5 and id 1 at 40.
    PlaceAt(items[1], 25.0f);  // stays between its neighbours
    EXPECT_EQ(AliveIds(), (std::vector<std::int32_t>{3, 2, 1}));
    // Id 1 drops from 40 to 7 and has to pass id 2 at 25 but not id 3 at 5.
    PlaceAt(items[0], 7.0f);  // behind the one at 5
    EXPECT_EQ(AliveIds(), (std::vector<std::int32_t>{3, 1, 2}));

    items[1]->ReturnToPool(true);
    // A returned item has left the list, so there is no entry to move and the call says so.
    EXPECT_FALSE(items[1]->FixPositionInPool());
}

TEST_F(ObjectPoolFixture, TypedTakesPickTheLatestParkedItemOfTheirType) {
    engine::SceneObject* gem = engine::SceneObject::Create("Gem");
    engine::SceneObject* star = engine::SceneObject::Create("Star");
    // The last argument false leaves the object where it stands instead of moving it to the
    // default parent; the pool still renames it and gives it an id.
    pool->AddItemToPool(gem->transform(), 2, false);
    pool->AddItemToPool(star->transform(), 3, false);
    EXPECT_EQ(gem->name(), "Gem(pooled) id 1");
    EXPECT_EQ(gem->transform()->parent(), nullptr);  // adopted where it is

    // The star was parked later, but its type is 3, so the search passes over it and finds the
    // gem.
    const auto taken = pool->TakeItem(2, nullptr, true);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetTransform(), gem->transform());
    EXPECT_EQ(gem->name(), "Gem(pooled - active) id 1");
    EXPECT_EQ(pool->CountAvailable(), 1);

    // No type 2 item is left and no template is given, so nothing can be made; the parked star is
    // not offered in its place.
    EXPECT_EQ(pool->TakeItem(2, nullptr, true), nullptr);
    // With a template the pool makes a temporary of the asked type. It gets id 3 because gem and
    // star hold 1 and 2, and the failed take used up none.
    const auto made = pool->TakeItem(2, coin->transform(), true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Type(), 2);
    EXPECT_EQ(NameOf(made), "Coin(not pooled - active) id 3");
    EXPECT_EQ(made->GetReference().ObjectInstanceId(), made->InstanceId);
}

// Lending parked objects and taking them back, by each way in and out, renames, moves and relinks
// them in place: once every item has been out and back, a round takes no heap.
TEST_F(ObjectPoolFixture, TakingAndReturningWarmItemsTakesNoHeap) {
    // One way of lending paired with one way of giving back, so that every pair runs through the
    // same counted loop.
    struct Case {
        const char* what;
        std::function<ObjectPool::ItemPtr(ObjectPool&)> take;
        std::function<void(ObjectPool&, ObjectPool::ObjectPoolItem&)> back;
    };
    const auto throughItem = [](ObjectPool&, ObjectPool::ObjectPoolItem& item) { item.ReturnToPool(true); };
    const Case cases[] = {
        {"a plain take", [](ObjectPool& p) { return p.TakeItem(true); }, throughItem},
        {"a take by reference", [](ObjectPool& p) { return p.TakeItemReference(true).Item(); }, throughItem},
        {"a typed take", [this](ObjectPool& p) { return p.TakeItem(1, coin->transform(), true); }, throughItem},
        {"a return through the pool", [](ObjectPool& p) { return p.TakeItem(false); },
         [](ObjectPool& p, ObjectPool::ObjectPoolItem& item) {
             // The pool's own return leaves Active set, so it is cleared here to leave the item in
             // the state its own return would give it.
             item.Active = false;
             p.ReturnToPool(item, true);
         }},
    };
    constexpr int kItems = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own pool, so the counters and the warm-up of one case cannot hide an
        // allocation in the next.
        ObjectPool p(coin->transform(), "warm", kItems);
        p.DefaultParent = parked->transform();
        for (int i = 0; i < kItems; ++i) {
            // Type 1 is what the typed case asks for. With another number that case would find no
            // match, build temporaries from the coin and fail the CountInstantiated check.
            engine::SceneObject* made = engine::SceneObject::Instantiate(*coin);
            p.AddItemToPool(made->transform(), 1, true);
        }
        std::vector<ObjectPool::ItemPtr> out;
        // Reserved outside the counted block; otherwise the vector's own growth would be counted
        // as the pool's.
        out.reserve(kItems);
        for (int round = 0; round < 3; ++round) {
            long allocations = 0;
            {
                allocation_counter::CountedAllocations counted;
                for (int i = 0; i < kItems; ++i) out.push_back(c.take(p));
                for (const auto& item : out)
                    if (item) c.back(p, *item);
                // Drops the item pointers but keeps the reserved capacity, so the next round
                // pushes without growing.
                out.clear();
                // Read inside the block, before the expectations below, which may allocate for
                // their messages.
                allocations = counted.Count();
            }
            EXPECT_EQ(p.CountAvailable(), kItems) << "round " << round;
            EXPECT_EQ(p.CountInstantiated, 0) << "every take came from the parked items";
            // Round 0 is the warm-up, in which buffers may still grow; rounds 1 and 2 must not
            // allocate at all.
            if (round > 0) {
                EXPECT_EQ(allocations, 0) << "round " << round;
            }
        }
        p.Clear();
    }
}

TEST_F(ObjectPoolFixture, ClearDestroysEveryObjectAndLaterReturnsAreLogged) {
    pool->AddItemToPool(true);
    pool->AddItemToPool(true);
    // Takes id 2, so Clear meets one lent and one parked item.
    const auto taken = pool->TakeItem(true);
    engine::Ref<engine::Transform> takenObject(taken->GetTransform());
    pool->Clear();
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(takenObject);
    EXPECT_EQ(pool->CountAvailable(), 0);
    EXPECT_TRUE(pool->AliveObjects.empty());
    EXPECT_EQ(taken->correctlyDestroyed, 1);
    // Clear destroys the object but leaves the lent item active and tied to its pool, so the
    // return below still reaches the pool, which has no entry for it.
    EXPECT_TRUE(taken->IsActive());
    EXPECT_EQ(taken->Pool(), pool.get());
    // The counters run over the pool's whole life; Clear does not reset them.
    EXPECT_EQ(pool->CountTakenFromPool, 1);

    taken->ReturnToPool(true);
    EXPECT_TRUE(log.Has("nothing removed from AliveObjects id 2"));
    EXPECT_EQ(pool->CountAvailable(), 0);  // nothing without an object is parked
    EXPECT_TRUE(pool->TakeItem(true));     // the template stays
}

TEST_F(ObjectPoolFixture, ObjectsAndPoolsThatGoBehindItsBackAreNeverHandedOut) {
    // A parked object destroyed by someone else (its parent went with a scene) is dropped.
    const auto lost = pool->AddItemToPool(true);
    // The pool is not told, so its free list still holds the item whose object is gone.
    engine::SceneObject::DestroyImmediate(lost->GetTransform()->gameObject());
    // The take meets the dead entry first, logs and drops it, then makes a temporary because
    // nothing else is parked.
    const auto item = pool->TakeItem(true);
    ASSERT_TRUE(item);
    EXPECT_NE(item, lost);
    EXPECT_TRUE(item->GetTransform());
    EXPECT_TRUE(log.Has("pooled object destroyed outside its pool id 1 pool coins"));

    // An item outliving its pool: references still read, a return destroys the object.
    const ItemReference reference = item->GetReference();
    engine::Ref<engine::Transform> object(item->GetTransform());
    pool.reset();
    // Aliveness is read from the item, which the reference keeps, so it does not need the pool.
    EXPECT_TRUE(reference.IsAlive());
    EXPECT_EQ(item->Pool(), nullptr);
    // With no pool to go back to, the object is queued for destruction and the case is logged.
    item->ReturnToPool(true);
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(object);
    EXPECT_TRUE(log.Has("whose pool is gone"));
}

TEST_F(ObjectPoolFixture, MissingTemplatesAndNamesAreReported) {
    // Construction succeeds without a template; each later take or add then reports it and hands
    // back null.
    ObjectPool noTemplate(nullptr, "effects", 2);
    EXPECT_TRUE(log.Has("no template given for pool effects"));
    EXPECT_FALSE(noTemplate.TemplateSet);
    EXPECT_EQ(noTemplate.TakeItem(true), nullptr);
    EXPECT_EQ(noTemplate.AddItemToPool(true), nullptr);
    EXPECT_TRUE(log.Has("no template set for pool effects"));
    // The null item travels into the reference, so callers must check IsValid before they use it.
    EXPECT_FALSE(noTemplate.TakeItemReference(true).IsValid());

    ObjectPool unnamed("", 1);
    EXPECT_TRUE(log.Has("no name given for pool"));
    unnamed.ReservePoolSize(16);
    EXPECT_GE(unnamed.Capacity(), 16);
    // Reserving only grows: asking for 2 after 16 keeps room for 16. The checks use at least,
    // since a container may reserve more.
    unnamed.ReservePoolSize(2);
    EXPECT_GE(unnamed.Capacity(), 16);

    std::unique_ptr<ObjectPool> owned = std::make_unique<ObjectPool>(coin->transform(), "owned", 1);
    owned->AddItemToPool(true);
    // Destroy empties the caller's pointer as well, so no handle to the dead pool is left behind.
    ObjectPool::Destroy(owned);
    EXPECT_EQ(owned, nullptr);
}

}  // namespace
