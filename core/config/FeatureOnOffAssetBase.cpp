/*
 * Ties the switch names used in the authored asset to the members that hold their values. Each
 * entry pairs a text name with a pointer to member, and one chained call hands them all to the
 * engine's data asset registry. Nothing is read or decided here; the values come with the asset,
 * and other code reads them from the object.
 */
#include "core/config/FeatureOnOffAssetBase.h"

#include "engine/assets/DataAssetRegistry.h"

namespace Varnel {

// A new switch needs a member in the header and an entry here. Without the entry the registry does
// not know the member, and it keeps its in-class default, such as true for NativeTouchE7 or 0 for
// CurrentTimeAddHours.
void RegisterFeatureOnOffAssetBase() {
    using F = FeatureOnOffAssetBase;
    // The strings are the asset's side of the link and the pointers the code's side. Renaming a
    // member leaves authored data valid as long as its string stays the same.
    engine::RegisterDataAsset<F>("FeatureOnOffAssetBase")
        .Field("inAppBillingEnabled", &F::inAppBillingEnabled)
        .Field("showAdsEnabled", &F::showAdsEnabled)
        .Field("networking", &F::networking)
        .Field("showTutorial", &F::showTutorial)
        .Field("analytics", &F::analytics)
        .Field("analyticsLiveMode", &F::analyticsLiveMode)
        .Field("facebookPlugin", &F::facebookPlugin)
        .Field("attributionTracking", &F::attributionTracking)
        .Field("localNotifications", &F::localNotifications)
        .Field("tryGoogleLoginOnce", &F::tryGoogleLoginOnce)
        .Field("NativeTouchE7", &F::NativeTouchE7)
        .Field("show_debug", &F::show_debug)
        .Field("show_debugdetailed", &F::show_debugdetailed)
        .Field("detailedDebugLevels", &F::detailedDebugLevels)
        .Field("show_error", &F::show_error)
        .Field("debug_window", &F::debug_window)
        .Field("reporter", &F::reporter)
        .Field("analyticsDebug", &F::analyticsDebug)
        .Field("sendBuiltInErrorsToLudraCloudDiagnostics", &F::sendBuiltInErrorsToLudraCloudDiagnostics)
        .Field("sendCustomErrorsToLudraCloudDiagnostics", &F::sendCustomErrorsToLudraCloudDiagnostics)
        .Field("Immortal", &F::Immortal)
        .Field("lanNetworking", &F::lanNetworking)
        .Field("disable_ipv6", &F::disable_ipv6)
        .Field("disable_ipv4", &F::disable_ipv4)
        .Field("debugMessageTimestamp", &F::debugMessageTimestamp)
        .Field("debugMessageFrameNumber", &F::debugMessageFrameNumber)
        .Field("unitTests", &F::unitTests)
        .Field("perfTests", &F::perfTests)
        .Field("officeServerTest", &F::officeServerTest)
        .Field("offlineBuild", &F::offlineBuild)
        .Field("Automation", &F::Automation)
        .Field("AutomationKillPlayerOnHit", &F::AutomationKillPlayerOnHit)
        .Field("AutomationQuitIfSaveExists", &F::AutomationQuitIfSaveExists)
        .Field("force_language", &F::force_language)
        .Field("CurrentTimeAddHours", &F::CurrentTimeAddHours)
        .Field("RandomlyInstantiatePooledItemPercentage", &F::RandomlyInstantiatePooledItemPercentage)
        .Field("SplashScreenExtraTime", &F::SplashScreenExtraTime);
}

}  // namespace Varnel
