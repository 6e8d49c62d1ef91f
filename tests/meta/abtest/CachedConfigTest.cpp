// A cached remote configuration that no longer reads as a JSON object must not stick: it is dropped
// and the channel is asked, and the answer then replaces it.
#include "framework/command/TaskCommandQueue.h"
#include "meta/abtest/LoadCloudConfigCommand.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

class CachedConfigTest : public metatest::MetaTest {};

TEST_F(CachedConfigTest, ABrokenCacheIsDroppedAndTheChannelAskedAgain) {
    // The first two do not parse at all; the array, the string and the number are valid JSON but
    // not objects, so a check for parse errors alone would let them through.
    const char* broken[] = {"not json", "{\"rc_showbanner\":\"1\"", "[1,2]", "\"text\"", "1"};
    for (const char* cached : broken) {
        SCOPED_TRACE(cached);
        // Each round needs a fresh channel: a remoteConfig kept from the previous round would
        // satisfy the check below without a new request.
        Reset();
        engine::Prefs::Shared().SetString("firebaseData", cached);
        // The same version goes with the good cache in the next test, so only the cached text
        // decides between the two outcomes.
        engine::Prefs::Shared().SetInt("fire_base_version", 137300);
        SetChannel(Pellon::AppChannel::Google);
        Pellon::PellonSdk::Instance();
        metatest::LogLines log;
        bool completed = false;
        auto queue = std::make_shared<MorvaneUtils::TaskCommandQueue>();
        queue->Add(std::make_shared<Brivo::LoadCloudConfigCommand>());
        queue->Execute([&completed] { completed = true; });

        EXPECT_FALSE(completed) << "waits for the channel instead of finishing on the broken copy";
        EXPECT_FALSE(engine::Prefs::Shared().HasKey("firebaseData"));
        EXPECT_GE(log.Errors(), 1);
        // Stops here if the channel was not asked, because calling an empty std::function throws.
        ASSERT_TRUE(Channel().remoteConfig);

        // The command and the queue finish inside this call, so no frame has to run before the
        // checks.
        Channel().remoteConfig("{\"rc_showbanner\":\"1\"}");
        EXPECT_TRUE(completed);
        EXPECT_EQ(Brivo::ABTest::rc_showbanner, "1");
        // The answer is stored as received, replacing the dropped text.
        EXPECT_EQ(engine::Prefs::Shared().GetString("firebaseData"), "{\"rc_showbanner\":\"1\"}");
    }
}

TEST_F(CachedConfigTest, AGoodCacheStillAnswersWithoutTheChannel) {
    engine::Prefs::Shared().SetString("firebaseData", "{\"rc_showbanner\":\"1\"}");
    engine::Prefs::Shared().SetInt("fire_base_version", 137300);
    SetChannel(Pellon::AppChannel::Google);
    Pellon::PellonSdk::Instance();
    bool completed = false;
    auto queue = std::make_shared<MorvaneUtils::TaskCommandQueue>();
    queue->Add(std::make_shared<Brivo::LoadCloudConfigCommand>());
    queue->Execute([&completed] { completed = true; });
    EXPECT_TRUE(completed);
    // An empty callback proves that RequestRemoteConfig was not called: the queue finished from
    // the cache alone.
    EXPECT_FALSE(Channel().remoteConfig);
    EXPECT_EQ(Brivo::ABTest::rc_showbanner, "1");
}

}  // namespace
