#pragma once
// The game's archive record of version 1001: the whole meta-game state. Fields are read and
// changed only through the game's archive accessor.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/archive/ArchiveData.h"
#include "meta/archive/GameLevelData.h"
#include "meta/archive/OnlineRewardData.h"
#include "meta/archive/RoleData.h"

namespace MorvaneArchive {

class ArchiveVer1001 : public ArchiveRecord<ArchiveVer1001> {
public:
    std::optional<std::string> UserID;
    float SfxVolume = 1.0f;
    float BgmVolume = 1.0f;
    std::optional<std::vector<std::string>> UnShippingIAP;  // product ids paid but not delivered, oldest first
    std::int32_t Diamond = 0;
    std::int32_t Coin = 0;
    std::int32_t RolePiece = 0;
    std::int32_t FinishLevel = 0;
    std::int32_t ThemeLevel = 1;
    std::int32_t EquipRoleID = 0;
    std::int32_t ReviveCoinNumber = 0;
    std::vector<Brivo::RoleData> Roles;
    std::vector<Brivo::GameLevelData> LevelDatas;
    std::int64_t ShopFreeStartTimeMs = 0;
    bool IsShake = false;
    std::int32_t SignInDay = 0;
    bool HasSignInToday = false;
    std::int64_t TomorrowTimeStampMs = 0;
    float OnlineTime = 0.0f;
    Brivo::OnlineRewardData onlineReward;
    // Order ids of payments accepted for delivery (pending or delivered), so a payment reported
    // twice is delivered once.
    std::optional<std::vector<std::string>> AcceptedIAPOrders;

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("UserID", self.UserID);
        v("SfxVolume", self.SfxVolume);
        v("BgmVolume", self.BgmVolume);
        v("UnShippingIAP", self.UnShippingIAP);
        v("Diamond", self.Diamond);
        v("Coin", self.Coin);
        v("RolePiece", self.RolePiece);
        v("FinishLevel", self.FinishLevel);
        v("ThemeLevel", self.ThemeLevel);
        v("EquipRoleID", self.EquipRoleID);
        v("ReviveCoinNumber", self.ReviveCoinNumber);
        v("Roles", self.Roles);
        v("LevelDatas", self.LevelDatas);
        v("ShopFreeStartTimeMs", self.ShopFreeStartTimeMs);
        v("IsShake", self.IsShake);
        v("SignInDay", self.SignInDay);
        v("HasSignInToday", self.HasSignInToday);
        v("TomorrowTimeStampMs", self.TomorrowTimeStampMs);
        v("OnlineTime", self.OnlineTime);
        v("onlineReward", self.onlineReward);
        v("AcceptedIAPOrders", self.AcceptedIAPOrders);
    }
};

}  // namespace MorvaneArchive
