// One load and one build per builder, however many callers wait; failures report and build nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/AssetObjectBuilder.h"
#include "engine/assets/TextAsset.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Builder = Brivo::AssetObjectBuilder<engine::TextAsset, std::string>;

// The fixture counts builds and records answers in order, so the tests can tell how many times the
// result was built from who received it.
class ObjectBuilder : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        content_ = std::make_unique<apptest::TempContent>(std::map<std::string, std::string>{{"Data/Greeting.txt", "hello"}});
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(1);
    }
    // The added "!" shows that callers receive the built result and not the raw text. The function
    // captures the fixture, which outlives the builders made inside the tests.
    Builder MakeBuilder(const std::string& key) {
        return Builder(key, [this](const std::shared_ptr<engine::TextAsset>& text) {
            ++builds;
            return text->text() + "!";
        });
    }
    // Each answer is stored as "who:result", so one comparison of the vector checks the callers,
    // their order and what they received.
    Builder::Complete Record(const std::string& who) {
        return [this, who](const std::string& result) { calls.push_back(who + ":" + result); };
    }

    int builds = 0;
    std::vector<std::string> calls;
    std::unique_ptr<apptest::TempContent> content_;
};

TEST_F(ObjectBuilder, CallersBeforeCompletionShareOneLoadInOrderAndLaterOnesAreAnsweredAtOnce) {
    Builder builder = MakeBuilder("Data/Greeting.txt");
    builder.LoadAsync(Record("a"));
    // The handle is kept before the later calls, so that the comparison below can show they joined
    // this load.
    const engine::AssetHandle first = builder.Loader();
    builder.LoadAsync(Record("b"));
    builder.LoadAsync(nullptr);  // a caller without action only waits
    builder.LoadAsync(Record("c"));
    EXPECT_TRUE(builder.Loader() == first) << "no second load";
    EXPECT_TRUE(calls.empty()) << "a load never completes inside the call";
    EXPECT_FALSE(builder.IsLoadedDone());

    // Five frames are a generous limit for a load that needs about one. Three recorded answers
    // from one build show that the result is shared.
    Frames(5);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:hello!", "b:hello!", "c:hello!"}));
    // The waiting list has to be empty after completion, or the same callers could be answered
    // again.
    EXPECT_TRUE(builder.CacheCompletes().empty());
    ASSERT_TRUE(builder.IsLoadedDone());

    // No frame runs between this call and the check, so the answer can only have come from inside
    // LoadAsync, out of the stored result.
    builder.LoadAsync(Record("d"));
    EXPECT_EQ(calls.back(), "d:hello!") << "answered inside the call";
    EXPECT_EQ(builds, 1);
}

// Release is tried in both states: first while the load is running, where the waiter is dropped
// and nothing is built, then after completion, where the stored result is discarded.
TEST_F(ObjectBuilder, ReleaseDropsWaitersAndALaterCallLoadsAgain) {
    Builder builder = MakeBuilder("Data/Greeting.txt");
    builder.LoadAsync(Record("dropped"));
    builder.Release();
    Frames(5);
    EXPECT_TRUE(calls.empty()) << "a released load answers nobody";
    EXPECT_EQ(builds, 0);

    builder.LoadAsync(Record("x"));
    Frames(5);
    builder.Release();
    EXPECT_FALSE(builder.IsLoadedDone());
    // The result built for "x" is gone, so "y" needs a load and a build of its own, which makes
    // two in all.
    builder.LoadAsync(Record("y"));
    Frames(5);
    EXPECT_EQ(builds, 2) << "built again after Release";
    EXPECT_EQ(calls, (std::vector<std::string>{"x:hello!", "y:hello!"}));
}

// A failed load does not answer its waiters, not even with an empty result, and it removes them
// from the list. A caller that needs to know about failure cannot rely on its action being run.
TEST_F(ObjectBuilder, MissingKeyIsReportedBuildsNothingAndTheNextCallTriesAgain) {
    Builder builder = MakeBuilder("Data/Nothing.txt");
    builder.LoadAsync(Record("a"));
    builder.LoadAsync(Record("b"));
    Frames(5);
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(builder.IsLoadedDone());
    EXPECT_TRUE(builder.CacheCompletes().empty());
    EXPECT_TRUE(log.Has("AssetObjectBuilder load failed 'Data/Nothing.txt'")) << log.All();

    // The failure is not remembered: the builder goes back to its unloaded state, and this call
    // gets a new valid handle.
    builder.LoadAsync(Record("retry"));
    EXPECT_TRUE(builder.Loader().valid()) << "a new load started";
}

TEST_F(ObjectBuilder, AnActionThatAsksAgainIsAnsweredOnceWithTheSameResult) {
    Builder builder = MakeBuilder("Data/Greeting.txt");
    // The action calls back into the builder while the waiting callers are being answered. The
    // result is already stored by then, so "inner" is answered inside this call, ahead of
    // "second", and the walk over the waiters has to survive that.
    builder.LoadAsync([&](const std::string& result) {
        calls.push_back("outer:" + result);
        builder.LoadAsync(Record("inner"));
    });
    builder.LoadAsync(Record("second"));
    Frames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer:hello!", "inner:hello!", "second:hello!"}));
    EXPECT_EQ(builds, 1);
}

}  // namespace
