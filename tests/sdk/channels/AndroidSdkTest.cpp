// The switchable host-call wrapper: off, it calls nothing and answers defaults; on, it reaches the
// activity and lets host failures through.
#include <gtest/gtest.h>

#include "engine/platform/FakeHost.h"
#include "sdk/channels/AndroidSdk.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using Pellon::AndroidSdk;

class AndroidSdkTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        host = engine::FakeHost::FromText("return isEURegion true\nreturn getNetworkType WIFI\nfail pay", "test scenario");
        engine::HostBridge::Install(host);
    }
    void TearDown() override {
        engine::HostBridge::Install(nullptr);
        SdkTest::TearDown();
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const engine::HostCall& call : host->calls()) {
            std::string line = call.target + (call.isStatic ? "::" : ".") + call.method;
            // A space goes before the first argument and a bar before each later one; a call
            // without arguments ends at the method name.
            for (std::size_t i = 0; i < call.args.size(); ++i) line += (i ? "|" : " ") + call.args[i];
            out.push_back(line);
        }
        return out;
    }
    std::shared_ptr<engine::FakeHost> host;
};

TEST_F(AndroidSdkTest, SwitchedOffItCallsNothingAndAnswersDefaults) {
    // A wrapper made with no argument must behave like one that is explicitly switched off.
    for (AndroidSdk sdk : {AndroidSdk(), AndroidSdk(false)}) {
        sdk.Call("login");
        sdk.Call("phoneVibrate", std::string("light"), 2, true);
        sdk.CallStatic("skipSub", std::string("x"));
        // The script makes pay fail, so getting past this line without an exception already shows
        // that the host was not reached.
        sdk.Call("pay", std::string("{}"));
        EXPECT_FALSE(sdk.CallReturn<bool>("isEURegion"));
        EXPECT_EQ(sdk.CallReturn<std::optional<std::string>>("getNetworkType"), std::nullopt);
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AndroidSdkTest, SwitchedOnItReachesTheActivityAndLetsFailuresThrough) {
    AndroidSdk sdk(true);
    sdk.Call("login");
    sdk.Call("phoneVibrate", std::string("light"), 2, true);
    sdk.CallStatic("skipSub", std::string("x"), 1.5f);
    EXPECT_TRUE(sdk.CallReturn<bool>("isEURegion"));
    EXPECT_EQ(sdk.CallReturn<std::optional<std::string>>("getNetworkType", std::string("now")), "WIFI");
    // The script has no line for this method; the missing answer becomes an empty optional and not
    // an error.
    EXPECT_EQ(sdk.CallReturn<std::optional<std::string>>("getDeviceInfo"), std::nullopt);
    EXPECT_THROW(sdk.Call("pay", std::string("{}")), engine::HostCallError);
    // The failed pay is listed too, since the host recorded it before the error came back.
    const std::vector<std::string> expected{"activity.login", "activity.phoneVibrate light|2|True",
                                            "activity::skipSub x|1.5", "activity.isEURegion",
                                            "activity.getNetworkType now", "activity.getDeviceInfo", "activity.pay {}"};
    EXPECT_EQ(Calls(), expected);

    engine::HostBridge::Install(nullptr);
    // With no host installed, a switched-on wrapper already throws when it is made, while a
    // switched-off one does not need a host.
    EXPECT_THROW(AndroidSdk(true), engine::HostCallError);
    EXPECT_NO_THROW(AndroidSdk(false));
}

}  // namespace
