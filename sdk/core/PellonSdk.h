#pragma once
// The one door from the game to its publishing channel. The build's channel (AppConfig::CHANNEL)
// picks a row of the binding table; at first use the facade creates that row's channel class by
// name (or DemoSdk when the channel has no row) and forwards every operation to it. Its own
// behaviour: neutral answers where no channel could be built, stored callbacks for the video and
// interstitial relays, a time-out on the remote configuration, cloud save from the local store for
// channels without one, key/value packing for analytics, and the debug log switch.
//
// The facade is a component on its own scene object "PellonSdk", which survives scene loads.
// Main thread only, except that the five static events may be changed from any thread and the
// singleton may be asked for from any thread (it is built once, under a lock).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "sdk/channels/BaseSdk.h"
#include "sdk/config/AppChannel.h"
#include "sdk/core/SDKBindingItem.h"
#include "sdk/core/StaticEvent.h"

namespace Pellon {

class LocalHostCloudArchiveServer;
class PelHttpClient;

class PellonSdk : public engine::Component {
public:
    static constexpr const char* kObjectName = "PellonSdk";
    static constexpr const char* PAY_RESULT_CLASS_NAME = "Pellon.PellonSdkPayResult";
    static constexpr const char* GIFT_RESULT_CLASS_NAME = "Pellon.PellonSdkGiftResult";
    static constexpr const char* kDebugSwitchFile = "/pellonsdk_debug.bin";
    static constexpr int kLocalCloudAutoSyncSeconds = 30;

    // Creates the facade on first use. When building the channel fails, this first call throws that
    // failure; the facade stays, without a channel, and later calls get its neutral answers.
    static PellonSdk* Instance();
    static bool HasInstance();
    // Forgets the singleton; the next Instance builds a second facade.
    static void SetInstanceNull();
    // "[PELLON_LUDRA] " + content to the engine log while LOG_MODE is on, tokens and keys masked.
    static void Log(const std::string& content);

    static const std::vector<std::pair<AppChannel, SDKBindingItem>>& SdkBindings();
    static const SDKBindingItem* FindBinding(AppChannel channel);
    // Registers the classes the facade creates by name (called by Instance; tests may call it first
    // to replace one).
    static void RegisterSdkTypes();

    static inline std::atomic<bool> LOG_MODE{false};
    static inline std::atomic<bool> UserPropertyIsEnable{true};

    static inline StaticEvent<> OnVideoRewardSuccessEvent;
    static inline StaticEvent<bool> OnIOSPauseGameEvent;
    static inline StaticEvent<> OnRecordCompleteEvent;
    static inline StaticEvent<> OnCloudArchiveSyncBeginEvent;
    static inline StaticEvent<> OnCloudArchiveSyncEndEvent;
    static void InvokeIOSPauseEvent(bool isPause) { OnIOSPauseGameEvent.Raise(isPause); }
    static void InvokeOnCloudArchiveSyncBegin() { OnCloudArchiveSyncBeginEvent.Raise(); }
    static void InvokeOnCloudArchiveSyncEnd() { OnCloudArchiveSyncEndEvent.Raise(); }

    // The built channel; nullptr when building it failed.
    BaseSdk* channel() const { return channel_.get(); }
    AppChannel Channel() const;
    bool UseLocalHostCloudArchiveServer() const;
    // The facade's own HTTP client, made on first use on a persistent object "PelHttpClient".
    PelHttpClient* PelHttpClientInstance();
    bool IsDevelopment() const { return false; }
    void InitializePayResultCallBackInEditor() {}
    void InitializeGiftResultCallBackInEditor() {}
    void Build() {}

    // Login.
    void InitSdk(Action success, Action fail);
    void Login(Action success, Action fail);
    void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail);

    // Rewarded videos and the relays of channels that report them through the facade.
    bool GetVideoFlag();
    bool HasVideo();  // deprecated
    bool IsClickTriggerVideo();
    void ShowVideo(const std::string& sceneName, Action success, Action fail);
    void OnRewardVideoCallBack(bool success);
    void InvokeVideoSuccess();
    void InvokeVideoFail();

    // Interstitials, banners and the other ad kinds.
    bool GetIntersFlag();
    bool HasInters();  // deprecated
    void ShowInters(const std::string& sceneName, Action onClose);
    void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
    void OnExtraCallBack(int code, const std::string& data);
    void ShowBanner(BannerType bannerType);
    void HideBanner();
    bool GetNativeFlag();
    void ShowNativeAd(const std::string& scene);
    void HideNative();
    bool GetBigNativeFlag();
    bool HasBigNative();  // deprecated
    void ShowBigNative();
    void ShowBigNative(const std::string& scene);
    void HideBigNative();
    void ShowFloatIconAd(float posX, float posY);
    void HideFloatIcon();
    void ShowCustomAd(int type, float x, float y);
    void HideCustomAd(int type);
    void ShowCustomAdPos(const std::string& sceneId, float pivotX, float pivotY, float x, float y);
    // Throws std::invalid_argument for a pivot outside 0..8, with or without a channel.
    void ShowCustomAdPos(const std::string& sceneId, PivotType pivot, float x, float y);
    void HideCustomAdPos(const std::string& sceneId);
    bool GetTemplateAdFlag();
    void ShowTemplateAd(const std::string& scene);
    void HideTemplateAd();
    bool GetNativeIconFlag();
    void ShowNativeIcon(const std::string& scene, float spx, float spy);
    void HideNativeIcon();
    bool GetBlockFlag();
    void ShowBlock(const std::string& scene);
    void HideBlock();
    bool GetNavigateBoxBannerFlag();
    void ShowNavigateBoxBanner(const std::string& scene);
    void HideNavigateBoxBanner();
    bool GetPatchAdFlag();
    void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                     float heightNormalize);
    void HidePatchAd();
    void SetADLoadingState(bool isOn);
    void PhoneVibrate(const std::string& type);

    // Exit, review and store.
    bool HasExit();
    void Exit();
    bool IsSupportExitRetention();
    void PopUpExitRetention();
    bool HasGameCounsel();
    void OpenReview();
    void OpenNativeReview();
    void OpenStore(const std::string& pkm);

    // Device and build.
    ChannelName GetChannelName();
    // VERSION + "." + BUILD_DATE_TIME + "_" + the channel's abbreviation ("unknown" without a row)
    // + "_" + the build type in lower case.
    std::string GetVersionCode();
    std::string GetNetWorkCountryIso();
    DeviceType GetDeviceType();
    NetworkType GetNetworkType();
    std::string GetSDKUserID();
    std::string GetSdkUID();
    std::string GetDeviceUniqueID();
    glm::vec2 GetMiniGameScreenSize();
    DeviceInfo GetDeviceInfo();
    engine::ScreenRect GetSafeArea();
    bool IsSeaApp();

    // Screen recording.
    bool CanRecord();
    bool StartRecord();
    bool StopRecord();
    float GetRecordDuration();
    bool CanShareRecord();
    void ShareRecord(Action success, TextAction fail, Action cancel, const std::string& title,
                     const std::vector<std::string>& topics);
    void ClearRecord();

    // Customer service and shortcuts.
    void OpenCustomerService(Action success, Action fail);
    bool HasCustomerService();
    bool IsSupportShortcut();
    void CreateShortcut(Action success, Action fail);
    bool IsSupportCommonUse();
    void AddCommonUse(Action success, Action fail);

    // Payment and products. The result of Pay arrives through the listener.
    void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc);
    void RequestProductInfo(RequestProductInfoResult complete);
    void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
    void RestoreCompletedPayInfo(Action success, TextAction fail);
    void SkipSubscribePage();
    void Gift(const std::string& giftCode);
    bool CanGift();

    // Analytics and user properties; everything goes to the channel's Track and TrackUserProperty.
    void Track(const std::string& eventName, const std::string& field, const PelValue& value, EventLevel level);
    void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<PelValue>& keyValues);
    void DoEventMultiple(const std::string& eventName, const std::vector<PelValue>& keyValues);
    void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    void SetUserProperty(const std::vector<PelValue>& data);
    void SetUserProperty(const KVItems& items);
    void TrackUserProperty(const KVItems& items);
    void TrackUserProperty(const PelValue& property, const PelValue& value);
    // (key, value, key, value, ...); a trailing odd element is dropped. Throws std::invalid_argument
    // for an absent or repeated key.
    static KVItems ObjectsToKvItems(const std::vector<PelValue>& keyValues);

    // Sharing and mini-game extras.
    void Share(Action success, std::function<void(int, const std::string&)> fail);
    void Share(const std::optional<PelJsonObject>& dictionary, Action success, std::function<void(int, const std::string&)> fail);
    void ShareApp(const std::string& title, const std::string& imageUrl, Action success);
    void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result);
    void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                           const std::string& query, Action success);
    void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                          const std::string& taskId, const std::string& ext, Action success);
    // Never empty.
    std::shared_ptr<IWeChatGameClubBtn> CreateWeChatGameClubButton(int left, int top, int width, int height,
                                                                   const std::string& imageUrl);
    void GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                               std::function<void(const std::optional<std::vector<GameClubDataByType>>&)> success,
                               TextAction fail);
    void GetWeChatGameClubDataJoinTime(std::function<void(std::int64_t)> success, TextAction fail);
    void GetWeChatGameClubDataPostLikeNumber(std::function<void(std::int64_t)> success, TextAction fail);
    void GetWeChatGameClubDataPostPublishNumber(std::function<void(std::int64_t)> success, TextAction fail);
    void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, Action success,
                         TextAction fail);
    void GetShareTaskDetail(const std::string& taskId, std::function<void(const std::vector<ShareTaskDetailInfo>&)> success,
                            TextAction fail);
    void PlayMiniGameBgm(const std::string& url);
    void StopMiniGameBgm();
    void UmaTrackEvent(const std::string& eventId);
    void UmaTrackEvent(const std::string& eventId, const std::vector<PelValue>& keyValues);
    bool HasMoreGame();
    void OpenMoreGame();
    void MPush_ReqItems(const std::string& planId, int count, std::function<void(const MPushReqItemsData&)> success,
                        TextAction fail);
    void MPush_ClickItem(const MPushContent& content, Action success, TextAction fail);
    void DorvApi_User(const std::string& route, const Json& body, std::function<void(const DorvApiResponse&)> response,
                      TextAction fail);
    bool GetSpecialGameSwitch();
    bool IsEnterFromSidebar();
    bool IsSupportSidebar();
    void NavigateToSidebar(Action success, TextAction fail);
    bool CanShareVideoToRank();
    void ShareVideoToRank(const std::string& title, const std::string& desc, const std::string& tag,
                          const std::vector<std::string>& topics, std::function<void(const ShareAppSuccessResult&)> success,
                          TextAction fail, Action cancel);
    void RequestVideoLikeRank(const std::string& tag, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                              TextAction fail, int numOfTop, int rankType, bool showToast);
    void RequestVideoTimeRank(const std::string& tag, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                              TextAction fail, int numOfTop, bool showToast);
    void NavigateToVideoView(const std::string& videoId, Action success, Action fail, Action complete);

    // Privacy and ranks.
    void ShowPrivacy();
    bool IsEURegion();
    bool IsSupportPrivacyBtn();
    void GetRankData(const RankData& rankData, std::function<void(const std::vector<RankResponseInfo>&)> success,
                     TextAction fail);
    void UploadUserRankData(const UpScore& upScore, Action success, TextAction fail);
    static std::vector<RankResponseInfo> ConvertToRankData(const std::vector<RankResponseInfo>& responseInfos);
    void SetImRankData(const ImRankData& imRankData, std::function<void(bool, const std::string&)> action);
    void ShowImRankList(const ImRankListInfo& imRankListInfo, std::function<void(bool, const std::string&)> action);

    // Remote configuration: complete is called exactly once, with the channel's answer or, after
    // timeOut seconds of game time, with "".
    void RequestRemoteConfig(TextAction complete, float timeOut);
    // Calls callback after time seconds of game time (a routine on the facade object).
    void WaitTo(float time, Action callback);
    // The JSON object at url (asked with the current Unix time appended), or an empty one when the
    // request fails or the answer is not a JSON object; complete is called in every case.
    void LoadCdnConfig(const std::string& url, std::function<void(const PelJsonObject&)> complete, int timeOut);
    static std::string GetUrl(const std::string& url);

    // HTTP, through the channel (or the facade's own client without one).
    void HttpPost(const std::string& url, const std::string& data, std::function<void(const HttpPostSuccessResult&)> success,
                  TextAction fail, const HeaderMap& header, int timeOut);
    void HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, TextAction fail,
                 const HeaderMap& header, int timeOut);

    // Network time, client address and area.
    void GetNTP(std::function<void(std::int64_t)> success, TextAction fail);
    // An empty address is answered as "127.0.0.1".
    void GetIp(TextAction success, TextAction fail);
    void GetArea(std::function<void(const AreaData&)> success, TextAction fail);

    // Toasts; answers the toast id.
    int ShowToast(const std::string& text, bool blocksRaycasts, float duration);

    // Cloud save, from the channel or from the local store.
    void CloudArchive_Initialize(Action success, TextAction fail);
    void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, TextAction fail);
    void CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                              TextAction fail);
    void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
    void CloudArchive_UploadSync();

    // Settings screens, game data, feature lists, asset packs and the rest that a built channel
    // serves; without one they answer nothing (no callback), "" or the screen's safe area.
    void OpenWifiSettings();
    void OpenPhoneSettings();
    void GetGameJson(const std::string& matchVersion, TextAction onDataReceived);
    void GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)> success, Action fail);
    void RequestAssetDelivery(const std::string& packName, std::function<void(const std::string&, const std::string&)> action);
    std::string GetAssetPath(const std::string& packName);
    void RemovePack(const std::string& packName);
    void CancelPack(const std::string& packName);
    void GetSubsidyInfo(std::function<void(const SubsidyInfoResult&)> success, TextAction fail);
    std::vector<std::string> GetAAAndroidBundleFiles();
    std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);

    void OnDestroy() override;

private:
    void Init();
    void TryOpenDebugMode();
    void BuildSdkInstance();
    LocalHostCloudArchiveServer* LocalStore();
    void ClubDataOfType(std::int64_t dataType, std::function<void(std::int64_t)> success, TextAction fail);

    std::unique_ptr<BaseSdk> channel_;
    std::shared_ptr<BaskSdkListener> listener_;
    engine::Ref<LocalHostCloudArchiveServer> localStore_;
    engine::Ref<PelHttpClient> httpClient_;
    Action videoSuccess_;
    Action videoFail_;
    Action intersOnShow_;
    Action intersOnClose_;

    static inline std::recursive_mutex lock_;
    static inline engine::Ref<PellonSdk> instance_;
};

}  // namespace Pellon
