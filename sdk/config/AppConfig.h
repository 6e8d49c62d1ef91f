#pragma once
// Read-only front of the build configuration: one accessor per field, each reading the asset anew.
// The three access tokens and keys come from settings instead (SdkSettings.h); never log them.
#include <optional>
#include <string>

#include "sdk/config/AppConfigAsset.h"

namespace Pellon {

class AppConfig {
public:
    // The build's channel; an override (the fake host's runs) takes the asset's place.
    static AppChannel CHANNEL();
    static void SetChannelOverride(std::optional<AppChannel> channel);
    static std::string BYTE_DANCE_VIDEO_AD_ID() { return AppConfigAsset::Instance()->BYTE_DANCE_VIDEO_AD_ID; }
    static std::string BYTE_DANCE_INTERS_AD_ID() { return AppConfigAsset::Instance()->BYTE_DANCE_INTERS_AD_ID; }
    static std::string VERSION() { return AppConfigAsset::Instance()->VERSION; }
    static BuildType BUILD_TYPE() { return AppConfigAsset::Instance()->BUILD_TYPE; }
    static std::string BUILD_DATE_TIME() { return AppConfigAsset::Instance()->BUILD_DATE_TIME; }
    static int BYTE_DANCE_ANDROID_CHANNEL_ID() { return AppConfigAsset::Instance()->BYTE_DANCE_ANDROID_CHANNEL_ID; }
    static int DOUYIN_PELSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->DOUYIN_PELSDK_CHANNEL_ID; }
    static int KUAISHOU_PELSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->KUAISHOU_PELSDK_CHANNEL_ID; }
    static std::string KUAISHOU_APP_ID() { return AppConfigAsset::Instance()->KUAISHOU_APP_ID; }
    static bool KUAISHOU_GE_IS_ON() { return AppConfigAsset::Instance()->KUAISHOU_GE_IS_ON; }
    static std::string KUAISHOU_GE_ACCESS_TOKEN();
    static int KUAISHOU_GE_VERSION() { return AppConfigAsset::Instance()->KUAISHOU_GE_VERSION; }
    static bool BYTE_DANCE_GE_IS_ON() { return AppConfigAsset::Instance()->BYTE_DANCE_GE_IS_ON; }
    static std::string BYTE_DANCE_GE_ACCESS_TOKEN();
    static std::string BYTE_DANCE_GE_AES_KEY();
    static int BYTE_DANCE_GE_VERSION() { return AppConfigAsset::Instance()->BYTE_DANCE_GE_VERSION; }
    static int HUAWEI_PELSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->HUAWEI_PELSDK_CHANNEL_ID; }
    static std::string HUAWEI_APP_ID() { return AppConfigAsset::Instance()->HUAWEI_APP_ID; }
    static int OPPO_PELSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->OPPO_PELSDK_CHANNEL_ID; }
};

}  // namespace Pellon
