#pragma once
// The feature and debug switches, authored in "ScriptObjectAssets/Features.asset"; the start-up quits
// when that asset is missing. Most switches are kept only because the authored asset carries them:
// the player data, the settings, the log and the engine log hook read the few noted below.
#include <cstdint>
#include <string>

#include "engine/assets/DataAsset.h"

namespace Varnel {

class FeatureOnOffAssetBase : public engine::DataAsset {
public:
    bool inAppBillingEnabled = false;
    bool showAdsEnabled = false;  // the global tuning's forced-ads test
    bool networking = false;
    bool showTutorial = false;  // the player data's start-up check
    bool analytics = false;
    bool analyticsLiveMode = false;
    bool facebookPlugin = false;
    bool attributionTracking = false;
    bool localNotifications = false;
    bool tryGoogleLoginOnce = false;
    bool NativeTouchE7 = true;
    bool show_debug = false;
    bool show_debugdetailed = false;
    std::int32_t detailedDebugLevels = 0;  // Log::DetailedDebugLevels bits
    bool show_error = false;
    bool debug_window = false;
    bool reporter = false;
    bool analyticsDebug = false;
    bool sendBuiltInErrorsToLudraCloudDiagnostics = true;   // the engine log hook
    bool sendCustomErrorsToLudraCloudDiagnostics = false;   // the log's own error reports
    bool Immortal = false;
    bool lanNetworking = false;  // the player data's user id and first upgrade
    bool disable_ipv6 = false;
    bool disable_ipv4 = false;
    bool debugMessageTimestamp = false;    // time prefix of log lines
    bool debugMessageFrameNumber = false;  // frame prefix of log lines
    bool unitTests = false;
    bool perfTests = false;
    bool officeServerTest = false;  // the player data's user id and first upgrade
    bool offlineBuild = false;
    bool Automation = false;
    bool AutomationKillPlayerOnHit = true;
    bool AutomationQuitIfSaveExists = false;
    std::string force_language;
    std::int32_t CurrentTimeAddHours = 0;  // the settings' clock offset
    std::int32_t RandomlyInstantiatePooledItemPercentage = 0;
    float SplashScreenExtraTime = 0;  // seconds; start-up waits it when above 0.1

    // "ScriptObjectAssets/Features"; the start-up adds ".asset".
    static constexpr const char* kAssetPath = "ScriptObjectAssets/Features";
};

// Registers the data asset "FeatureOnOffAssetBase" with every switch above. Idempotent.
void RegisterFeatureOnOffAssetBase();

}  // namespace Varnel
