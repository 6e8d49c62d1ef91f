/*
 * Turns channel and build type values into their names, falling back to decimal digits for numbers
 * outside the enums.
 */
#include "sdk/config/AppChannel.h"

namespace Pellon {

std::string AppChannelName(AppChannel channel) {
    // Position is meaning here: entry n - 1 names channel n, so the order must follow the enum.
    // SarvoGoogle, 11, reads kNames[10].
    static const char* const kNames[] = {
        "Qol", "Google", "IOSInland", "IOSOverseas", "ByteDanceMiniGame", "Test", "WeChat",
        "ByteDanceMiniGameIOS", "OppoMini", "VivoMini", "SarvoGoogle", "WeChat_Oxd", "Vivo_Oxd", "Oppo_Oxd",
        "WeChat_PelSDK", "Vivo_PelSDK", "Oppo_PelSDK", "Douyin_PelSDK_Android", "Douyin_PelSDK_IOS",
        "IOS_Velkor_China", "IOS_Velkor_Sea", "Android_Light", "Kuaishou_PelSDK_Android", "Huawei_PelSDK",
    };
    const int n = static_cast<int>(channel);
    // The upper bound must grow with the table; 0 and 25 come out as "0" and "25".
    if (n >= 1 && n <= 24) return kNames[n - 1];
    return std::to_string(n);
}

std::string BuildTypeName(BuildType type) {
    switch (type) {
        case BuildType::Base: return "Base";
        case BuildType::Alpha: return "Alpha";
        case BuildType::Beta: return "Beta";
        case BuildType::RC: return "RC";
        case BuildType::Release: return "Release";
    }
    // Reached by values cast from other numbers, such as 7, which gives "7".
    return std::to_string(static_cast<int>(type));
}

}  // namespace Pellon
