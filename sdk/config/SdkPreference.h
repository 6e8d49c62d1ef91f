#pragma once
// The answers the SDK layer gives when it runs without a platform during development, and the
// development user of the platform's user API. The game itself reads only the development user
// name; the other fields are the defaults of the development-side simulation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/SdkEnums.h"
#include "sdk/records/DeviceRecords.h"
#include "sdk/records/RankRecords.h"
#include "sdk/records/StoreRecords.h"

namespace Pellon {

class SdkPreference {
public:
    static constexpr const char* GlobalPath = "Assets/PellonLudraTool_Gen/Editor/SdkPreference.asset";
    // The shared instance of the development environment; the game never sets it.
    static std::shared_ptr<SdkPreference>& Global();

    SdkPreference();

    // DorvApi_UserName; made first by DorvApiNewTestUser when it is empty.
    std::string GetDorvApiUserName();
    // "test_dev_" + device id + "_" + UTC now as yyyyMMddHHmmss followed by the seconds again.
    void DorvApiNewTestUser();
    void ResetAreaData();
    // Development-side tools: nothing to do in the game.
    void PingCloudArchiveServer() {}
    void ClearCloudArchiveServer() {}
    static void ShowMessage(const std::string&, const std::string&, const std::string&) {}

    // The user name for a device id at a UTC time (seconds since the epoch).
    static std::string TestUserName(const std::string& deviceId, std::int64_t utcSeconds);
    static Pellon::AreaData DefaultAreaData();

    bool GetVideoFlag = true, GetBigNativeFlag = true, GetNativeFlag = true, GetIntersFlag = true,
         VideoWatchSuccess = true, GetTemplateAdFlag = true, GetPatchAdFlag = true, GetNativeIconFlag = true,
         GetBlockFlag = true, GetNavigateBoxBannerFlag = true;
    bool PaySuccess = true;
    bool PayDelayReturn = false;
    int PayDelayReturnTime = 3;
    bool RequestProductInfoSuccess = true;
    float RequestProductInfoReturnDelay = 1.0f;
    std::vector<ProductInfo> ProductInfos;
    bool RequestSubscribeStatesSuccess = true;
    float RequestSubscribeDelayReturn = 1.0f;
    std::vector<SubscribeState> SubscribeStates;
    bool RestoreCompletePayInfoCallResult = true;
    float RestoreCompletePayInfoDelayTime = 1.0f;
    std::vector<std::string> RestoreCompletePayInfoDataResult;
    bool IsEURegion = true, IsSupportPrivacyBtn = true;
    bool CanGift = true, GiftSuccess = true;
    int GiftProductCount = 1;
    std::string GiftProductName = "test_gift_product_name";
    int LocalHostCloudArchiveServerSaveTime = 30;
    Pellon::ChannelName ChannelName = Pellon::ChannelName::Unknown;
    bool HasGameCounsel = true;
    std::string CountryIso = "CN";
    Pellon::DeviceType DeviceType = Pellon::DeviceType::UnKnown;
    std::string SDKUserID = "pellon_sdk_test_user_id";
    std::string SdkUID = "pellon_sdk_test_uid";
    bool UseLudraInternetReachability = true;
    Pellon::NetworkType NetworkType = Pellon::NetworkType::UnKnown;
    std::optional<std::string> RemoteConfig;
    bool HasMoreGame = true;
    std::string GameJson;
    bool UseTestArea = false;
    bool GetAreaReturn = true;
    Pellon::AreaData AreaData;
    bool GetSpecialGameSwitchResult = true, CanRecord = true, ShareRecordResult = true, IsSupportSidebar = true,
         IsEnterFromSidebar = true, NavigateToSidebarResult = true, IsSupportShortcut = true,
         CreateShortcutReturnSuccess = true, HasCustomerService = true, OpenCustomerServiceResult = true,
         CanShareVideoToRank = true, ShareVideoToRankResult = true, RequestVideoRankResult = true,
         WXShareResult = true, UploadShareTaskResult = true;
    float UploadShareTaskDelayReturn = 1.0f;
    bool GetShareTaskDetailResult = true;
    float GetShareTaskDetailDelayReturn = 1.0f;
    std::vector<ShareTaskDetailInfo> GetShareTaskDetailReturnData;
    bool GetWeChatGameClubDataResult = true;
    float GetWeChatGameClubDataResultDelay = 1.0f;
    std::vector<GameClubDataByType> GetWeChatGameClubDataReturnData;
    bool GetRankDataResult = true;
    float GetRankDataResultDelay = 1.0f;
    std::vector<RankResponseInfo> GetRankDataReturnData;
    bool GetUpLoadRankDataResult = true;
    float GetUpLoadRankDataResultDelay = 1.0f;
    std::vector<UpScore> GetUpLoadRankDataReturnData;
    std::vector<MPushContent> MPushContents;
    bool MPushReqItemFlag = true, MPushClickItemFlag = true;
    std::string DorvApi_UserName;
};

}  // namespace Pellon
