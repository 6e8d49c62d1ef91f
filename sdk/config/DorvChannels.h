#pragma once
// Publisher-platform channel ids of the mini-game channels: the built-in data asset
// "PellonLudraTool/DorvChannels" (content key "PellonLudraTool/DorvChannels.asset").
#include <memory>

#include "engine/assets/DataAsset.h"

namespace Pellon {

class DorvChannels : public engine::DataAsset {
public:
    static constexpr const char* kBuiltinName = "PellonLudraTool/DorvChannels";
    static constexpr const char* kContentKey = "PellonLudraTool/DorvChannels.asset";

    // The id of the build's channel; -1 when it has none or the asset cannot be loaded (then loading
    // is tried again next time).
    static int GetChannelID();
    static void Register();
    static void ResetForTests();

    int ByteDanceChannelID = -1;
    int DouyinPelSDKChannelID = -1;
    int WechatChannelID = -1;
    int WechatPelSDKChannelID = -1;
    int WechatOXDChannelID = -1;
    int OppoChannelID = -1;
    int OppoOXDChannelID = -1;
    int OppoPelSDKChannelID = -1;
    int VivoChannelID = -1;
    int VivoOXDChannelID = -1;
    int VivoPelSDKChannelID = -1;
};

}  // namespace Pellon
