/*
 * Exercises the object pool with a small pooled component whose hooks write lines such as "wake 7"
 * to a shared log, which tests compare in order. Pools are created through PoolManager from a
 * factory; objects go out by GetPoolObjectAs and come back by RecycleToPool or by id through the
 * manager. Ids keep counting from test to test, so expectations read them from the objects, apart
 * from the first pair, which a global environment records before any test. The fixture empties the
 * log before each test and the scenes after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/common/Errors.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolObject.h"

namespace PoolTests {

using MorvanePool::IPoolObject;
using MorvanePool::Pool;
using MorvanePool::PoolManager;
using MorvanePool::PoolObject;
using MorvanePool::PoolObjectOperation;
using MorvanePool::PoolObjectRef;

using Log = std::vector<std::string>;
// At namespace scope so that Item can reach it from its hooks without knowing the fixture.
Log log;

class Item : public PoolObject {
public:
    void OnPoolObjectCreate() override { Note("create"); }
    void OnPoolObjectWakeUp() override { Note("wake"); }
    void OnPoolObjectBeforeRecycle() override { Note("before"); }
    void OnPoolObjectAfterRecycle() override { Note("after"); }
    // The id is already set when the create hook runs, which is why the "create" line can carry
    // it.
    std::uint64_t Id() const { return PoolObjectOperation().ObjectID; }

private:
    void Note(const std::string& hook) { log.push_back(hook + " " + std::to_string(Id())); }
};

// Made by no factory here; it serves as the wrong type in the cast test.
class Other : public PoolObject {};

// Each call makes a new scene object with one Item on it, so two pooled objects never share a
// scene object.
Pool::Factory ItemFactory() {
    return [] { return PoolObjectRef::Of(engine::SceneObject::Create("item")->AddComponent<Item>()); };
}

// The counters are class-wide: the first pool and object of the process, before any test, get 1.
std::uint64_t firstPoolId = 0;
std::uint64_t firstObjectId = 0;
// GoogleTest runs an environment's SetUp before the first test, which is the only moment when the
// counters are still unused.
class FirstPool : public ::testing::Environment {
public:
    void SetUp() override {
        Pool* pool = PoolManager::CreatePool(ItemFactory(), std::nullopt, false);
        firstPoolId = pool->PoolID();
        firstObjectId = pool->GetPoolObjectAs<Item>()->Id();
        // Comes after both ids are copied, since the pool lives in the scenes being reset.
        engine::SceneManager::ResetAll();
        log.clear();
    }
};
// GoogleTest takes ownership of the environment and deletes it. Initialising a global registers it
// before the tests are run.
const auto* const firstPoolEnvironment = ::testing::AddGlobalTestEnvironment(new FirstPool);

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        log.clear();
    }
    void TearDown() override {
        // The callback captures the fixture, so it must be gone before the fixture is destroyed.
        engine::Log::RemoveCallback(logCallback);
        engine::Log::SetEchoToStderr(true);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    Pool* NewPool(bool neverDestroyInLoad = false) {
        // The fixed name lets a test compare an error message that names the pool.
        return PoolManager::CreatePool(ItemFactory(), std::string("Pool-(Item)"), neverDestroyInLoad);
    }
    // Returns the lines so far and leaves the log empty, so the next call sees only later hooks.
    // Tests also call it just to drop the setup lines.
    Log Take() { return std::exchange(log, {}); }
    // Collects the text of whatever is logged, whatever its type, and keeps expected errors off
    // stderr; TearDown turns the echo back on.
    void CatchLoggedErrors() {
        engine::Log::SetEchoToStderr(false);
        logCallback = engine::Log::AddCallback(
            [this](const std::string& text, const std::string&, engine::LogType) { logged.push_back(text); });
    }
    Log logged;
    engine::Log::CallbackId logCallback = 0;
};

TEST_F(PoolFixture, IdsCountUpFromOneAcrossEveryPool) {
    EXPECT_EQ(firstPoolId, 1u);
    EXPECT_EQ(firstObjectId, 1u);
    Pool* a = PoolManager::CreatePool(ItemFactory(), std::nullopt, false);
    Pool* b = PoolManager::CreatePool(ItemFactory(), std::string(), false);
    EXPECT_EQ(b->PoolID(), a->PoolID() + 1);
    EXPECT_EQ(a->gameObject()->name(), "Pool-" + std::to_string(a->PoolID()));
    // Empty is a name; only an absent one gets the default.
    EXPECT_EQ(b->gameObject()->name(), "");
    const std::uint64_t first = a->GetPoolObjectAs<Item>()->Id();
    // Object ids come from one counter for all pools, so taking from a, b and a again gives three
    // consecutive ids.
    EXPECT_EQ(b->GetPoolObjectAs<Item>()->Id(), first + 1);
    EXPECT_EQ(a->GetPoolObjectAs<Item>()->Id(), first + 2);
    EXPECT_EQ(PoolManager::GetPool(b->PoolID()), b);
}

TEST_F(PoolFixture, NewObjectIsCreatedThenWokenAndHandedOut) {
    Pool* pool = NewPool();
    Item* item = pool->GetPoolObjectAs<Item>();
    const std::string id = std::to_string(item->Id());
    EXPECT_EQ(Take(), (Log{"create " + id, "wake " + id}));
    EXPECT_TRUE(pool->GetIdleIDs().empty());
    EXPECT_TRUE(item->PoolObjectOperation().IsBusy());
    EXPECT_TRUE(pool->IsCreateFromThisPool(item));
    EXPECT_EQ(item->PoolObjectOperation().PoolID, pool->PoolID());
}

TEST_F(PoolFixture, GivingBackIsOnceAndTheLastGivenBackComesOutFirst) {
    Pool* pool = NewPool();
    Item* a = pool->GetPoolObjectAs<Item>();
    Item* b = pool->GetPoolObjectAs<Item>();
    Take();
    a->RecycleToPool();
    // The object is idle by now, so this does nothing: the log below holds just one before and
    // after pair for it.
    a->RecycleToPool();
    b->RecycleToPool();
    const std::string ia = std::to_string(a->Id()), ib = std::to_string(b->Id());
    EXPECT_EQ(Take(), (Log{"before " + ia, "after " + ia, "before " + ib, "after " + ib}));
    EXPECT_EQ(pool->GetIdleIDs(), (std::vector<std::uint64_t>{a->Id(), b->Id()}));
    EXPECT_FALSE(a->PoolObjectOperation().IsBusy());
    // Idle objects work as a stack: with a and then b given back, b comes out first. Reuse runs
    // the wake hook but not create.
    EXPECT_EQ(pool->GetPoolObjectAs<Item>(), b);
    EXPECT_EQ(pool->GetPoolObjectAs<Item>(), a);
    EXPECT_EQ(Take(), (Log{"wake " + ib, "wake " + ia}));
}

TEST_F(PoolFixture, PreloadTopsUpTheIdleObjectsOnly) {
    Pool* pool = NewPool();
    std::vector<Item*> items;
    for (int i = 0; i < 5; ++i) items.push_back(pool->GetPoolObjectAs<Item>());
    items[0]->RecycleToPool();
    items[1]->RecycleToPool();
    Take();
    // Five objects are out and two come back, leaving 2 idle and 3 busy. Preload(5) therefore
    // creates 3 more, for a total of 8.
    pool->Preload(5);
    EXPECT_EQ(pool->GetIdleCount(), 5);
    int total = 0, busy = 0;
    pool->GetStatus(total, busy);
    EXPECT_EQ(total, 8);
    EXPECT_EQ(busy, 3);
    // Preloaded objects are created idle: no wake-up.
    const Log hooks = Take();
    EXPECT_EQ(hooks.size(), 3u);
    for (const auto& h : hooks) EXPECT_EQ(h.rfind("create ", 0), 0u) << h;
    // The argument is a minimum for the idle count, so with 5 idle nothing is created and nothing
    // is removed.
    pool->Preload(2);
    EXPECT_EQ(pool->GetIdleCount(), 5);
}

TEST_F(PoolFixture, StatusOfAPreloadedPool) {
    Pool* pool = NewPool();
    pool->Preload(5);
    // These come from the five preloaded objects, so the total stays at 5 while 3 become busy.
    for (int i = 0; i < 3; ++i) pool->GetPoolObject();
    int total = 0, busy = 0;
    pool->GetStatus(total, busy);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(busy, 3);
    EXPECT_EQ(pool->MapEnumerator().size(), 5u);
}

TEST_F(PoolFixture, IdPairWithAZeroIsNotFromAPool) {
    CatchLoggedErrors();
    // Added without a pool, so its id pair was never filled in.
    Item* loose = engine::SceneObject::Create("loose")->AddComponent<Item>();
    EXPECT_NO_THROW(loose->RecycleToPool());
    // Asking a loose object logs an error and answers false, whereas giving it back above is
    // silent.
    EXPECT_FALSE(loose->PoolObjectOperation().IsBusy());
    EXPECT_EQ(logged, (Log{"只有从池中获取的实例才支持IsBusy"}));
    EXPECT_TRUE(log.empty());
    // Neither number is zero, so the lookup is really made, and its failure throws instead of
    // being logged.
    EXPECT_THROW((PoolObjectOperation{5, 987654}.IsBusy()), MorvaneUtils::KeyNotFoundError);
}

TEST_F(PoolFixture, GivingBackAnUnknownIdNamesThePool) {
    Pool* pool = NewPool();
    try {
        PoolManager::Recycle(pool->PoolID(), 987654);
        FAIL() << "expected the give-back error";
    } catch (const MorvaneUtils::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "回收失败，池对象：ObjectID:987654 不属于池Pool-(Item) (MorvanePool.Pool)");
    }
    // An unregistered pool id is silently nothing.
    EXPECT_NO_THROW(PoolManager::Recycle(987654, 1));
}

TEST_F(PoolFixture, RegistryFormsFindTheRightPool) {
    Pool* a = NewPool();
    Pool* b = NewPool();
    Item* fromA = a->GetPoolObjectAs<Item>();
    Item* fromB = b->GetPoolObjectAs<Item>();
    // Only the object id is given, so the manager has to find the owning pool; that works because
    // ids are unique across pools.
    PoolManager::Impl().Recycle(fromB->Id());
    EXPECT_EQ(b->GetIdleIDs(), (std::vector<std::uint64_t>{fromB->Id()}));
    EXPECT_TRUE(a->GetIdleIDs().empty());
    PoolManager::Impl().Recycle(static_cast<IPoolObject*>(fromA));
    EXPECT_EQ(a->GetIdleIDs(), (std::vector<std::uint64_t>{fromA->Id()}));
    EXPECT_TRUE(PoolManager::Impl().ContainsPool(a->PoolID()));
    Pool* found = nullptr;
    EXPECT_TRUE(PoolManager::Impl().TryGetPool(b->PoolID(), found));
    EXPECT_EQ(found, b);
}

TEST_F(PoolFixture, DestroyedPoolUnregistersAndLeavesItsObjects) {
    Pool* pool = NewPool();
    const std::uint64_t id = pool->PoolID();
    Item* item = pool->GetPoolObjectAs<Item>();
    // A Ref turns false once its object is destroyed, so it can tell whether the item outlived its
    // pool.
    engine::Ref<Item> itemRef(item);
    engine::SceneObject::DestroyImmediate(pool->gameObject());
    EXPECT_THROW(PoolManager::GetPool(id), MorvaneUtils::KeyNotFoundError);
    EXPECT_TRUE(itemRef);
    Take();
    // The item still carries the id of a pool that is no longer registered, so giving it back does
    // nothing and runs no hook.
    EXPECT_NO_THROW(item->RecycleToPool());
    EXPECT_TRUE(log.empty());
}

TEST_F(PoolFixture, NeverDestroyInLoadKeepsThePoolAndItsObjects) {
    Pool* kept = NewPool(true);
    Pool* plain = NewPool(false);
    auto* survivors = engine::SceneManager::SurvivorScene();
    EXPECT_EQ(kept->gameObject()->scene(), survivors);
    // The setting also covers objects the pool makes later: they are placed in the survivor scene
    // along with it.
    EXPECT_EQ(kept->GetPoolObjectAs<Item>()->gameObject()->scene(), survivors);
    EXPECT_NE(plain->gameObject()->scene(), survivors);
    EXPECT_NE(plain->GetPoolObjectAs<Item>()->gameObject()->scene(), survivors);
}

TEST_F(PoolFixture, ReleasingIdlesDestroysOnlyTheIdleObjects) {
    Pool* pool = NewPool();
    // Taken before Preload, so the pool holds one busy and two idle objects when the idles are
    // released.
    Item* busy = pool->GetPoolObjectAs<Item>();
    pool->Preload(2);
    engine::Ref<Item> busyRef(busy);
    std::vector<engine::Ref<Item>> idle;
    for (const auto& [id, object] : pool->MapEnumerator())
        if (id != busy->Id()) idle.emplace_back(dynamic_cast<Item*>(object));
    pool->ReleaseIdlesObjects();
    // Finishes pending destruction, so that the Refs below read as empty.
    engine::Frame::FlushDestroyed();
    EXPECT_EQ(pool->GetIdleCount(), 0);
    EXPECT_TRUE(pool->ContainsObject(busy->Id()));
    EXPECT_EQ(pool->MapEnumerator().size(), 1u);
    EXPECT_TRUE(busyRef);
    ASSERT_EQ(idle.size(), 2u);
    for (const auto& ref : idle) EXPECT_FALSE(ref);
}

TEST_F(PoolFixture, DestroyedIdleObjectIsReplacedByANewOne) {
    Pool* pool = NewPool();
    pool->Preload(1);
    const std::uint64_t deadId = pool->GetIdleIDs().front();
    for (const auto& [id, object] : pool->MapEnumerator())
        engine::SceneObject::DestroyImmediate(dynamic_cast<Item*>(object)->gameObject());
    // The pool has to notice that its idle entry is dead and call the factory instead of handing
    // out a destroyed object.
    Item* fresh = pool->GetPoolObjectAs<Item>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->Id(), deadId);
    // The dead entry leaves the map when it is given back by id.
    PoolManager::Recycle(pool->PoolID(), deadId);
    EXPECT_FALSE(pool->ContainsObject(deadId));
}

TEST_F(PoolFixture, HandedOutObjectOfAnotherTypeIsACastError) {
    Pool* pool = NewPool();
    // A wrong type throws instead of returning null, so callers of GetPoolObjectAs see the mistake
    // at once.
    EXPECT_THROW(pool->GetPoolObjectAs<Other>(), MorvaneUtils::TypeMismatchError);
}

}  // namespace PoolTests
