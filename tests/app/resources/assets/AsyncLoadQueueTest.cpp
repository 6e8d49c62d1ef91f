// The budgeted load queue: cost limits per frame and at once, the cache, stuck loads and their
// restarts, loads that can never complete, quick loads, and the loader's template root.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/resources/AsyncLoadQueue.h"
#include "core/utils/InvariantNumber.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Varnel::AsyncABLoader;
using Varnel::AsyncLoadQueue;

// Loads complete after a set number of engine frames, and the tests call the queue's two steps
// themselves. What starts, finishes or counts as stuck in a given frame is therefore the same on
// each run.
class LoadQueue : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        std::map<std::string, std::string> files;
        // Each file holds its own number, so the text of a loaded asset shows that it came from
        // the right key.
        for (int i = 0; i < 20; ++i) files["Data/F" + std::to_string(i) + ".txt"] = "file " + std::to_string(i);
        files["Prefabs/Crate.prefab"] = R"({"name": "Crate", "children": [{"name": "Lid"}]})";
        content_ = std::make_unique<apptest::TempContent>(files);
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(1);
    }

    // One game frame as the registry drives it: engine completions, the queue's start-of-frame
    // collection (the root's step), then its end-of-frame starts (the last late step).
    void Frame(int millis = 16) {
        engine::Loop::RunFrame();
        Varnel::Log::FrameCount = static_cast<std::int32_t>(engine::Time::frameCount());
        // The queue adds up waiting time from this value instead of a clock: five calls of
        // Frame(1000) make 5000 ms of waiting without the test taking that long.
        Varnel::MainBase::unscaledDeltaTimeMillis = millis;
        queue.Update();
        queue.LateUpdate();
    }

    static std::string Key(int i) { return "Data/F" + std::to_string(i) + ".txt"; }

    static int CountStarted(const std::vector<std::shared_ptr<AsyncABLoader>>& loaders) {
        int n = 0;
        // Finished loaders count as well, so the number grows from frame to frame and tells how
        // many have been started so far.
        for (const auto& l : loaders) n += l->started >= 1 ? 1 : 0;
        return n;
    }

    // A running loader whose load never completes within the test.
    static std::shared_ptr<AsyncABLoader> Running(std::uint8_t cost) {
        auto l = std::make_shared<AsyncABLoader>("Data/F0.txt", cost);
        // The loader is started behind the queue's back, so its cost is in no total; a test that
        // lists one has to set countOngoing to match.
        l->started = 1;
        l->asyncOperationHandle = engine::AssetStore::LoadAsync("Data/F0.txt");
        return l;
    }

    AsyncLoadQueue queue{"bundleresources"};
    std::unique_ptr<apptest::TempContent> content_;
};

TEST_F(LoadQueue, AtMostFiveCostUnitsStartPerFrameAndFinishedLoadsAreCollected) {
    std::vector<std::shared_ptr<AsyncABLoader>> loaders;
    for (int i = 0; i < 8; ++i) loaders.push_back(queue.GetAsyncLoad(Key(i), 1, true, false));
    EXPECT_EQ(CountStarted(loaders), 0) << "requests only queue";

    queue.LateUpdate();
    EXPECT_EQ(CountStarted(loaders), 5);
    EXPECT_EQ(queue.countOngoing, 5);
    // The completions are collected before new loads start, so the freed cost is usable in the
    // same frame: 5 - 5 + 3 = 3.
    Frame();  // the five complete; three more start
    EXPECT_EQ(CountStarted(loaders), 8);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(loaders[static_cast<std::size_t>(i)]->isDone());
    EXPECT_EQ(queue.countOngoing, 3);
    Frame();
    for (const auto& l : loaders) {
        EXPECT_TRUE(l->isDone());
        ASSERT_TRUE(l->asset);
    }
    EXPECT_EQ(loaders[7]->AssetAs<engine::TextAsset>()->text(), "file 7");
    EXPECT_TRUE(queue.listLoads.empty()) << "emptied as a whole once all finished";
    EXPECT_EQ(queue.countOngoing, 0);
}

// Walks through the two limits, cost started in one frame and cost running at once. In the first
// case 14 is still under the limit, so the load of cost 3 starts and takes the total to 17, past
// it; the next one has to wait. In the last case 2 + 2 + 1 makes five and the fourth load stays
// queued.
TEST_F(LoadQueue, StartLimitsFollowTheCostsTable) {
    struct Case {
        const char* name;
        int running;            // loaders already running, cost 1 each
        std::int32_t ongoing;   // countOngoing before the frame
        std::vector<std::uint8_t> queued;
        std::vector<bool> startsThisFrame;
        std::int32_t ongoingAfter;
    };
    const std::vector<Case> cases = {
        {"the load that reaches the limit still starts, nothing after it", 14, 14, {3, 1}, {true, false}, 17},
        {"cost 0 counts against neither limit", 0, 0, {0, 0, 0, 0, 0, 0, 0}, {true, true, true, true, true, true, true}, 0},
        {"the per-frame sum ends the walk at five", 0, 0, {2, 2, 1, 1}, {true, true, true, false}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A queue per case, so that no loader cached or running from the case before is handed out
        // for the same keys.
        AsyncLoadQueue q("bundleresources");
        // The running loaders have to be in the list too, not just in the total: a running cost of
        // 14 against a list of two would start nothing, as the next test shows.
        for (int i = 0; i < c.running; ++i) q.listLoads.push_back(Running(1));
        std::vector<std::shared_ptr<AsyncABLoader>> queued;
        for (std::size_t i = 0; i < c.queued.size(); ++i) queued.push_back(q.GetAsyncLoad(Key(static_cast<int>(i) + 1), c.queued[i], true, false));
        q.countOngoing = c.ongoing;
        q.LateUpdate();
        for (std::size_t i = 0; i < queued.size(); ++i) EXPECT_EQ(queued[i]->started == 1, c.startsThisFrame[i]) << "load " << i;
        EXPECT_EQ(q.countOngoing, c.ongoingAfter);
        // Nothing was collected in between, so the running cost is unchanged while the sum per
        // frame begins anew. Only a queue at its overall limit must hold still now; in the last
        // case the load left over may start, so it is not checked.
        q.LateUpdate();
        if (c.ongoingAfter >= q.maxSimultaneous) {
            for (std::size_t i = 0; i < queued.size(); ++i)
                EXPECT_EQ(queued[i]->started == 1, c.startsThisFrame[i]) << "nothing more starts at the limit";
        }
    }
}

// The running cost is set against the length of the list: 5 against three listed loads leaves
// nothing to start, although a cost of 5 is far from the overall limit. Once the big load is
// collected the total falls to 0 and both small ones start, giving 2.
TEST_F(LoadQueue, NothingStartsWhileTheRunningCostCoversTheWholeList) {
    queue.listLoads.push_back(Running(5));
    queue.countOngoing = 5;
    auto a = queue.GetAsyncLoad(Key(1), 1, true, false);
    auto b = queue.GetAsyncLoad(Key(2), 1, true, false);
    queue.LateUpdate();
    EXPECT_EQ(a->started, 0);
    EXPECT_EQ(b->started, 0);
    Frame();  // the cost-5 load finishes; the list is not all done, so its cost leaves countOngoing
    EXPECT_EQ(queue.countOngoing, 2);
    EXPECT_EQ(a->started, 1);
    EXPECT_EQ(b->started, 1);
}

TEST_F(LoadQueue, RequestsForOneKeyShareTheLoaderUntilTheCacheIsCleared) {
    auto first = queue.GetAsyncLoad(Key(1), 1, true, false);
    EXPECT_EQ(queue.GetAsyncLoad(Key(1), 3, true, true), first) << "queued: cost and quick load are ignored";
    // Two frames are needed: the load starts at the end of the first and is collected at the
    // beginning of the second.
    Frame();
    Frame();
    ASSERT_TRUE(first->isDone());
    EXPECT_EQ(queue.GetAsyncLoad(Key(1), 1, false, false), first) << "finished, and asked without caching";

    auto missing = queue.GetAsyncLoad("Data/Missing.txt", 1, true, false);
    Frame();
    Frame();
    ASSERT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset) << "a failed load completes with no asset";
    // The failure is cached like a success, so asking again hands back the same empty loader and
    // does not try the file a second time.
    EXPECT_EQ(queue.GetAsyncLoad("Data/Missing.txt", 1, true, false), missing);

    // Asking without caching keeps the new loader out of the cache but does not bypass it: the
    // request for key 1 above was still answered from there.
    auto uncached = queue.GetAsyncLoad(Key(2), 1, false, false);
    EXPECT_NE(queue.GetAsyncLoad(Key(2), 1, false, false), uncached) << "not cached, so a second load";

    // The cache lets go of its loaders, while those the test holds live on through their shared
    // pointers, asset included.
    queue.ClearCache();
    auto again = queue.GetAsyncLoad(Key(1), 1, true, false);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->started, 0) << "a new load";
    EXPECT_TRUE(first->isDone() && first->asset) << "loaders handed out stay valid";
}

TEST_F(LoadQueue, AStuckLoadIsRestartedTwiceThenNoLongerCheckedAndTheScreenIsToldOnce) {
    engine::AssetStore::SetDeterministicFrames(1000000);  // never completes within the test
    auto* screen = engine::SceneObject::Create("LoadingScreen")->AddComponent<Varnel::LoadingScreenBase>();
    auto loader = queue.GetAsyncLoad(Key(3), 1, true, false);
    queue.LateUpdate();
    const engine::AssetHandle firstHandle = loader->asyncOperationHandle;

    std::vector<int> reportFrames;
    // Each stretch of 5 frames at 1000 ms reaches the 5000 ms limit. Frames 5 and 10 report and
    // restart the load; frame 15 reports retry 2 and gives up the checking, so frames 16 to 30
    // stay silent.
    for (int frame = 1; frame <= 30; ++frame) {
        const int before = log.Count("AsyncLoad stuck");
        Frame(1000);
        if (log.Count("AsyncLoad stuck") > before) reportFrames.push_back(frame);
    }
    EXPECT_EQ(reportFrames, (std::vector<int>{5, 10, 15})) << "every 5000 ms of counted waiting, three times";
    EXPECT_EQ(log.Count("AsyncLoad stuck Data/F3.txt progress "), 3);
    EXPECT_TRUE(log.Has(" retry 0")) << log.All();
    EXPECT_TRUE(log.Has(" retry 1"));
    EXPECT_TRUE(log.Has(" retry 2"));
    EXPECT_EQ(loader->retryCount, 2);
    EXPECT_EQ(loader->frameDone, AsyncABLoader::kGaveUp);
    EXPECT_FALSE(loader->asyncOperationHandle == firstHandle) << "restarted with a new handle";
    EXPECT_EQ(loader->started, 1) << "still running: it may yet complete";
    // Three reports came from one load, and the screen counts stuck loads, not reports.
    EXPECT_EQ(screen->asyncLoadsStuckCount, 1) << "told once";
}

TEST_F(LoadQueue, TheStuckLineShowsTheLoadsProgress) {
    engine::AssetStore::SetDeterministicFrames(100);
    auto loader = queue.GetAsyncLoad(Key(4), 1, true, false);
    queue.LateUpdate();
    for (int i = 0; i < 4; ++i) Frame(1000);
    // The fifth frame is written out so that the progress can be read between the engine's step
    // and the queue's check. Read after the check, it would belong to the restarted load.
    engine::Loop::RunFrame();
    const std::string progress = RunnerText::ShortestText(loader->asyncOperationHandle.progress());
    Varnel::MainBase::unscaledDeltaTimeMillis = 1000;
    queue.Update();
    queue.LateUpdate();
    EXPECT_TRUE(log.Has("AsyncLoad stuck Data/F4.txt progress " + progress + " retry 0")) << log.All();
}

TEST_F(LoadQueue, ARestartedLoadThatCompletesTakesTheStuckMessageDown) {
    // Seven frames is longer than the five after which a load counts as stuck, so the first
    // attempt is cut off and the restarted one needs seven frames of its own.
    engine::AssetStore::SetDeterministicFrames(7);
    auto* screenObject = engine::SceneObject::Create("LoadingScreen");
    auto* screen = screenObject->AddComponent<Varnel::LoadingScreenBase>();
    engine::SceneObject* message = engine::SceneObject::Create("StuckMessage");
    message->SetActive(false);
    screen->errorMessageHolder = message;

    auto loader = queue.GetAsyncLoad(Key(5), 1, true, false);
    queue.LateUpdate();
    for (int i = 0; i < 5; ++i) Frame(1000);
    ASSERT_EQ(loader->retryCount, 1);
    EXPECT_EQ(screen->asyncLoadsStuckCount, 1);
    EXPECT_TRUE(message->activeSelf());

    // At 500 ms a frame the second attempt waits 3500 ms for its seven frames, which is short of
    // the 5000 ms that would restart it again. The bound of 8 ends the loop should the load not
    // arrive.
    for (int i = 0; i < 8 && !loader->isDone(); ++i) Frame(500);
    ASSERT_TRUE(loader->isDone());
    EXPECT_TRUE(loader->asset) << "the restarted load delivered";
    EXPECT_EQ(screen->asyncLoadsStuckCount, 0);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_TRUE(queue.listLoads.empty());
}

TEST_F(LoadQueue, LoadsThatCanNeverCompleteAreFinishedAsFailedWithOneError) {
    struct Case {
        const char* name;
        bool throwOnStart;
    };
    for (const Case c : {Case{"the start threw", true}, Case{"the requester released the handle", false}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        AsyncLoadQueue q("bundleresources");
        // startLoad is a static hook shared by all queues. It throws just for the LateUpdate
        // below, in which both loads (cost 2 + 1) start, and is set back before the later frames.
        if (c.throwOnStart)
            AsyncABLoader::startLoad = [](const std::string&) -> engine::AssetHandle { throw std::runtime_error("disk gone"); };
        auto loader = q.GetAsyncLoad(Key(6), 2, true, false);
        auto other = q.GetAsyncLoad(Key(7), 1, true, false);
        q.LateUpdate();
        AsyncABLoader::startLoad = [](const std::string& key) { return engine::AssetStore::LoadAsync(key); };
        // A released handle will never announce a completion, so the queue has to notice by itself
        // that there is nothing left to wait for.
        if (!c.throwOnStart) loader->asyncOperationHandle.Release();
        // Twelve frames of 1000 ms are more than twice the stuck limit, so a load that was wrongly
        // kept waiting would have been reported by now. The steps are spelled out because the
        // fixture's Frame drives the fixture's own queue, not this one.
        for (int i = 0; i < 12; ++i) {
            engine::Loop::RunFrame();
            Varnel::MainBase::unscaledDeltaTimeMillis = 1000;
            q.Update();
            q.LateUpdate();
        }
        EXPECT_TRUE(loader->isDone());
        EXPECT_FALSE(loader->asset);
        EXPECT_EQ(log.Count("AsyncLoad stuck"), 0) << log.All();
        EXPECT_EQ(log.Count("AsyncLoad start failed Data/F6.txt disk gone"), c.throwOnStart ? 1 : 0);
        EXPECT_TRUE(q.listLoads.empty()) << "nothing holds the list";
        EXPECT_EQ(q.countOngoing, 0);
        if (c.throwOnStart) {
            EXPECT_TRUE(other->isDone() && !other->asset) << "the other start threw too";
        }
    }
}

TEST_F(LoadQueue, AQuickLoadStartsAtOnceOutsideTheLimitsAndFinishesWithItsLoad) {
    auto quick = queue.GetAsyncLoad(Key(8), 1, true, true);
    EXPECT_TRUE(quick->asyncOperationHandle.valid()) << "started in the call";
    EXPECT_TRUE(queue.listLoads.empty());
    EXPECT_EQ(queue.countOngoing, 0);
    EXPECT_FALSE(quick->isDone());
    bool ownCallback = false;
    // This callback is added after the queue has started the load, and it must already find the
    // loader done: the loader is finished before the requester is told.
    quick->asyncOperationHandle.OnCompleted([&](const engine::AssetHandle&) { ownCallback = quick->isDone(); });
    Frame();
    EXPECT_TRUE(ownCallback) << "the requester's completion already sees the loader done";
    ASSERT_TRUE(quick->isDone());
    EXPECT_EQ(quick->AssetAs<engine::TextAsset>()->text(), "file 8");
    auto later = queue.GetAsyncLoad(Key(8), 1, true, false);
    EXPECT_EQ(later, quick);
    EXPECT_TRUE(later->isDone()) << "a later polling request is not left waiting";

    AsyncABLoader::startLoad = [](const std::string&) -> engine::AssetHandle { throw std::runtime_error("no"); };
    auto failed = queue.GetAsyncLoad(Key(9), 1, true, true);
    EXPECT_TRUE(failed->isDone()) << "a quick start that threw is over at once";
    EXPECT_FALSE(failed->asset);
}

TEST_F(LoadQueue, AnAbandoningLoadGivesItsCostBackAtTheTimeOut) {
    engine::AssetStore::SetDeterministicFrames(1000000);
    auto loader = queue.GetAsyncLoad(Key(10), 2, true, false);
    // With this set, reaching 5000 ms ends the load instead of restarting it: the loader is done
    // without a valid handle, and its cost of 2 is taken off the total so that others can start.
    loader->canTimeout = 1;
    queue.LateUpdate();
    for (int i = 0; i < 5; ++i) Frame(1000);
    EXPECT_EQ(log.Count("AsyncLoad timeout Data/F10.txt progress "), 1) << log.All();
    EXPECT_TRUE(loader->isDone());
    EXPECT_FALSE(loader->asyncOperationHandle.valid());
    EXPECT_EQ(queue.countOngoing, 0);
}

TEST_F(LoadQueue, TheTransformOfALoadedTemplateIsItsRoot) {
    auto prefab = queue.GetAsyncLoad("Prefabs/Crate.prefab", 1, true, false);
    auto text = queue.GetAsyncLoad(Key(11), 1, true, false);
    auto missing = queue.GetAsyncLoad("Prefabs/Gone.prefab", 1, true, false);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(prefab->isDone() && text->isDone() && missing->isDone());
    ASSERT_NE(prefab->transform(), nullptr);
    EXPECT_EQ(prefab->transform()->gameObject()->name(), "Crate");
    EXPECT_EQ(missing->transform(), nullptr);
    // The log is emptied so that the message checked next can only come from asking the text asset
    // for a transform.
    log.Clear();
    EXPECT_EQ(text->transform(), nullptr);
    EXPECT_TRUE(log.Has("AsyncABLoader transform of an asset that is no object template Data/F11.txt"));
}

}  // namespace
