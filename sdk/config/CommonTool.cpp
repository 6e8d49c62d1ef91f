/*
 * Decides from the asset's channel whether the build is an overseas one, and logs the answer on
 * each call.
 */
#include "sdk/config/CommonTool.h"

#include "sdk/config/AppConfig.h"
#include "sdk/core/PellonSdk.h"

namespace Pellon {

bool CommonTool::IsSeaApp() {
    bool sea = false;
    switch (AppConfigAsset::Instance()->CHANNEL) {
        case AppChannel::Google:
        case AppChannel::IOSOverseas:
        case AppChannel::SarvoGoogle:
        case AppChannel::IOS_Velkor_Sea: sea = true; break;
        case AppChannel::Qol:
        // The channel number alone does not settle these two; they count as overseas only when the
        // facade reports HuaWei_Sea.
        case AppChannel::Android_Light: sea = PellonSdk::Instance()->GetChannelName() == ChannelName::HuaWei_Sea; break;
        default: break;
    }
    PellonSdk::Log(std::string("[CommonTool] IsSeaApp flag = ") + (sea ? "True" : "False"));
    return sea;
}

}  // namespace Pellon
