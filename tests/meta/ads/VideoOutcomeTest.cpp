// A rewarded video's outcome reaches the panel once, however often the channel reports it: the
// reward twice, a close after the reward, or the facade's own late callback.
#include "engine/core/TypeRegistry.h"
#include "meta/ads/AdManager.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::AdManager;
using Brivo::VideoSceneName;

// Keeps the receivers of the last show so the test can answer as often as it likes.
class RepeatingSdk : public Pellon::BaseSdk {
public:
    static inline RepeatingSdk* last = nullptr;
    RepeatingSdk() { last = this; }
    ~RepeatingSdk() override {
        if (last == this) last = nullptr;
    }
    void OnCreate() override {}
    void InitSdk(Pellon::Action done, Pellon::Action) override { Pellon::Call(done); }
    bool HasVideo() override { return true; }
    void ShowVideo(const std::string&, Pellon::Action s, Pellon::Action f) override {
        success = std::move(s);
        fail = std::move(f);
    }
    Pellon::Action success;
    Pellon::Action fail;
};

class VideoOutcome : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        engine::RegisterType<RepeatingSdk>("Pellon.VivoMiniSdk");
        UseScriptedChannel();
    }
};

TEST_F(VideoOutcome, OnlyTheFirstOutcomeOfAShownVideoCounts) {
    struct Case {
        const char* name;
        const char* answers;  // r: reward, f: no reward, F: the facade's own callback of a reward
        int rewarded;
        int failed;
    };
    const Case cases[] = {
        {"rewarded", "r", 1, 0},
        {"the reward reported twice", "rr", 1, 0},
        {"a close without reward after the reward", "rf", 1, 0},
        {"the facade repeats the reward", "rF", 1, 0},
        {"not rewarded, then a late reward", "fr", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int rewarded = 0, failed = 0;
        AdManager::ShowVideo(VideoSceneName::RevivePanel, [&] { ++rewarded; }, [&] { ++failed; });
        RepeatingSdk* channel = RepeatingSdk::last;
        ASSERT_NE(channel, nullptr);
        for (const char* a = c.answers; *a; ++a) {
            if (*a == 'r') Pellon::Call(channel->success);
            if (*a == 'f') Pellon::Call(channel->fail);
            if (*a == 'F') Pellon::PellonSdk::Instance()->OnRewardVideoCallBack(true);
        }
        EXPECT_EQ(rewarded, c.rewarded);
        EXPECT_EQ(failed, c.failed);
    }
}

TEST_F(VideoOutcome, EachShownVideoHasItsOwnOutcome) {
    int first = 0, second = 0;
    AdManager::ShowVideo(VideoSceneName::RevivePanel, [&] { ++first; });
    Pellon::Action firstReward = RepeatingSdk::last->success;
    AdManager::ShowVideo(VideoSceneName::RevivePanel, [&] { ++second; });
    Pellon::Call(RepeatingSdk::last->success);
    Pellon::Call(firstReward);
    Pellon::Call(firstReward);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
