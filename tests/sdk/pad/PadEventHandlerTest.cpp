// Asset-pack delivery against a channel that records requests and answers when the test says:
// order, re-queueing of failed packs, the time-out and late answers, channels that answer inside
// the request, and the map-text conversion.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "sdk/pad/PadEventHandler.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using Pellon::PadEventHandler;

// Checks the pack delivery handler end to end, with PadSdk registered in place of a real channel
// so that each request ends up in a list the tests can read. A test writes the content and picks
// the channel with UseContent, lets StartHandler run frames until the handler has started, then
// answers requests by hand or lets time pass. PadSdk's switches and the handler's queue are
// static, so they outlive a single test and have to be reset around it. The text conversion is
// tested on its own, without any of this set-up.
class PadSdk : public sdktest::RecordingSdk {
public:
    using Answer = std::function<void(const std::string&, const std::string&)>;
    static inline std::set<std::string> onDevice;
    // When set, every request is answered inside the call with this code.
    static inline std::optional<std::string> answerAtOnce;

    void RequestAssetDelivery(const std::string& packName, Answer action) override {
        requests.push_back(packName);
        if (answerAtOnce) {
            // The handler is still inside its own request call when this runs. An empty code comes
            // with an empty text, any other code with a full one: "5" for pack_a gives
            // "{packName=pack_a, status=5}".
            action(*answerAtOnce, answerAtOnce->empty() ? "" : "{packName=" + packName + ", status=" + *answerAtOnce + "}");
            return;
        }
        // Keyed by name, so a second request for the same pack replaces the first callback.
        // Entries stay after an answer, which lets a test answer late or twice.
        pending[packName] = std::move(action);
    }
    std::string GetAssetPath(const std::string& packName) override {
        return onDevice.count(packName) ? "/data/packs/" + packName : "";
    }

    // Answers the pack's latest request as the store does: code and map text.
    void AnswerPack(const std::string& packName, int status) {
        // Copied, not referenced: the answer may make the handler request the same pack again,
        // which would overwrite the stored callback while it is running. A pack that was never
        // requested makes at() throw.
        Answer action = pending.at(packName);
        action(std::to_string(status), "{packName=" + packName + ", status=" + std::to_string(status) + "}");
    }

    std::vector<std::string> requests;
    std::map<std::string, Answer> pending;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PadDelivery : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Static, because tests set these before the channel object exists; without the reset a
        // test would start with the values of the one before.
        PadSdk::onDevice.clear();
        PadSdk::answerAtOnce.reset();
        // Must come before the channel is chosen: Channel() casts without a check and relies on
        // this type having been created under that name.
        engine::RegisterType<PadSdk>("Pellon.VivoMiniSdk");
        PadEventHandler::RegisterTypes();
    }
    void TearDown() override {
        PadEventHandler::padBundleNameQueue.clear();
        config_.reset();
        content_.reset();
        SdkTest::TearDown();
    }

    // Content with the channel configuration and, unless `packs` is empty, the pack list.
    void UseContent(const std::vector<std::string>& packs, bool withList = true) {
        std::map<std::string, std::string> files{
            {Pellon::AppConfigAsset::kContentKey, ReadFile(BRIVO_SOURCE_DIR "/content/" + std::string(Pellon::AppConfigAsset::kContentKey))}};
        // Only withList decides whether the list file exists. With an empty `packs` and withList
        // true the file is there and holds an empty list.
        if (withList) {
            nlohmann::json list = {{"$type", "PadBundleGroupSort"}, {"padLoadNameList", packs}};
            files[PadEventHandler::kListKey] = list.dump();
        }
        content_ = std::make_unique<assettest::TempContent>(files);
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(1);
        // Held, so that the facade reads this very configuration.
        config_ = Config();
        SetChannel(sdktest::kRecordingChannel);
    }
    // The handler on its own object, after the frames its list load takes.
    PadEventHandler* StartHandler() {
        auto* handler = engine::SceneObject::Create("PadEventHandler")->AddComponent<PadEventHandler>();
        // Stops at the first frame in which the handler has started, so the frames counted by a
        // test begin right there; ten frames is the limit.
        for (int i = 0; i < 10 && !handler->IsStarted(); ++i) engine::Loop::RunFrame();
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(handler->IsStarted());
        return handler;
    }
    static PadSdk& Channel() { return *static_cast<PadSdk*>(Sdk()->channel()); }

    std::unique_ptr<assettest::TempContent> content_;
    std::shared_ptr<Pellon::AppConfigAsset> config_;
};

TEST_F(PadDelivery, NothingToRequestWhenEveryPackIsThereOrTheListIsMissing) {
    struct Case {
        const char* name;
        bool withList;
    };
    for (const Case& c : {Case{"all packs on the device", true}, Case{"no list asset", false}}) {
        SCOPED_TRACE(c.name);
        PadSdk::onDevice = {"pack_a", "pack_b"};
        UseContent({"pack_a", "pack_b"}, c.withList);
        PadEventHandler* handler = StartHandler();
        EXPECT_TRUE(handler->isAllPadDone);
        EXPECT_TRUE(Channel().requests.empty());
        // 60 frames of 0.1 s are 6 s, more than the 5 s after which a silent pack would be given
        // up.
        sdktest::RunFrames(60);
        EXPECT_TRUE(Channel().requests.empty()) << "no time-out without a request";
        engine::SceneManager::ResetAll();
    }
}

TEST_F(PadDelivery, PacksGoOneAtATimeInOrderAndAFailedOneComesBackAtTheEnd) {
    PadSdk::onDevice = {"pack_z"};
    UseContent({"pack_a", "pack_z", "pack_b", "pack_c"});
    PadEventHandler* handler = StartHandler();
    PadSdk& channel = Channel();
    EXPECT_EQ(channel.requests, (std::vector<std::string>{"pack_a"})) << "the pack already there is skipped";

    // Success moves on to pack_b, as pack_z is on the device. The failure of pack_b puts it behind
    // pack_c, so after pack_c succeeds pack_b is asked for again and the handler is not done yet.
    channel.AnswerPack("pack_a", 4);
    channel.AnswerPack("pack_b", 5);  // failed
    channel.AnswerPack("pack_c", 4);
    EXPECT_FALSE(handler->isAllPadDone);
    channel.AnswerPack("pack_b", 4);
    EXPECT_EQ(channel.requests, (std::vector<std::string>{"pack_a", "pack_b", "pack_c", "pack_b"}));
    EXPECT_TRUE(handler->isAllPadDone);
    // This list holds packs given up for their silence; a pack that failed by code and was queued
    // again does not appear in it.
    EXPECT_TRUE(handler->failPadNameList.empty());
}

TEST_F(PadDelivery, ASilentPackIsGivenUpAfterTheTimeOutAndItsLateAnswerOnlyLogs) {
    sdktest::LogRecorder log;
    UseContent({"pack_a", "pack_b"});
    PadEventHandler* handler = StartHandler();
    PadSdk& channel = Channel();
    ASSERT_EQ(channel.requests, (std::vector<std::string>{"pack_a"}));

    sdktest::RunFrames(40);  // 0.1 s frames: well inside the 5 s
    EXPECT_EQ(channel.requests.size(), 1u);
    // Now 5.5 s in total: the time-out has fired once, recorded pack_a and gone on to pack_b.
    sdktest::RunFrames(15);
    EXPECT_EQ(channel.requests, (std::vector<std::string>{"pack_a", "pack_b"}));
    EXPECT_EQ(handler->failPadNameList, (std::vector<std::string>{"pack_a"}));

    channel.AnswerPack("pack_a", 4);
    EXPECT_TRUE(log.Contains("PAD下载=> packName:pack_a  下载超时!!")) << log.All();
    EXPECT_EQ(channel.requests.size(), 2u) << "the late answer requests nothing";
    EXPECT_EQ(handler->currentRequestPadBundleName, "pack_b");
    EXPECT_FALSE(handler->isAllPadDone);

    // The next time-out finds the queue empty: everything is done.
    sdktest::RunFrames(55);
    // Done means that nothing is left to ask for, not that the packs arrived: both timed out here.
    // Unlike a failed pack, a timed-out one is not queued again, so the requests stay at two.
    EXPECT_TRUE(handler->isAllPadDone);
    EXPECT_EQ(handler->failPadNameList, (std::vector<std::string>{"pack_a", "pack_b"}));
    EXPECT_EQ(channel.requests.size(), 2u);
}

TEST_F(PadDelivery, APackAskedForLateInAPeriodStillGetsItsFullWaitingTime) {
    UseContent({"pack_a", "pack_b", "pack_c"});
    PadEventHandler* handler = StartHandler();
    PadSdk& channel = Channel();
    // The answer comes 0.5 s before pack_a would be given up. If the waiting time ran on from the
    // first request, pack_b would be dropped at 5 s, after only half a second.
    sdktest::RunFrames(45);  // 4.5 s
    channel.AnswerPack("pack_a", 4);
    ASSERT_EQ(channel.requests.back(), "pack_b");

    sdktest::RunFrames(10);  // 5.5 s since the start, 1 s since pack_b was asked for
    EXPECT_TRUE(handler->failPadNameList.empty()) << "pack_b is not given up after 1 s";
    EXPECT_EQ(channel.requests.back(), "pack_b");
    // 52 frames since pack_b was asked for, 5.2 s, so its own time-out has passed and pack_c is
    // next.
    sdktest::RunFrames(42);
    EXPECT_EQ(handler->failPadNameList, (std::vector<std::string>{"pack_b"}));
    EXPECT_EQ(channel.requests.back(), "pack_c");
}

TEST_F(PadDelivery, AnswersWithoutPackNameStillCountByTheirCode) {
    sdktest::LogRecorder log;
    UseContent({"pack_a", "pack_b"});
    PadEventHandler* handler = StartHandler();
    PadSdk& channel = Channel();
    // Calls the stored callback directly, because AnswerPack would always send well-formed text.
    // The failed pack must be queued again although the text does not name it, hence the second
    // pack_a below.
    channel.pending.at("pack_a")("5", "not a map at all");
    EXPECT_TRUE(log.Has("PAD下载=> data key 'packName' not found", engine::LogType::Error)) << log.All();
    channel.pending.at("pack_b")("4", "{status=4}");
    channel.pending.at("pack_a")("4", "");
    EXPECT_EQ(channel.requests, (std::vector<std::string>{"pack_a", "pack_b", "pack_a"}));
    EXPECT_TRUE(handler->isAllPadDone);
}

TEST_F(PadDelivery, ChannelsAnsweringInsideTheRequestNeitherRecurseNorLoopForEver) {
    struct Case {
        const char* name;
        std::string code;
        bool endsDone;
    };
    // An empty or non-numeric code ends the pack without a retry, while the failure code 5 queues
    // it again. Both would nest calls if the next request were made from within the answer.
    for (const Case& c : {Case{"the default channel's empty answer", "", true},
                          Case{"a code that is no number", "oops", true},
                          Case{"an immediate failure", "5", false}}) {
        SCOPED_TRACE(c.name);
        sdktest::LogRecorder log;
        // Has to be set before StartHandler, as the first request may go out and be answered
        // during the handler's start.
        PadSdk::answerAtOnce = c.code;
        UseContent({"pack_a", "pack_b"});
        PadEventHandler* handler = StartHandler();
        sdktest::RunFrames(10);
        // A channel without a store answers nothing of a pack; that is no error.
        EXPECT_FALSE(log.Has("PAD下载=> data key 'packName' not found", engine::LogType::Error)) << log.All();
        const std::vector<std::string>& requests = Channel().requests;
        if (c.endsDone) {
            EXPECT_TRUE(handler->isAllPadDone);
            EXPECT_EQ(requests, (std::vector<std::string>{"pack_a", "pack_b"})) << "each pack once";
        } else {
            // Retried without end, as the store wants, but one request a frame, alternating.
            EXPECT_FALSE(handler->isAllPadDone);
            // Ten frames at one request each, with some slack for the frames around the start. A
            // recursive retry would go far beyond twelve or never return.
            EXPECT_GE(requests.size(), 8u);
            EXPECT_LE(requests.size(), 12u);
            for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i], i % 2 ? "pack_b" : "pack_a");
        }
        // Each case needs a fresh start: the failing case leaves packs in the static queue, and a
        // kept channel would carry its recorded requests into the next case. The `requests`
        // reference must not be used after this.
        engine::SceneManager::ResetAll();
        PadEventHandler::padBundleNameQueue.clear();
        Pellon::PellonSdk::SetInstanceNull();
    }
}

TEST(PadConvertToJson, MapTextGetsQuotedKeysAndSeparatedObjects) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only keys are quoted, values stay as they are, so the first result is not yet valid JSON.
    // Adjacent objects get a comma but no enclosing brackets, and text whose keys are already
    // quoted passes unchanged.
    for (const Case& c : {Case{"{packName=x, status=4}", R"({"packName":x,"status":4})"},
                          Case{"{a=1}{b=2}", R"({"a":1},{"b":2})"},
                          Case{R"({"packName":"x"})", R"({"packName":"x"})"},
                          Case{"", ""}}) {
        EXPECT_EQ(PadEventHandler::ConvertToJson(c.in), c.out) << c.in;
    }
}

}  // namespace
