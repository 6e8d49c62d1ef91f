/*
 * Builds the platform's base addresses from server settings, which are read anew on each call.
 */
#include "sdk/config/DorvSetting.h"

#include "sdk/config/SdkSettings.h"

namespace Pellon {

DorvAddress DorvSetting::DevelopmentAddress() {
    const std::string server = SdkSettings::Get(kDevelopmentServer);
    return {server + "/dorv", server + "/dorv/dorv_user", SdkSettings::Get(kToolsApiServer)};
}

DorvAddress DorvSetting::ReleaseAddress() {
    // Here the paths hang directly on the server, without the "/dorv" prefix that the development
    // addresses have.
    const std::string server = SdkSettings::Get(SdkSettings::kPlatformApiServer);
    return {server, server + "/dorv_user", SdkSettings::Get(kToolsApiServer)};
}

}  // namespace Pellon
