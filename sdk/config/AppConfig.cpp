/*
 * Answers the build's channel, from an override or the asset, and the three token and key
 * accessors, which share the Secret helper.
 */
#include "sdk/config/AppConfig.h"

#include <set>

#include "engine/core/Log.h"
#include "sdk/config/SdkSettings.h"

namespace Pellon {
namespace {

// The asset's value is only tested for being present. The setting is returned in either case, and
// the message names the field without its value.
std::string Secret(const char* field, const std::string& inAsset, const char* setting) {
    if (!inAsset.empty()) {
        static std::set<std::string> reported;
        // insert reports true only for a new name, so each field is logged once per process
        // however often it is read.
        if (reported.insert(field).second)
            engine::Log::Error(std::string("[AppConfig] ") + field +
                               " is set in the build configuration asset; that value is ignored. Give it as the setting " +
                               setting + " (environment or " + SdkSettings::kFileName + ")");
    }
    return SdkSettings::Get(setting);
}

std::optional<AppChannel>& ChannelOverride() {
    static std::optional<AppChannel> channel;
    return channel;
}

}  // namespace

AppChannel AppConfig::CHANNEL() {
    // With no override set, the asset is asked again on each call.
    if (const auto& forced = ChannelOverride()) return *forced;
    return AppConfigAsset::Instance()->CHANNEL;
}

// Passing nullopt removes the override.
void AppConfig::SetChannelOverride(std::optional<AppChannel> channel) { ChannelOverride() = channel; }

std::string AppConfig::KUAISHOU_GE_ACCESS_TOKEN() {
    return Secret("KUAISHOU_GE_ACCESS_TOKEN", AppConfigAsset::Instance()->legacyKuaishouGeAccessToken_,
                  SdkSettings::kKuaishouGeAccessToken);
}

std::string AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN() {
    return Secret("BYTE_DANCE_GE_ACCESS_TOKEN", AppConfigAsset::Instance()->legacyByteDanceGeAccessToken_,
                  SdkSettings::kByteDanceGeAccessToken);
}

std::string AppConfig::BYTE_DANCE_GE_AES_KEY() {
    return Secret("BYTE_DANCE_GE_AES_KEY", AppConfigAsset::Instance()->legacyByteDanceGeAesKey_,
                  SdkSettings::kByteDanceGeAesKey);
}

}  // namespace Pellon
