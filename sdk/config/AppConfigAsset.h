#pragma once
// The build configuration: one data asset per build, the built-in resource
// "PellonLudraTool_AppConfig" (content key "PellonLudraTool_AppConfig.asset"). Field values here
// are what a freshly made asset holds.
//
// Access tokens and keys are not kept in the asset: they come from settings (SdkSettings.h). The
// asset still declares their fields so that an old asset loads, but any value found there is
// ignored, with an error naming the field (never the value).
#include <memory>
#include <string>

#include "engine/assets/DataAsset.h"
#include "sdk/config/AppChannel.h"

namespace Pellon {

class AppConfigAsset : public engine::DataAsset {
public:
    static constexpr const char* kBuiltinName = "PellonLudraTool_AppConfig";
    static constexpr const char* kContentKey = "PellonLudraTool_AppConfig.asset";

    // Asked of the built-in resources on every access, so only the asset store's cache holds it.
    // A build without the asset gets a fresh one, with an error logged.
    static std::shared_ptr<AppConfigAsset> Instance();
    // Why the last access found no asset (the content file and the reason); empty once it loaded.
    static const std::string& LoadError();
    static void Register();

    AppChannel CHANNEL = AppChannel::Qol;
    std::string BYTE_DANCE_VIDEO_AD_ID;
    std::string BYTE_DANCE_INTERS_AD_ID;
    std::string VERSION = "1.0.0";
    BuildType BUILD_TYPE = BuildType::Release;
    std::string BUILD_DATE_TIME = "230830";
    int BYTE_DANCE_ANDROID_CHANNEL_ID = -1;
    int DOUYIN_PELSDK_CHANNEL_ID = -1;
    int KUAISHOU_PELSDK_CHANNEL_ID = -1;
    std::string KUAISHOU_APP_ID;
    bool KUAISHOU_GE_IS_ON = true;
    int KUAISHOU_GE_VERSION = 1;
    bool BYTE_DANCE_GE_IS_ON = true;
    int BYTE_DANCE_GE_VERSION = 0;
    int HUAWEI_PELSDK_CHANNEL_ID = -1;
    std::string HUAWEI_APP_ID;
    int OPPO_PELSDK_CHANNEL_ID = -1;

private:
    friend class AppConfig;
    // Read only to report that they should be settings.
    std::string legacyKuaishouGeAccessToken_;
    std::string legacyByteDanceGeAccessToken_;
    std::string legacyByteDanceGeAesKey_;
};

}  // namespace Pellon
