#pragma once
// The game's only accessor of the meta archive (ArchiveVer1001). Holds no state: every call reaches
// the loaded record, so before the archive is initialised every call throws the archive's
// FrameworkError. Currency changes publish their change message, also for a change of 0, and
// balances never go below 0. "save" asks the archive to store the record (serialised now, written
// on a following frame). Main thread only.
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "meta/archive/ArchiveVer1001.h"
#include "core/enums/AttributeType.h"

namespace Brivo {

class ArchiveKit {
public:
    static constexpr const char* CLOUD_ARCHIVE_KEY = "user_data";

    static MorvaneArchive::ArchiveVer1001* Database();
    static std::string UserID();
    static void SaveWithCloud();

    // Currencies and revive coins.
    static std::int32_t Coin() { return Database()->Coin; }
    static std::int32_t Diamond() { return Database()->Diamond; }
    static std::int32_t RolePiece() { return Database()->RolePiece; }
    static std::int32_t ReviveCoinNumber() { return Database()->ReviveCoinNumber; }
    static void AddCoin(std::int32_t added, bool save);
    static void AddDiamond(std::int32_t added, bool save);
    static void AddRolePiece(std::int32_t added, bool save);
    static void AddReviveCoin(std::int32_t added, bool save);
    static bool HasEnoughCoin(std::int32_t need) { return Coin() >= need; }
    static bool HasEnoughDiamond(std::int32_t need) { return Diamond() >= need; }
    static bool HasEnoughRolePiece(std::int32_t need) { return RolePiece() >= need; }
    static bool HasEnoughReviveCoin(std::int32_t need) { return ReviveCoinNumber() >= need; }

    // Settings, stored as given.
    static float SfxVolume() { return Database()->SfxVolume; }
    static void SetSfxVolume(float volume, bool save);
    static float BgmVolume() { return Database()->BgmVolume; }
    static void SetBgmVolume(float volume, bool save);
    static bool IsShake() { return Database()->IsShake; }
    static void SetShake(bool isShake, bool save);

    // Purchases paid but not delivered, oldest first.
    static bool HasUnShippingIAP();
    static void AddUnShippingIAP(const std::vector<std::string>& products);
    static std::string PeekUnShippingIAP();
    static std::string DequeueUnShippingIAP();
    // A paid order accepted for delivery: its product joins the pending list and its order id is
    // remembered, in one save. False, changing nothing, for an order id accepted before (the channel
    // may report one payment twice, also across a restart). An empty order id is always accepted.
    static bool AcceptPaidOrder(const std::string& productId, const std::string& orderId);
    static bool IsOrderAccepted(const std::string& orderId);

    // Levels.
    static std::int32_t FinishLevel() { return Database()->FinishLevel; }
    static std::int32_t ThemeLevel() { return Database()->ThemeLevel; }
    static std::vector<GameLevelData>& LevelData() { return Database()->LevelDatas; }
    static void SetFinishLevel(std::int32_t finishLevel, bool save);
    static void SetThemeLevel(std::int32_t themeLevel, bool save);
    static GameLevelData* GetCurrentMap(std::int32_t mapId);
    static std::int32_t GetLevelStar(std::int32_t levelID);
    static void SetLevelStar(bool save, std::int32_t starNum, std::int32_t levelID);
    static std::int32_t GetTotalStar();
    // The star grade of a level result: 0..3 from the level's three task thresholds, or the value
    // itself for plot-fragment levels.
    static std::int32_t SetStar(std::int32_t mapId, const std::string& value);
    // Records a level result; a worse result than the stored one keeps the stored one.
    template <class T>
    static void SetMapPropValue(std::int32_t mapId, const T& value, std::int32_t score, bool save) {
        SetMapPropValueText(mapId, ToText(value), score, save);
    }
    static void SetMapPropValueText(std::int32_t mapId, const std::string& value, std::int32_t score, bool save);

    // Roles.
    static std::int32_t EquipRoleID() { return Database()->EquipRoleID; }
    static std::vector<RoleData>& Roles() { return Database()->Roles; }
    static RoleData* GetCurrentRole(std::int32_t roleID);
    static void UnlockRole(std::int32_t characterID, bool save);
    static void SetUseRole(std::int32_t roleID, bool save);
    static void SetRoleLv(std::int32_t roleID, AttributeType attributeType, bool save, std::int32_t addLv);
    static std::int32_t GetRoleAttributeLv(AttributeType attributeType, std::int32_t roleID);

    // Daily data, sign-in, online time.
    static void UpdateDailyData();
    static std::int32_t GetSignInDay() { return Database()->SignInDay; }
    static bool hasSignIn() { return Database()->HasSignInToday; }
    static void UpdateSignDay(bool save);
    static std::int32_t OnlineRewardReceivedTimes(int rewardIndex);
    static void UpdateOnlineRewardReceivedTimes(int rewardIndex);
    static float OnlineTime();
    static void UpdateOnlineTime();

    // Shop free card.
    static void SetShopFreeTimeStamp(std::int64_t endTimeSec, bool save);
    static float TimeRemainingSec();

    // Cloud-save version, kept in the preferences per user.
    static std::string GetPlayerPrefKey_CloudArchiveLocalVersion(const std::string& user);
    static std::int64_t GetCloudArchiveLocalVersion(const std::string& userId);
    static void WriteCloudArchiveLocalVersion(const std::string& userId, std::int64_t version);

private:
    static void Save(bool save);
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(value);
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};

}  // namespace Brivo
