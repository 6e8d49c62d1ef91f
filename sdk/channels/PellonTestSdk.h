#pragma once
// The testing channel (AppChannel::Test): the SDK without a platform. Besides initialisation and
// login it answers every operation the development switches of SdkPreference cover from them: the
// ad flags, whether a video is watched to the end, whether payments, gifts, restores, shares,
// sidebar, shortcut, customer-service, rank and cross-promotion calls succeed, with their canned
// lists, and how late the delayed ones answer (real seconds, counted in frames). The switches come
// from the preference handed to UsePreference, else the shared one, else the defaults, which
// answer success at once for videos, payments and shares. Its lines go to the engine log always.
#include <memory>

#include "sdk/channels/BaseSdk.h"
#include "sdk/config/SdkPreference.h"

namespace Pellon {

class PellonTestSdk : public BaseSdk {
public:
    static constexpr const char* kClassFullName = "Pellon.PellonTestSdk";

    // The switches it answers from; read at every call, so a change takes effect at the next one.
    void UsePreference(std::shared_ptr<SdkPreference> preference) { preference_ = std::move(preference); }
    SdkPreference& Preference();

    using BaseSdk::OnCreate;
    void OnCreate() override;
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail) override;
    void Login(Action success, Action fail) override;

    // Ads.
    bool HasVideo() override;
    // Success when a video is there and watched to the end, else fail.
    void ShowVideo(const std::string& sceneName, Action success, Action fail) override;
    bool HasInters() override;
    bool HasBigNative() override;
    bool HasNative() override;
    bool GetTemplateAdFlag() override;
    bool GetNativeIconFlag() override;
    bool GetBlockFlag() override;
    bool GetNavigateBoxBannerFlag() override;
    bool GetPatchAdFlag() override;

    // Store. Nothing is charged and no store is asked; a paid order's id is a new random GUID.
    void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) override;
    // Each product of the restore list is reported paid, then success.
    void RestoreCompletedPayInfo(Action success, TextAction fail) override;
    void RequestProductInfo(RequestProductInfoResult complete) override;
    void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) override;
    bool CanGift() override;
    void Gift(const std::string& giftCode) override;

    // Device and region.
    ChannelName GetChannelName() override;
    bool HasGameCounsel() override;
    std::optional<std::string> GetNetWorkCountryIso() override;
    DeviceType GetDeviceType() override;
    // The engine's reachability when the switch says so, else the set network type.
    NetworkType GetNetworkType() override;
    std::optional<std::string> GetSDKUserID() override;
    std::optional<std::string> GetSdkUID() override;
    bool IsEURegion() override;
    bool IsSupportPrivacyBtn() override;
    void RequestRemoteConfig(TextAction complete) override;
    bool HasMoreGame() override;
    void GetGameJson(const std::string& matchVersion, TextAction onDataReceived) override;
    // The set area when the test area is on, else the real lookup.
    void GetArea(std::function<void(const AreaData&)> success, TextAction fail) override;

    // Platform features.
    bool GetSpecialGameSwitch() override;
    bool CanRecord() override;
    bool CanShareRecord() override;
    void ShareRecord(Action success, TextAction fail, Action cancel, const std::string& title,
                     const std::vector<std::string>& topics) override;
    bool IsSupportSidebar() override;
    bool IsEnterFromSidebar() override;
    void NavigateToSidebar(Action success, TextAction fail) override;
    bool IsSupportShortcut() override;
    void CreateShortcut(Action success, Action fail) override;
    bool HasCustomerService() override;
    void OpenCustomerService(Action success, Action fail) override;
    bool CanShareVideoToRank() override;
    void ShareVideoToRank(const std::string& title, const std::string& desc, const std::string& tag,
                          const std::vector<std::string>& topics, std::function<void(const ShareAppSuccessResult&)> success,
                          TextAction fail, Action cancel) override;
    void RequestVideoLikeRank(const std::string& tag, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                              TextAction fail, int numOfTop, int rankType, bool showToast) override;
    void RequestVideoTimeRank(const std::string& tag, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                              TextAction fail, int numOfTop, bool showToast) override;
    void Share(const std::optional<PelJsonObject>& dictionary, Action success,
               std::function<void(int code, const std::string& text)> fail) override;
    // The result runs only for a share that succeeds.
    void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result) override;
    void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                           const std::string& query, Action success) override;
    void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                          const std::string& taskId, const std::string& ext, Action success) override;
    void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, Action success,
                         TextAction fail) override;
    void GetShareTaskDetail(const std::string& taskId, std::function<void(const std::vector<ShareTaskDetailInfo>&)> success,
                            TextAction fail) override;
    void GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                               std::function<void(const std::optional<std::vector<GameClubDataByType>>&)> success,
                               TextAction fail) override;
    void GetRankData(const RankData& rankData, std::function<void(const std::vector<RankResponseInfo>&)> success,
                     TextAction fail) override;
    void UploadUserRankData(const UpScore& upScore, Action success, TextAction fail) override;
    // The first `count` cross-promotion items (all of them for a count below 1).
    void MPush_ReqItems(const std::string& planId, int count, std::function<void(const MPushReqItemsData&)> success,
                        TextAction fail) override;
    void MPush_ClickItem(const MPushContent& content, Action success, TextAction fail) override;

    // The text a switched-off operation fails with.
    static std::string FailText(const std::string& operation) { return operation + " 模拟失败"; }

private:
    std::shared_ptr<SdkPreference> preference_;
};

}  // namespace Pellon
