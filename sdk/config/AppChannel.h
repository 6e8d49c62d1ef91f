#pragma once
// The publishing channel a build is made for, stored as its number in the build configuration.
#include <string>

namespace Pellon {

enum class AppChannel {
    Qol = 1,
    Google = 2,
    IOSInland = 3,
    IOSOverseas = 4,
    ByteDanceMiniGame = 5,
    Test = 6,
    WeChat = 7,
    ByteDanceMiniGameIOS = 8,
    OppoMini = 9,
    VivoMini = 10,
    SarvoGoogle = 11,
    WeChat_Oxd = 12,
    Vivo_Oxd = 13,
    Oppo_Oxd = 14,
    WeChat_PelSDK = 15,
    Vivo_PelSDK = 16,
    Oppo_PelSDK = 17,
    Douyin_PelSDK_Android = 18,
    Douyin_PelSDK_IOS = 19,
    IOS_Velkor_China = 20,
    IOS_Velkor_Sea = 21,
    Android_Light = 22,
    Kuaishou_PelSDK_Android = 23,
    Huawei_PelSDK = 24,
};

// The value's name; a value without one (a build with no bound channel) as its number.
std::string AppChannelName(AppChannel channel);

enum class BuildType { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };

// "Base", "Alpha", "Beta", "RC", "Release"; other values as their number.
std::string BuildTypeName(BuildType type);

}  // namespace Pellon
