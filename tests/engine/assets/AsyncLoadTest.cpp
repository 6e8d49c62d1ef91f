// Asynchronous loads: handles, progress, completion on a later frame in the Completions phase,
// deterministic frame counts, failures that never throw.
#include "tests/engine/assets/AssetTestSupport.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"

namespace {

using assettest::AssetsTest;
using assettest::TempContent;
using engine::AssetHandle;
using engine::AssetStore;
using engine::AsyncStatus;
using engine::FramePhase;
using engine::Loop;
using engine::TextAsset;

class AsyncLoadTest : public AssetsTest {
protected:
    // A member of the fixture, so the folder exists before SetUp and is removed only after
    // TearDown has reset the store.
    TempContent content_{{{"Texts/hello.txt", "hello"}, {"Texts/other.txt", "other"}, {"Slow/big.slow", "slow"}}};
    void SetUp() override {
        // The base resets the store, so the content root is set after it and not before.
        AssetsTest::SetUp();
        AssetStore::SetContentRoot(content_.root());
    }
};

// Stands in for a slow decoder (an image, a big table): the worker takes its time.
class SlowLoader final : public engine::AssetLoader {
public:
    // The payload is a std::string inside the std::any. Create has to cast to exactly that type,
    // or any_cast throws.
    std::any Decode(const std::string&, std::string bytes) const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return bytes;
    }
    std::shared_ptr<engine::Asset> Create(const std::string&, std::any payload, const engine::AssetType&) const override {
        return std::make_shared<TextAsset>(std::any_cast<std::string>(std::move(payload)));
    }
};

TEST_F(AsyncLoadTest, DeterministicLoadReportsProgressAndCompletesOnTheSetFrame) {
    // From here a load finishes on the second frame after it was asked for, however fast or slow
    // the disk is.
    AssetStore::SetDeterministicFrames(2);
    std::vector<FramePhase> callbackPhases;
    std::vector<std::int64_t> callbackFrames;

    AssetHandle h = AssetStore::LoadAsync<TextAsset>("Texts/hello.txt");
    // The phase and frame are recorded here and checked after the frames have run, which also
    // shows how many times the callback ran.
    h.OnCompleted([&](const AssetHandle& done) {
        callbackPhases.push_back(Loop::currentPhase());
        callbackFrames.push_back(engine::Time::frameCount());
        EXPECT_EQ(done.status(), AsyncStatus::Succeeded);
    });
    // A fast disk must not make it early.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(h.valid());
    EXPECT_FALSE(h.isDone());
    EXPECT_EQ(h.status(), AsyncStatus::Running);
    EXPECT_FLOAT_EQ(h.progress(), 0.0f);

    Frames(1);
    EXPECT_FALSE(h.isDone());
    // Progress counts frames in this mode: one of two gives 0.5, although the small file has
    // probably long been read.
    EXPECT_FLOAT_EQ(h.progress(), 0.5f);
    EXPECT_TRUE(callbackPhases.empty());

    Frames(1);
    ASSERT_TRUE(h.isDone());
    EXPECT_EQ(h.status(), AsyncStatus::Succeeded);
    EXPECT_FLOAT_EQ(h.progress(), 1.0f);
    ASSERT_NE(h.Result<TextAsset>(), nullptr);
    EXPECT_EQ(h.Result<TextAsset>()->text(), "hello");
    // The name is the key's last part without its extension, which happens to equal the file's
    // text here.
    EXPECT_EQ(h.Result<TextAsset>()->name(), "hello");
    ASSERT_EQ(callbackPhases.size(), 1u);
    EXPECT_EQ(callbackPhases[0], FramePhase::Completions);
    // The loop was reset in SetUp, so the second frame run by this test has the number 2.
    EXPECT_EQ(callbackFrames[0], 2);
}

TEST_F(AsyncLoadTest, DeterministicLoadWaitsForASlowWorkerOnItsFrame) {
    AssetStore::RegisterLoader(".slow", std::make_shared<SlowLoader>());
    AssetStore::SetDeterministicFrames(1);
    AssetHandle h = AssetStore::LoadAsync("Slow/big.slow");
    // The worker sleeps 150 ms and this frame starts right away, so the frame has to block until
    // the decode is finished. That is the price of a fixed frame count: a slow file costs a long
    // frame, not a later one.
    Frames(1);
    ASSERT_TRUE(h.isDone());
    EXPECT_EQ(h.Result<TextAsset>()->text(), "slow");
}

TEST_F(AsyncLoadTest, FreeRunningLoadCompletesOnALaterFrameWithRisingProgress) {
    // No frame count is set in this test, so the worker's own speed decides on which frame the
    // load completes.
    AssetStore::RegisterLoader(".slow", std::make_shared<SlowLoader>());
    AssetHandle h = AssetStore::LoadAsync("Slow/big.slow");
    EXPECT_FALSE(h.isDone());
    bool called = false;
    h.OnCompleted([&](const AssetHandle&) {
        EXPECT_EQ(Loop::currentPhase(), FramePhase::Completions);
        EXPECT_TRUE(Loop::IsMainThread());
        called = true;
    });
    float last = h.progress();
    int frames = 0;
    // The 1 ms sleep gives the worker time to get on, and the limit of 2000 frames turns a load
    // that never ends into a failure at the assertion below instead of a hang.
    while (!h.isDone() && frames < 2000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
        ++frames;
        // Progress may stand still between frames but must not fall back, so a progress bar can
        // show it directly.
        EXPECT_GE(h.progress(), last);
        last = h.progress();
    }
    ASSERT_TRUE(h.isDone());
    EXPECT_GE(frames, 1);
    EXPECT_TRUE(called);
    EXPECT_EQ(h.Result<TextAsset>()->text(), "slow");
}

TEST_F(AsyncLoadTest, MissingKeyFailsWithItsNameAndNoResult) {
    AssetStore::SetDeterministicFrames(2);
    AssetHandle h = AssetStore::LoadAsync("Prefabs/LaneObjects/Collectables/Coin/03.prefab");
    AsyncStatus seen = AsyncStatus::None;
    // Completion callbacks run for failed loads too, so a caller has to look at the status before
    // using the result.
    h.OnCompleted([&](const AssetHandle& done) { seen = done.status(); });
    Frames(2);
    ASSERT_TRUE(h.isDone());
    // A failed handle remains valid and keeps its error text; only Release makes it invalid, as
    // the test of several handles shows.
    EXPECT_TRUE(h.valid());
    EXPECT_EQ(h.status(), AsyncStatus::Failed);
    EXPECT_EQ(seen, AsyncStatus::Failed);
    EXPECT_EQ(h.result(), nullptr);
    EXPECT_NE(h.error().find("\"Prefabs/LaneObjects/Collectables/Coin/03.prefab\" not found"), std::string::npos) << h.error();

    std::string error;
    // The synchronous form reports the same wording through its out parameter, and it logs nothing
    // either.
    EXPECT_EQ(AssetStore::Load("Texts/none.txt", &error), nullptr);
    EXPECT_NE(error.find("\"Texts/none.txt\" not found"), std::string::npos) << error;
    // Probing numbered templates until one is missing is normal use, not a fault to log.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AsyncLoadTest, SeveralHandlesPerKeyShareTheAssetAndReleaseIndependently) {
    // Counting frames from the first request, the first two handles are due on frame 2, and the
    // third, asked for after frame 1, is due on frame 3.
    AssetStore::SetDeterministicFrames(2);
    AssetHandle first = AssetStore::LoadAsync("Texts/hello.txt");
    AssetHandle second = AssetStore::LoadAsync("Texts/hello.txt");
    Frames(1);
    // A restarted load: a third handle one frame later, the first released before completion.
    AssetHandle third = AssetStore::LoadAsync("Texts/hello.txt");
    bool releasedCallbackRan = false;
    first.OnCompleted([&](const AssetHandle&) { releasedCallbackRan = true; });
    // Releasing drops the callback added just above and leaves the other handles on the key alone.
    // The released handle counts as done, with status None and no result.
    first.Release();
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(first.isDone()) << "a released handle must not keep a waiting routine waiting";
    EXPECT_EQ(first.status(), AsyncStatus::None);

    Frames(1);
    EXPECT_TRUE(second.isDone());
    EXPECT_FALSE(third.isDone()) << "the later handle keeps its own frame count";
    Frames(1);
    ASSERT_TRUE(third.isDone());
    // These compare pointers: both handles and a later synchronous load give one shared instance,
    // not equal copies.
    EXPECT_EQ(second.result(), third.result());
    EXPECT_EQ(second.result(), AssetStore::Load("Texts/hello.txt"));
    EXPECT_EQ(first.result(), nullptr);
    EXPECT_FALSE(releasedCallbackRan);
}

TEST_F(AsyncLoadTest, CallbackOnAFinishedHandleRunsAtTheNextCompletionPhase) {
    AssetHandle h = AssetStore::LoadAsync("Texts/hello.txt");
    while (!h.isDone()) Frames(1);
    int calls = 0;
    std::int64_t frame = 0;
    // The handle is already done, yet the callback is queued. Code that adds one can therefore
    // finish its own setup before the callback runs, whether or not the load was complete.
    h.OnCompleted([&](const AssetHandle& done) {
        ++calls;
        frame = engine::Time::frameCount();
        EXPECT_EQ(Loop::currentPhase(), FramePhase::Completions);
        EXPECT_EQ(done.Result<TextAsset>()->text(), "hello");
        // One added from inside a callback waits for the phase after.
        done.OnCompleted([&](const AssetHandle&) { calls += 10; });
    });
    EXPECT_EQ(calls, 0) << "ran inside the call";
    const std::int64_t before = engine::Time::frameCount();
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frame, before + 1);
    Frames(1);
    EXPECT_EQ(calls, 11);
}

TEST_F(AsyncLoadTest, CachedAssetStillCompletesLaterAndThrowingCallbacksAreContained) {
    // Puts the asset in the cache first, so the asynchronous load below has nothing left to read.
    // It must still wait for a frame, or callers would see completion inside the call in some runs
    // and not in others.
    auto sync = AssetStore::Load<TextAsset>("Texts/other.txt");
    ASSERT_NE(sync, nullptr);
    AssetHandle h = AssetStore::LoadAsync("Texts/other.txt");
    EXPECT_FALSE(h.isDone());
    int after = 0;
    // The exception is caught for each callback separately: it is logged as one error, the load
    // keeps its result, and the callback added next still runs.
    h.OnCompleted([](const AssetHandle&) { throw std::runtime_error("callback broke"); });
    h.OnCompleted([&](const AssetHandle&) { ++after; });
    Frames(1);
    ASSERT_TRUE(h.isDone());
    EXPECT_EQ(h.result(), sync);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("callback broke"), std::string::npos);
}

// Counts the files it decodes, slowly, and the assets it makes.
class CountingLoader final : public engine::AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Counted after the sleep, so a value of 1 means that a decode has nearly finished, not
        // merely begun. The counter is atomic because the worker raises it while the test thread
        // reads it.
        ++decoded;
        return bytes;
    }
    std::shared_ptr<engine::Asset> Create(const std::string&, std::any payload, const engine::AssetType&) const override {
        ++created;
        return std::make_shared<TextAsset>(std::any_cast<std::string>(std::move(payload)));
    }
    // Static, because the test registers a new loader for each case and needs the counts without
    // holding on to the object.
    static inline std::atomic<int> decoded{0};
    static inline std::atomic<int> created{0};
};

// A prefetched file is read on a worker before anything asks for it; the load asked for later takes
// the read over and completes on its own frame with the same content, the file decoded once.
TEST_F(AsyncLoadTest, APrefetchedFileIsReadAheadAndItsLoadStillCompletesOnItsFrame) {
    // Each case runs its before step, prefetches, then asks for the load. The counts are taken
    // once when load has returned and once when the handle is done.
    struct Case {
        const char* what;
        std::function<void()> before;  // what happens ahead of the prefetch
        std::string prefetched;
        std::function<AssetHandle()> load;
        int decodedAhead;  // by the time the load is asked for
        int decodedInAll;
    };
    const Case cases[] = {
        {"a file", [] {}, "Slow/big.slow", [] { return AssetStore::LoadAsync("Slow/big.slow"); }, 1, 1},
        {"a built-in named by its key", [] { AssetStore::RegisterBuiltin("Big", "Slow/big.slow"); }, "builtin:Big",
         [] { return AssetStore::LoadBuiltinAsync("Big"); }, 1, 1},
        {"a file cached already", [] { ASSERT_NE(AssetStore::Load("Slow/big.slow"), nullptr); }, "Slow/big.slow",
         [] { return AssetStore::LoadAsync("Slow/big.slow"); }, 0, 0},
        {"a file loaded at once after its prefetch", [] {}, "Slow/big.slow",
         [] {
             // Read again by the synchronous load; the prefetch's read is let go.
             EXPECT_NE(AssetStore::Load("Slow/big.slow"), nullptr);
             // The synchronous load has cached the asset, so this one reads nothing more. The
             // count is 2 both here and at the end: one decode by the prefetch and one by the
             // synchronous load.
             return AssetStore::LoadAsync("Slow/big.slow");
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous case cached, along with the store's settings, so the root, the
        // loader and the frame count are set again for each case.
        AssetStore::Reset();
        AssetStore::SetContentRoot(content_.root());
        AssetStore::RegisterLoader(".slow", std::make_shared<CountingLoader>());
        AssetStore::SetDeterministicFrames(2);
        c.before();
        // Zeroed after the before step, so the decode that fills the cache in the third case is
        // not counted and its expected numbers stay 0.
        CountingLoader::decoded = 0;
        CountingLoader::created = 0;
        AssetStore::Prefetch(c.prefetched);
        // Waits up to 2 seconds (400 times 5 ms) for the prefetch to be decoded. Without this the
        // load could be asked for first and the count ahead would depend on timing. The cached
        // case expects no decode, so it does not wait.
        for (int i = 0; i < 400 && CountingLoader::decoded == 0 && c.decodedAhead > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        AssetHandle h = c.load();
        EXPECT_EQ(CountingLoader::decoded, c.decodedAhead);
        const std::int64_t asked = engine::Time::frameCount();
        Frames(1);
        EXPECT_FALSE(h.isDone()) << "early";
        Frames(1);
        ASSERT_TRUE(h.isDone());
        // Reading ahead saves work but not frames: the load still takes the full two, counted from
        // the request and not from the prefetch.
        EXPECT_EQ(engine::Time::frameCount(), asked + 2);
        ASSERT_NE(h.Result<TextAsset>(), nullptr);
        EXPECT_EQ(h.Result<TextAsset>()->text(), "slow");
        EXPECT_EQ(CountingLoader::decoded, c.decodedInAll);
        // At most one asset is made even where the file was decoded twice. In the cached case it
        // is none, as the asset was made before the counter was zeroed.
        EXPECT_LE(CountingLoader::created, 1);
    }
}

// Prefetching what cannot be read changes nothing: the load asked for later fails as it would.
TEST_F(AsyncLoadTest, APrefetchOfAMissingOrBadKeyLeavesTheLoadToFailAsBefore) {
    AssetStore::SetDeterministicFrames(1);
    // Three different ways to fail: a file that is not there, a key that is refused, and a
    // built-in name that nobody registered. Prefetch returns nothing in any of them, so the error
    // has to come from the load.
    for (const std::string key : {"Texts/missing.txt", "../outside.txt", "builtin:Nobody"}) {
        SCOPED_TRACE(key);
        AssetStore::Prefetch(key);
        AssetHandle h = AssetStore::LoadAsync(key);
        Frames(1);
        ASSERT_TRUE(h.isDone());
        EXPECT_EQ(h.status(), AsyncStatus::Failed);
        EXPECT_EQ(h.result(), nullptr);
        EXPECT_FALSE(h.error().empty());
    }
}

}  // namespace
