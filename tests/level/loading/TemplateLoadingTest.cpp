// The block template loaders over the real load queue: a cached template starts no load, slots of
// one key share one load and the first completion fills the registry's cache; numbered series with
// loads in flight collected oldest first, ending at the first missing number; collectable pools
// created once and filled one instance per step.
#include <gtest/gtest.h>

#include <optional>

#include "core/jobs/JobQueue.h"
#include "core/pool/ObjectPool.h"
#include "app/resources/ResLoadBase.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "level/loading/CreateCollectablePool.h"
#include "level/loading/LoadIndexedTemplates.h"
#include "level/loading/MultiTemplateLoader.h"
#include "level/loading/MultiTemplateLoaderInt32.h"
#include "tests/level/blocks/BlockTestKit.h"

namespace {

using namespace blocktest;
using Brivo::CreateCollectablePool;
using Brivo::KeptLoaders;
using Brivo::LoadIndexedTemplates;
using Brivo::MultiTemplateLoader;
using Brivo::MultiTemplateLoaderInt32;
using Varnel::JobQueue;
using Varnel::ResLoadBase;

// Runs the template loaders and the collectable pool job on small prefab files written to a
// temporary content folder. The fixture points the asset store at that folder and makes the load
// queues; Frame then moves the engine, the load queue and the job queue on together, so loads
// finish over several frames as they do in play. The loader tests start loads, wait until the
// requests are done and collect the templates slot by slot. The pool tests need no waiting: they
// load one coin template directly and step the job by hand.
constexpr Site kSite = Site::MiniScene_MiniTown;

// The least a prefab needs here, a name by which a test can tell which file was loaded:
// Prefab("Coin 3") gives {"name": "Coin 3"}. The name goes in unescaped, so it must hold no quotes
// or backslashes.
std::string Prefab(const std::string& name) { return R"({"name": ")" + name + R"("})"; }

class Loading : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        std::map<std::string, std::string> files{
            {"Prefabs/LaneParts/MiniScene_MiniTown/01.prefab", Prefab("Part 1")},
            {"Prefabs/LaneParts/MiniScene_MiniTown/02.prefab", Prefab("Part 2")},
        };
        // Coins 01..07 and 09: the gap at 08 ends the series.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 9})
            files["Prefabs/LaneObjects/Collectables/Collectable_Coin/0" + std::to_string(n) + ".prefab"] = Prefab("Coin " + std::to_string(n));
        // Kept as a member because the files have to be there for as long as a test may still load
        // from them.
        content_ = std::make_unique<apptest::TempContent>(std::move(files));
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(1);
        // Makes the queue that Frame() reads through asyncLoadQueue, so it must come before the
        // first frame.
        ResLoadBase::CreateAsyncLoadQueues();
    }
    // The jobs run between the load queue's Update and LateUpdate, so a job sees the loads that
    // finished this frame, and what it asks for is queued before LateUpdate.
    void Frame() {
        engine::Loop::RunFrame();
        ResLoadBase::asyncLoadQueue->Update();
        jobs.Update(1.0f);
        ResLoadBase::asyncLoadQueue->LateUpdate();
    }
    // Tests the condition before each frame, so nothing runs if it already holds, and gives up
    // after max frames instead of hanging. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void FramesUntil(const std::function<bool()>& done, int max = 30) {
        for (int i = 0; i < max && !done(); ++i) Frame();
        ASSERT_TRUE(done());
    }
    template <class Loader>
    static bool RequestsDone(const Loader& loader) {
        // A slot without a request, such as one served from the cache, counts as done.
        for (const auto& r : loader.resourceRequests)
            if (r && !r->isDone()) return false;
        return true;
    }

    std::unique_ptr<apptest::TempContent> content_;
    JobQueue jobs;
};

TEST_F(Loading, SlotsOfOneKeyShareOneLoadAndTheFirstCompletionFillsTheCache) {
    MultiTemplateLoader loader(3);
    loader.LoadLanePart(0, 1, kSite);
    loader.LoadLanePart(1, 1, kSite);
    // Part indices start at 0 and file numbers at 1: index 0 is 01.prefab with "Part 1", index 1
    // is 02.prefab with "Part 2".
    loader.LoadLanePart(2, 0, kSite);
    ASSERT_TRUE(loader.resourceRequests[0]);
    EXPECT_EQ(loader.resourceRequests[0], loader.resourceRequests[1]);
    EXPECT_NE(loader.resourceRequests[0], loader.resourceRequests[2]);
    // Three slots but two keys, so two loads.
    EXPECT_EQ(loader.ongoingLoads.Count(), 2);
    FramesUntil([&] { return RequestsDone(loader); });

    const auto first = loader.LoadDoneLanePart(0, 1, kSite);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->root()->gameObject()->name(), "Part 2");
    // Collecting slot 0 is what puts the template in the registry. Slot 1 then gets the same
    // object, not a second copy.
    EXPECT_EQ(registry->GetLanePartCached(kSite, 1), first);
    EXPECT_EQ(loader.LoadDoneLanePart(1, 1, kSite), first);
    EXPECT_EQ(loader.LoadDoneLanePart(2, 0, kSite)->root()->gameObject()->name(), "Part 1");

    // The next block of the site finds both in the cache: no request, nothing to complete.
    MultiTemplateLoader next(2);
    next.LoadLanePart(0, 1, kSite);
    next.LoadLanePart(1, 0, kSite);
    // Filled by the Load call itself, without a frame in between.
    EXPECT_EQ(next.templates[0], first);
    EXPECT_TRUE(next.templates[1]);
    EXPECT_FALSE(next.resourceRequests[0] || next.resourceRequests[1]);
    EXPECT_EQ(next.ongoingLoads.Count(), 0);
    EXPECT_EQ(next.LoadDoneLanePart(0, 1, kSite), first);
}

// A loader given back by a finished job comes to the next one as if made anew for its count, in the
// storage it had, and holds nothing of its last block.
TEST_F(Loading, AKeptLoaderComesBackAsANewOneInItsOwnStorage) {
    std::optional<MultiTemplateLoader> slot;
    KeptLoaders<MultiTemplateLoader>::Take(slot, 3);
    slot->LoadLanePart(0, 1, kSite);
    slot->LoadLanePart(1, 1, kSite);
    slot->LoadLanePart(2, 0, kSite);
    FramesUntil([&] { return RequestsDone(*slot); });
    // Only slot 0 is collected. Slots 1 and 2 still hold their requests when the loader is given
    // back, so there is something to clear.
    ASSERT_TRUE(slot->LoadDoneLanePart(0, 1, kSite));
    // Taken before Give empties the slot, and used later only to compare addresses.
    const auto* storage = slot->templates.data();
    KeptLoaders<MultiTemplateLoader>::Give(slot);
    EXPECT_FALSE(slot);

    // 2 fits in the storage made for 3, while 5 outgrows it; after both the loader must look newly
    // made.
    for (std::int32_t count : {2, 5}) {
        SCOPED_TRACE(count);
        KeptLoaders<MultiTemplateLoader>::Take(slot, count);
        ASSERT_TRUE(slot);
        if (count <= 3) {
            EXPECT_EQ(slot->templates.data(), storage) << "the kept storage is used again";
        }
        EXPECT_EQ(slot->templates.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(slot->resourceRequests.size(), static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            EXPECT_FALSE(slot->templates[static_cast<std::size_t>(i)]);
            EXPECT_FALSE(slot->resourceRequests[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(slot->ongoingLoads.Count(), 0);
        // The capacity follows the new count and not the larger storage behind it.
        EXPECT_EQ(slot->ongoingLoads.Capacity(), count);
        // Used as a new one: the cache written by the last block serves at once.
        slot->LoadLanePart(0, 1, kSite);
        EXPECT_TRUE(slot->templates[0]);
        EXPECT_FALSE(slot->resourceRequests[0]);
        KeptLoaders<MultiTemplateLoader>::Give(slot);
    }
}

TEST_F(Loading, AFailedLoadIsCachedAsNothingAndTheSlotStaysEmpty) {
    MultiTemplateLoader loader(1);
    // The content folder has no terrain files, so the load starts and then finishes with nothing.
    loader.LoadTerrain(0, 5, kSite);
    ASSERT_TRUE(loader.resourceRequests[0]);
    FramesUntil([&] { return RequestsDone(loader); });
    EXPECT_FALSE(loader.LoadDoneTerrain(0, 5, kSite));
    EXPECT_FALSE(loader.templates[0]);
    EXPECT_EQ(loader.ongoingLoads.Count(), 1);  // the slot stays in place, emptied
    // The emptied place no longer answers to key 5, although it is still counted.
    EXPECT_FALSE(loader.ongoingLoads.Contains(5));
}

TEST_F(Loading, LaneObjectsAreKeyedByTypeSharedFlagAndVariant) {
    MultiTemplateLoaderInt32 loader(3);
    loader.LoadLaneObject(0, kSite, LaneObjectType::Collectable_Coin, false, 0);
    loader.LoadLaneObject(1, kSite, LaneObjectType::Collectable_Coin, false, 0);
    // Differs from the other two only in the variant, which is enough for a load of its own.
    loader.LoadLaneObject(2, kSite, LaneObjectType::Collectable_Coin, false, 1);
    EXPECT_EQ(loader.resourceRequests[0], loader.resourceRequests[1]);
    EXPECT_NE(loader.resourceRequests[0], loader.resourceRequests[2]);
    FramesUntil([&] { return RequestsDone(loader); });
    const auto coin = loader.LoadDoneLaneObject(0, kSite, LaneObjectType::Collectable_Coin, false, 0);
    ASSERT_TRUE(coin);
    EXPECT_EQ(loader.LoadDoneLaneObject(1, kSite, LaneObjectType::Collectable_Coin, false, 0), coin);
    EXPECT_EQ(Brivo::ResLoad::GetLaneObjectCached(kSite, LaneObjectType::Collectable_Coin, false, 0), coin);

    // A second loader shows that the template comes from the shared cache and not from the first
    // loader's slots.
    MultiTemplateLoaderInt32 next(1);
    next.LoadLaneObject(0, kSite, LaneObjectType::Collectable_Coin, false, 0);
    EXPECT_EQ(next.templates[0], coin);
    EXPECT_FALSE(next.resourceRequests[0]);
}

TEST_F(Loading, SeriesKeysHaveAtLeastTwoDigits) {
    LoadIndexedTemplates series(1, "Coins/", nullptr);
    // KeyOf counts from 0 and the files from 1: 8 gives 09, 9 gives 10, and 99 gives 100, since
    // two digits are a minimum and not a limit.
    for (auto [n, key] : std::vector<std::pair<int, std::string>>{{0, "Coins/01"}, {8, "Coins/09"}, {9, "Coins/10"}, {99, "Coins/100"}})
        EXPECT_EQ(series.KeyOf(n), key);
}

TEST_F(Loading, ASeriesArrivesInOrderAndEndsAtTheFirstGap) {
    // Starts with one place and has to grow as the coins arrive.
    auto target = std::make_shared<LoadIndexedTemplates::TemplateArray>(1);
    auto series = std::make_shared<LoadIndexedTemplates>(5, "Prefabs/LaneObjects/Collectables/Collectable_Coin/", target);
    std::size_t mostInFlight = 0;
    jobs.AddToQueue(series, false);
    // Written out instead of using FramesUntil, because the number of loads in flight has to be
    // sampled after every frame.
    for (int i = 0; i < 40 && !series->IsFinished(); ++i) {
        Frame();
        mostInFlight = std::max(mostInFlight, series->ListOngoingLoads.size());
    }
    ASSERT_TRUE(series->IsDone());
    // The limit given to the series is reached and never passed.
    EXPECT_EQ(mostInFlight, 5u);
    for (int n = 0; n < 7; ++n) {
        ASSERT_TRUE(target->Get(n)) << n;
        EXPECT_EQ(target->Get(n)->root()->gameObject()->name(), "Coin " + std::to_string(n + 1));
    }
    EXPECT_FALSE(target->Get(7));
    EXPECT_FALSE(target->Get(8));  // 09 exists but lies past the gap
    // Loads past the gap may already be under way when 08 turns out to be missing; the finished
    // series must not hold on to them.
    EXPECT_TRUE(series->ListOngoingLoads.empty());
}

TEST_F(Loading, ASeriesWithoutItsFirstNumberTouchesNothing) {
    auto target = std::make_shared<LoadIndexedTemplates::TemplateArray>(1);
    auto series = std::make_shared<LoadIndexedTemplates>(3, "Prefabs/Nothing/", target);
    jobs.AddToQueue(series, false);
    FramesUntil([&] { return series->IsFinished(); });
    EXPECT_TRUE(series->IsDone());
    // The array keeps its first length: a missing 01 must not make it grow.
    EXPECT_EQ(target->Length(), 1);
    EXPECT_FALSE(target->Get(0));
}

// -- Collectable pools

class Pools : public Loading {
protected:
    void SetUp() override {
        Loading::SetUp();
        // The registry makes the collectables' arrays empty; the series job fills them.
        auto coins = registry->DictToCollectableTemplateArray.Get(Key(LaneObjectType::Collectable_Coin));
        ASSERT_TRUE(coins);
        std::string error;
        // Loaded at once into place 0, which is file 01, so these tests do not depend on the
        // series job.
        coins->Set(0, engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/LaneObjects/Collectables/Collectable_Coin/01.prefab", &error));
        ASSERT_TRUE(coins->Get(0)) << error;
        parent = engine::SceneObject::Create("Level root")->transform();
    }
    static std::int16_t Key(LaneObjectType t) { return static_cast<std::int16_t>(t); }
    // Steps the job by hand: one call is one step.
    static int Steps(CreateCollectablePool& job) {
        int steps = 0;
        JobQueue queue;
        // The bound turns a job that never finishes into a wrong step count instead of an endless
        // loop.
        while (steps < 1000) {
            // Counted before the update, so the step that reports Done is included.
            ++steps;
            if (job.Update(queue) == JobQueue::UPDATE_STATUS::Done) break;
        }
        return steps;
    }
    engine::Transform* parent = nullptr;
};

TEST_F(Pools, ANewPoolIsRegisteredThenFilledOneInstancePerStep) {
    CreateCollectablePool job(LaneObjectType::Collectable_Coin, 4, parent, 0, 0);
    // One step makes and registers the pool, then four steps add one instance each.
    EXPECT_EQ(Steps(job), 1 + 4) << log.All();
    const auto pool = level->DictObjectPools.Get(Key(LaneObjectType::Collectable_Coin));
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->CountAvailable(), 4);
    EXPECT_EQ(pool->Name, "Collectable_Coin");
    EXPECT_EQ(pool->DefaultPosition, glm::vec3(-50, 0, -10));
    ASSERT_TRUE(pool->DefaultParent);
    EXPECT_EQ(pool->DefaultParent->gameObject()->name(), "Collectable_Coin pool holder");
    // The instances wait under a holder of their own, which hangs below the parent given to the
    // job.
    EXPECT_EQ(pool->DefaultParent->parent(), parent);
    EXPECT_EQ(job.State, CreateCollectablePool::kStateFinished);
}

TEST_F(Pools, AnExistingPoolIsFilledNotReplacedAndAPresetCountStillAddsOne) {
    CreateCollectablePool first(LaneObjectType::Collectable_Coin, 2, parent, 0, 0);
    Steps(first);
    const auto pool = level->DictObjectPools.Get(Key(LaneObjectType::Collectable_Coin));
    struct Case {
        int count, preset, added;
    };
    int expected = pool->CountAvailable();
    // The job adds count - preset instances but at least one: 200 - 197 = 3, while 5 - 5 and 5 - 9
    // still add 1. The pool grows from 2 to 5, 6 and 7.
    for (const Case& c : {Case{200, 197, 3}, Case{5, 5, 1}, Case{5, 9, 1}}) {
        SCOPED_TRACE(c.preset);
        CreateCollectablePool more(LaneObjectType::Collectable_Coin, c.count, parent, 0, 0);
        // Set before the first step, so the job starts counting from here.
        more.i = c.preset;
        EXPECT_EQ(Steps(more), c.added);  // the existing pool is found and filled in the same step
        expected += c.added;
        EXPECT_EQ(level->DictObjectPools.Get(Key(LaneObjectType::Collectable_Coin)), pool);
        EXPECT_EQ(pool->CountAvailable(), expected);
    }
}

TEST_F(Pools, AMissingTemplateArrayOrTemplateIsReportedAndRegistersNoPool) {
    struct Case {
        LaneObjectType type;
        std::uint8_t assetIndex;
        std::string message;
    };
    // Two ways to lack a template: no array for the type at all, and an array in which only place
    // 0 was filled, asked for place 3.
    for (const Case& c : {Case{LaneObjectType::Collectable_Coin10x, 0, "Collectable_Coin10x: the template array was not found"},
                          Case{LaneObjectType::Collectable_Coin, 3, "Collectable_Coin: the template 3 was not found"}}) {
        SCOPED_TRACE(c.message);
        // A fresh dictionary for each case, so a pool found afterwards could only come from this
        // job.
        level->DictObjectPools = Varnel::Collections::Int16SmallDictionary<std::shared_ptr<Varnel::Base::ObjectPool>>(10);
        CreateCollectablePool job(c.type, 2, parent, c.assetIndex, 0);
        // The job gives up in its first step and does not try again.
        EXPECT_EQ(Steps(job), 1);
        EXPECT_TRUE(log.Has(c.message)) << log.All();
        EXPECT_FALSE(level->DictObjectPools.Get(Key(c.type)));
    }
}

}  // namespace
