#pragma once
// Enumerations of the channel interface (values are fixed: channels and host apps exchange them).
#include <string>

namespace Pellon {

enum class BannerType { Bottom = 0, Top = 1 };
enum class PatchAdType { Center = 0, Bottom = 1, Custom = 2 };

enum class EventLevel {
    Level_0 = 0, Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9, Level_10
};
std::string EventLevelName(EventLevel level);

enum class DeviceType { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5 };
enum class NetworkType { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };

// Where a custom ad is anchored on the screen.
enum class PivotType {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight
};

// Codes of the facade's extra relay; only the close of an interstitial is handled.
enum class ExtraCallBackCode { IntersOnClose = 0 };

// The store or distribution partner of an Android channel build, as the channel answers it.
enum class ChannelName {
    Unknown = -1,
    Quoll = 1000, UC = 1001, _360 = 1003, Baidu = 1004, XiaoMi = 1005, _4399 = 1006, Oppo = 1007, Vivo = 1008,
    Huawei = 1012, Meizu = 1019, YingYongBao = 1041, XiaoQi = 1055, Nubia = 1131, UCSingle = 1137,
    KuaiShou = 1158, HuaWei_Sea = 1182, YiJiaQRNSDK = 1199, _233LeYuan = 1208, GuangGaoQuDao = 1238,
    TapTap = 1239, BanHaoZhuanYong = 2000, DouYinFaXingRen_AD = 2003, HaoYouKuaiBao_AD = 2004,
    KuaiShou_AD = 2005, JvLiang_AD = 2006, Sigmob_AD = 2007, Mintegral_AD = 2008, MoMoYu_AD = 2009,
    KuKuPao_AD = 2010, _233_AD = 2011, KuaiShou_QRNSDK = 2012, JinRiTouTiao_QRNSDK = 2013,
    Sigmob_QRNSDK = 2014, Mintegral_QRNSDK = 2015, Tencent_QRNSDK = 2016, _7723_QRNSDK = 2017,
    _7723_AD = 2018, _4399_AD = 2019, TapTap_QRNSDK = 2020, MoMoYu_QRNSDK = 2021,
    HaoYouKuaiBao_QRNSDK = 2022, YingYongHui_QRNSDK = 2023, KuKuPao_QRNSDK = 2024,
    DouYinFaXingRen_QRNSDK = 2025, _233_QRNSDK = 2026, HuaWeiYingYong = 2027, TapTap_AD = 2028,
    DouYinZhiBo_Unite = 2029, BaiZeHuDong = 2030, MiGu_QRNSDK = 2034, Ohayoo_AD = 2035,
    Honor_Sea = 2037, BiliBili = 2038, MoMoYu_Unite = 2039, WuFanYouXiTing = 2046,
};

}  // namespace Pellon
