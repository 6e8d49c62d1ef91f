/*
 * Registers the build configuration's fields with the engine and fetches the asset from the store
 * on each access. Instance does the registration itself, so callers need no set-up order; when
 * loading fails it records the reason, logs it and hands out a default-valued object instead. The
 * recorded reason is shared by Instance and LoadError without a lock.
 */
#include "sdk/config/AppConfigAsset.h"

#include <mutex>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/Log.h"

namespace Pellon {
namespace {
// The last state reported, so a missing asset is logged once and not on every access.
std::string lastLoadError;
}  // namespace

void AppConfigAsset::Register() {
    // Instance calls this on every access, so the flag keeps the type from being registered again.
    static std::once_flag once;
    std::call_once(once, [] {
        // The strings are the names the fields have in the asset, and they need not match the
        // members: the three token and key names lead to the private legacy members, through which
        // AppConfig notices old values.
        engine::RegisterDataAsset<AppConfigAsset>("AppConfigAsset")
            .Field("CHANNEL", &AppConfigAsset::CHANNEL)
            .Field("BYTE_DANCE_VIDEO_AD_ID", &AppConfigAsset::BYTE_DANCE_VIDEO_AD_ID)
            .Field("BYTE_DANCE_INTERS_AD_ID", &AppConfigAsset::BYTE_DANCE_INTERS_AD_ID)
            .Field("VERSION", &AppConfigAsset::VERSION)
            .Field("BUILD_TYPE", &AppConfigAsset::BUILD_TYPE)
            .Field("BUILD_DATE_TIME", &AppConfigAsset::BUILD_DATE_TIME)
            .Field("BYTE_DANCE_ANDROID_CHANNEL_ID", &AppConfigAsset::BYTE_DANCE_ANDROID_CHANNEL_ID)
            .Field("DOUYIN_PELSDK_CHANNEL_ID", &AppConfigAsset::DOUYIN_PELSDK_CHANNEL_ID)
            .Field("KUAISHOU_PELSDK_CHANNEL_ID", &AppConfigAsset::KUAISHOU_PELSDK_CHANNEL_ID)
            .Field("KUAISHOU_APP_ID", &AppConfigAsset::KUAISHOU_APP_ID)
            .Field("KUAISHOU_GE_IS_ON", &AppConfigAsset::KUAISHOU_GE_IS_ON)
            .Field("KUAISHOU_GE_ACCESS_TOKEN", &AppConfigAsset::legacyKuaishouGeAccessToken_)
            .Field("KUAISHOU_GE_VERSION", &AppConfigAsset::KUAISHOU_GE_VERSION)
            .Field("BYTE_DANCE_GE_IS_ON", &AppConfigAsset::BYTE_DANCE_GE_IS_ON)
            .Field("BYTE_DANCE_GE_ACCESS_TOKEN", &AppConfigAsset::legacyByteDanceGeAccessToken_)
            .Field("BYTE_DANCE_GE_AES_KEY", &AppConfigAsset::legacyByteDanceGeAesKey_)
            .Field("BYTE_DANCE_GE_VERSION", &AppConfigAsset::BYTE_DANCE_GE_VERSION)
            .Field("HUAWEI_PELSDK_CHANNEL_ID", &AppConfigAsset::HUAWEI_PELSDK_CHANNEL_ID)
            .Field("HUAWEI_APP_ID", &AppConfigAsset::HUAWEI_APP_ID)
            .Field("OPPO_PELSDK_CHANNEL_ID", &AppConfigAsset::OPPO_PELSDK_CHANNEL_ID);
    });
}

// Refers to the live string, so a later call of Instance can change what the caller sees; copy it
// to keep it.
const std::string& AppConfigAsset::LoadError() { return lastLoadError; }

std::shared_ptr<AppConfigAsset> AppConfigAsset::Instance() {
    Register();
    // The store forgets its built-in names when it is reset, so the name is given on every access.
    engine::AssetStore::RegisterBuiltin(kBuiltinName, kContentKey);
    std::string error;
    if (auto asset = engine::AssetStore::LoadBuiltin<AppConfigAsset>(kBuiltinName, &error)) {
        // Clearing on success means that the same failure is logged again if it returns after a
        // good load.
        lastLoadError.clear();
        return asset;
    }
    // Only a changed reason is logged: three accesses failing with the same text give one line,
    // and a different text gives another.
    if (error != lastLoadError) {
        engine::Log::Error("[AppConfig] the build configuration \"" + std::string(kBuiltinName) +
                           "\" could not be loaded (" + error + "); a fresh configuration is used");
        lastLoadError = error;
    }
    // One object serves all failed accesses, so changes made to it stay visible to later ones. It
    // is not put in the store, and a later successful load takes its place.
    static const std::shared_ptr<AppConfigAsset> fresh = std::make_shared<AppConfigAsset>();
    return fresh;
}

}  // namespace Pellon
