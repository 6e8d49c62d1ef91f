// The WeChat touch-input replacement goes on the adapter's object on WeChat builds only.
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "sdk/config/AppChannel.h"
#include "sdk/input/WXTouchInputAdapter.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using Pellon::AppChannel;
using Pellon::WXTouchInputAdapter;

// Stands in for the platform adapter's component.
class FakeTouchOverride : public engine::Component {};

class WXTouchInputAdapterTest : public sdktest::SdkTest {
protected:
    // Whether the adapter's object got the override.
    static bool AddOn(AppChannel channel) {
        SetChannel(channel);
        // A fresh object for each call, so an override added for an earlier channel cannot make a
        // later check pass.
        engine::SceneObject* object = engine::SceneObject::Create("touch");
        // No frame runs between this line and the check, so the adapter has to do its work while
        // it is being added.
        object->AddComponent<WXTouchInputAdapter>();
        return object->GetComponent<FakeTouchOverride>() != nullptr;
    }
};

TEST_F(WXTouchInputAdapterTest, OnlyWeChatBuildsAddTheOverrideAndSayWhetherTheyFoundIt) {
    {
        // This block has to come before the registration below: the test never takes the type
        // back, so the missing case could not be reached afterwards.
        sdktest::LogRecorder log;
        EXPECT_FALSE(AddOn(AppChannel::WeChat));
        EXPECT_TRUE(log.Contains(WXTouchInputAdapter::kMissing)) << "the platform adapter is not there yet";
    }
    engine::RegisterComponent<FakeTouchOverride>(WXTouchInputAdapter::kOverrideType);
    for (AppChannel channel : {AppChannel::WeChat, AppChannel::WeChat_Oxd, AppChannel::WeChat_PelSDK}) {
        SCOPED_TRACE(static_cast<int>(channel));
        sdktest::LogRecorder log;
        EXPECT_TRUE(AddOn(channel));
        EXPECT_TRUE(log.Contains(WXTouchInputAdapter::kAdded));
    }
    // The type is registered by now, so if no override appears here the channel is the reason.
    for (AppChannel channel : {AppChannel::SarvoGoogle, AppChannel::Test}) {
        SCOPED_TRACE(static_cast<int>(channel));
        sdktest::LogRecorder log;
        EXPECT_FALSE(AddOn(channel));
        // Searches for a bare name instead of one of the two message constants, so any log line
        // that mentions it fails the test.
        EXPECT_FALSE(log.Contains("WXTouchInputOverride")) << log.All();
    }
}

}  // namespace
