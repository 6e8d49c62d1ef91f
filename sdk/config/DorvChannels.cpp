/*
 * Maps the build's channel to its publisher-platform id, read from a data asset. The first
 * successful GetChannelID registers the type and the built-in name, loads the asset and keeps it
 * in a file-wide pointer that later calls reuse. That pointer has no lock around it.
 */
#include "sdk/config/DorvChannels.h"

#include <mutex>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetRegistry.h"
#include "sdk/config/AppConfig.h"

namespace Pellon {
namespace {
// Null until a load succeeds, and again after ResetForTests.
std::shared_ptr<DorvChannels> loaded;
}  // namespace

void DorvChannels::Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::RegisterDataAsset<DorvChannels>("DorvChannels")
            .Field("ByteDanceChannelID", &DorvChannels::ByteDanceChannelID)
            .Field("DouyinPelSDKChannelID", &DorvChannels::DouyinPelSDKChannelID)
            .Field("WechatChannelID", &DorvChannels::WechatChannelID)
            .Field("WechatPelSDKChannelID", &DorvChannels::WechatPelSDKChannelID)
            .Field("WechatOXDChannelID", &DorvChannels::WechatOXDChannelID)
            .Field("OppoChannelID", &DorvChannels::OppoChannelID)
            .Field("OppoOXDChannelID", &DorvChannels::OppoOXDChannelID)
            .Field("OppoPelSDKChannelID", &DorvChannels::OppoPelSDKChannelID)
            .Field("VivoChannelID", &DorvChannels::VivoChannelID)
            .Field("VivoOXDChannelID", &DorvChannels::VivoOXDChannelID)
            .Field("VivoPelSDKChannelID", &DorvChannels::VivoPelSDKChannelID);
    });
}

int DorvChannels::GetChannelID() {
    // Only success is kept. After a failed load the pointer is still null, so the next call goes
    // through all the steps again.
    if (!loaded) {
        Register();
        // The store finds the asset by its built-in name, so the name must be known before
        // LoadBuiltin.
        engine::AssetStore::RegisterBuiltin(kBuiltinName, kContentKey);
        loaded = engine::AssetStore::LoadBuiltin<DorvChannels>(kBuiltinName);
        if (!loaded) return -1;
    }
    // The channel is read on each call and honours AppConfig's override, so changing the override
    // changes the result without reloading the asset. With WeChat_Oxd, for example, the
    // WechatOXDChannelID field is returned.
    switch (AppConfig::CHANNEL()) {
        case AppChannel::ByteDanceMiniGame:
        case AppChannel::ByteDanceMiniGameIOS: return loaded->ByteDanceChannelID;
        case AppChannel::Douyin_PelSDK_Android:
        case AppChannel::Douyin_PelSDK_IOS: return loaded->DouyinPelSDKChannelID;
        case AppChannel::WeChat: return loaded->WechatChannelID;
        case AppChannel::WeChat_PelSDK: return loaded->WechatPelSDKChannelID;
        case AppChannel::WeChat_Oxd: return loaded->WechatOXDChannelID;
        case AppChannel::OppoMini: return loaded->OppoChannelID;
        case AppChannel::Oppo_Oxd: return loaded->OppoOXDChannelID;
        case AppChannel::Oppo_PelSDK: return loaded->OppoPelSDKChannelID;
        case AppChannel::VivoMini: return loaded->VivoChannelID;
        case AppChannel::Vivo_Oxd: return loaded->VivoOXDChannelID;
        case AppChannel::Vivo_PelSDK: return loaded->VivoPelSDKChannelID;
        // Channels without a field here, such as Google or Huawei_PelSDK, give the same -1 as a
        // field the asset leaves at its default.
        default: return -1;
    }
}

// Drops the cached asset so that the next GetChannelID asks the store again; the type registration
// stays.
void DorvChannels::ResetForTests() { loaded.reset(); }

}  // namespace Pellon
