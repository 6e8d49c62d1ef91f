// The web-audio facade's choice of back end and the host back ends against a fake script bridge
// that records every command; the host's answers arrive as engine messages.
#include <gtest/gtest.h>

#include "engine/platform/HostBridge.h"
#include "sdk/audio/H5AudioScriptBridge.h"
#include "sdk/audio/OppoH5Audio.h"
#include "sdk/audio/PellonH5Audio.h"
#include "sdk/audio/PellonH5AudioLudra.h"
#include "sdk/audio/VivoH5Audio.h"
#include "sdk/audio/WechatH5Audio.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

// Drives the web-audio facade with a fake in place of the host's script layer. The channel picks a
// back end, and a host back end turns each call into a command with JSON or a query answered at
// once. Slower answers come back as engine messages to _PELLON_H5_AUDIO, where the call_back_id in
// the JSON finds the waiting callback. Facade and bridge are shared by the whole process, so every
// test resets the one and installs the other, and the channel must be set before the facade is
// first asked for.
class FakeScriptBridge : public H5AudioScriptBridge {
public:
    struct Call {
        std::string method;
        std::string json;
        bool operator==(const Call&) const = default;
    };
    // The three queries return different fixed numbers, so an answer taken from the wrong query
    // would be noticed.
    float JS_GetVolume(const std::string& url) override {
        queries.push_back("volume " + url);
        return 0.75f;
    }
    float JS_GetCurrentTime(const std::string& url) override {
        queries.push_back("time " + url);
        return 12.5f;
    }
    float JS_GetClipLength(const std::string& url) override {
        queries.push_back("length " + url);
        return 90.0f;
    }
    int JS_GetCacheSize() override { return 4096; }
    void JS_CallMethod(const std::string& method, const std::string& json) override { calls.push_back({method, json}); }

    std::vector<Call> calls;
    std::vector<std::string> queries;
};

class HostAudioTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        PellonH5Audio::ResetForTests();
        H5AudioScriptBridge::Install(bridge);
    }
    void TearDown() override {
        // The bridge and the facade would otherwise live on into the next test, which could then
        // get a back end made for another channel.
        H5AudioScriptBridge::Install(nullptr);
        PellonH5Audio::ResetForTests();
        SdkTest::TearDown();
    }
    PellonH5Audio* Facade(AppChannel channel) {
        SetChannel(channel);
        return PellonH5Audio::Instance();
    }
    static void Answer(const std::string& method, const std::string& json) {
        engine::HostBridge::SendToGame("_PELLON_H5_AUDIO", method, json);
        // Runs one frame so that the message has been handled by the time the test looks at the
        // result.
        sdktest::RunFrames(1);
    }

    // The test keeps its own shared pointer, so the recorded calls can still be read after the
    // bridge has been uninstalled.
    std::shared_ptr<FakeScriptBridge> bridge = std::make_shared<FakeScriptBridge>();
};

TEST_F(HostAudioTest, TheChannelPicksTheBackEnd) {
    enum Kind { Vivo, Oppo, Wechat, Engine };
    const std::pair<AppChannel, Kind> cases[] = {
        {AppChannel::VivoMini, Vivo},       {AppChannel::Vivo_Oxd, Vivo},         {AppChannel::Vivo_PelSDK, Vivo},
        {AppChannel::OppoMini, Oppo},       {AppChannel::Oppo_Oxd, Oppo},         {AppChannel::Oppo_PelSDK, Oppo},
        {AppChannel::WeChat, Wechat},       {AppChannel::WeChat_Oxd, Wechat},     {AppChannel::ByteDanceMiniGame, Engine},
        {AppChannel::Test, Engine},         {AppChannel::Qol, Engine},
    };
    for (const auto& [channel, kind] : cases) {
        SCOPED_TRACE(static_cast<int>(channel));
        sdktest::ResetSdkState();
        // The facade is made once and then returned again, so without this reset every later
        // channel would get the first channel's back end.
        PellonH5Audio::ResetForTests();
        bridge->calls.clear();
        IPellonH5Audio* backend = Facade(channel)->backend();
        // One cast for each kind, and each is compared with the expected kind, so exactly one of
        // the four may succeed.
        EXPECT_EQ(dynamic_cast<VivoH5Audio*>(backend) != nullptr, kind == Vivo);
        EXPECT_EQ(dynamic_cast<OppoH5Audio*>(backend) != nullptr, kind == Oppo);
        EXPECT_EQ(dynamic_cast<WechatH5Audio*>(backend) != nullptr, kind == Wechat);
        EXPECT_EQ(dynamic_cast<PellonH5AudioLudra*>(backend) != nullptr, kind == Engine);
        // Host back ends announce themselves; the engine-side one talks to no host.
        if (kind == Engine) EXPECT_TRUE(bridge->calls.empty());
        else EXPECT_EQ(bridge->calls, (std::vector<FakeScriptBridge::Call>{{"INIT", ""}}));
        EXPECT_EQ(PellonH5Audio::Instance(), Facade(channel));  // made once
    }
}

TEST_F(HostAudioTest, AChannelWithoutABackEndMakesNoFacade) {
    struct Case {
        AppChannel channel;
        bool hostLayer;
        const char* error;
    };
    // Two separate causes: the first case has a bridge but a channel with no back end, the second
    // has a suitable channel but no bridge.
    for (const Case& c : {Case{AppChannel::WeChat_PelSDK, true, "未处理的渠道，无法创建H5Audio"},
                          Case{AppChannel::VivoMini, false, "找不到：PellonH5Audio_CallMethod"}}) {
        SCOPED_TRACE(c.error);
        H5AudioScriptBridge::Install(c.hostLayer ? bridge : nullptr);
        SetChannel(c.channel);
        try {
            PellonH5Audio::Instance();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        // A failed creation must leave no scene object behind. The loop does not reset the facade,
        // so the second case also depends on the first having left nothing.
        EXPECT_EQ(engine::SceneObject::Find("PellonH5Audio"), nullptr);
        EXPECT_EQ(engine::SceneObject::Find("_PELLON_H5_AUDIO"), nullptr);
    }
}

TEST_F(HostAudioTest, EveryOperationBecomesItsCommandWithItsJson) {
    PellonH5Audio* audio = Facade(AppChannel::WeChat);
    // Drops the INIT command sent while the facade was made, so that index 0 is the first
    // operation below.
    bridge->calls.clear();
    const std::vector<std::string> kept{"k1"};
    audio->PrepareAudioInstance({{"u1", true}, {"u2", false}});
    audio->ClearCacheAudioFiles(nullptr);
    audio->ClearCacheAudioFiles(&kept);
    audio->SetVolume("u", 0.5f);
    audio->SetLoop("u", true);
    audio->Play("u");
    audio->Pause("u");
    audio->Stop("u");
    audio->Seek("u", 1.25f);
    audio->Destroy("u");
    audio->PlayBgm("u");
    audio->StopBgm();
    // The JSON is compared as text, so member order matters. The numbers 0.5 and 1.25 are exact in
    // binary and print without stray digits. A missing ignore list becomes an empty array, and
    // STOP_BGM carries an empty text, not an empty object.
    const std::vector<FakeScriptBridge::Call> want{
        {"PREPARE_AUDIO_INSTANCE", R"({"options":[{"url":"u1","isLong":true},{"url":"u2","isLong":false}]})"},
        {"CLEAR_CACHE_AUDIO", R"({"ignores":[]})"},
        {"CLEAR_CACHE_AUDIO", R"({"ignores":["k1"]})"},
        {"SET_VOLUME", R"({"url":"u","volume":0.5})"},
        {"SET_LOOP", R"({"url":"u","loop":true})"},
        {"PLAY", R"({"url":"u"})"},
        {"PAUSE", R"({"url":"u"})"},
        {"STOP", R"({"url":"u"})"},
        {"SEEK", R"({"url":"u","position":1.25})"},
        {"DESTROY", R"({"url":"u"})"},
        {"PLAY_BGM", R"({"url":"u"})"},
        {"STOP_BGM", ""},
    };
    // Stops the test when the counts differ, because the loop below would otherwise index past the
    // end of the shorter list.
    ASSERT_EQ(bridge->calls.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].method);
        EXPECT_EQ(bridge->calls[i], want[i]);
    }
    // Queries are answered by the host at once.
    EXPECT_FLOAT_EQ(audio->GetVolume("u"), 0.75f);
    EXPECT_FLOAT_EQ(audio->GetCurrentTime("u"), 12.5f);
    EXPECT_FLOAT_EQ(audio->GetClipLength("u"), 90.0f);
    std::int64_t size = -1;
    // This back end calls back inside the call, so the size can be checked without running a
    // frame; the Vivo one makes the caller wait.
    audio->GetCacheSizeAsync([&](std::int64_t s) { size = s; });
    EXPECT_EQ(size, 4096);
}

TEST_F(HostAudioTest, PreDownloadAnswersReachOnlyTheirOwnCaller) {
    PellonH5Audio* audio = Facade(AppChannel::OppoMini);
    bridge->calls.clear();
    std::vector<std::string> seen;
    audio->PreDownloadAudioFiles({"a.mp3", "b.mp3"}, [&] { seen.push_back("first ok"); },
                                 [&](const std::string& e) { seen.push_back("first failed: " + e); });
    audio->PreDownloadAudioFiles({"c.mp3"}, [&] { seen.push_back("second ok"); },
                                 [&](const std::string& e) { seen.push_back("second failed: " + e); });
    ASSERT_EQ(bridge->calls.size(), 2u);
    const Json first = Json::parse(bridge->calls[0].json);
    const Json second = Json::parse(bridge->calls[1].json);
    EXPECT_EQ(bridge->calls[0].method, "PRE_DOWNLOAD_AUDIO_FILES");
    EXPECT_EQ(first.at("urls"), Json::parse(R"(["a.mp3","b.mp3"])"));
    // The first id is read and not assumed; only the step of one between two requests is checked.
    const std::int64_t n = first.at("call_back_id");
    EXPECT_EQ(second.at("call_back_id"), n + 1);
    // rfind with position 0 finds the text only at the very start. The parsed comparison above
    // cannot see member order, so the raw text is checked here.
    EXPECT_EQ(bridge->calls[0].json.rfind(R"({"urls":)", 0), 0u);  // urls first, then the id

    // The second request is answered first, so matching answers to requests by arrival order would
    // call the wrong callback.
    Answer("OnPreDownloadAudioFilesCallBack", R"({"call_back_id":)" + std::to_string(n + 1) + R"(,"success":true})");
    EXPECT_EQ(seen, (std::vector<std::string>{"second ok"}));
    // A failure, its id given as text and the host's own error text ignored; then the same id again.
    Answer("OnPreDownloadAudioFilesCallBack", R"({"call_back_id":")" + std::to_string(n) + R"(","success":false,"error":"x"})");
    // The first answer used up this id, so a repeat finds no callback and adds nothing; the text
    // after it, which is not JSON, is dropped without an exception.
    Answer("OnPreDownloadAudioFilesCallBack", R"({"call_back_id":)" + std::to_string(n) + R"(,"success":false})");
    Answer("OnPreDownloadAudioFilesCallBack", "not json");
    EXPECT_EQ(seen, (std::vector<std::string>{"second ok", "first failed: js 端发生错误，请留意console 信息"}));
}

TEST_F(HostAudioTest, VivoAsksTheHostForTheCacheSizeAndWaitsForItsAnswer) {
    PellonH5Audio* audio = Facade(AppChannel::Vivo_Oxd);
    bridge->calls.clear();
    std::vector<std::int64_t> sizes;
    audio->GetCacheSizeAsync([&](std::int64_t s) { sizes.push_back(s); });
    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0].method, "GET_CACHE_SIZE");
    const std::int64_t id = Json::parse(bridge->calls[0].json).at("call_back_id");
    EXPECT_TRUE(sizes.empty());
    // The size comes as text and is larger than 32 bits can hold, so it has to be parsed from the
    // string as a 64-bit number.
    Answer("OnGetCacheSizeCallBack", R"({"call_back_id":)" + std::to_string(id) + R"(,"size":"123456789012"})");
    // The same id again with another size: its callback is gone, so the list keeps its single
    // entry.
    Answer("OnGetCacheSizeCallBack", R"({"call_back_id":)" + std::to_string(id) + R"(,"size":1})");
    EXPECT_EQ(sizes, (std::vector<std::int64_t>{123456789012}));
}

TEST_F(HostAudioTest, WithoutAHostAudioLayerEveryEntryPointNamesItsFunction) {
    // The Test channel uses the engine-side back end, so the facade exists without needing the
    // host. Its script functions are then called directly with the bridge removed.
    PellonH5Audio* audio = Facade(AppChannel::Test);
    H5AudioScriptBridge::Install(nullptr);
    // Each message ends in the name of the host function that was looked for, so the five cases
    // cannot be confused with one another.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"找不到：PellonH5Audio_GetVolume", [&] { audio->JS_GetVolume("u"); }},
        {"找不到：PellonH5Audio_GetCurrentTime", [&] { audio->JS_GetCurrentTime("u"); }},
        {"找不到：PellonH5Audio_GetClipLength", [&] { audio->JS_GetClipLength("u"); }},
        {"找不到：PellonH5Audio_GetCacheSize", [&] { audio->JS_GetCacheSize(); }},
        {"找不到：PellonH5Audio_CallMethod", [&] { audio->JS_CallMethod("PLAY", "{}"); }},
    };
    for (const auto& [text, call] : cases) {
        SCOPED_TRACE(text);
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
}

}  // namespace
