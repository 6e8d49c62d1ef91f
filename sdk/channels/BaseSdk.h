/*
 * Defines the interface between game calls and one publishing platform. The facade hands over a
 * listener, then OnCreate() starts the channel; InitSdk reports back through two callbacks.
 * Queries answer at once by return value, and longer work answers through callbacks taken by
 * value. The base keeps two pieces of state, the shared listener and the HTTP client that
 * HttpClient() makes when first needed. A query such as HasVideo is the partner of an action such
 * as ShowVideo, but nothing in the signatures enforces asking first.
 */
#pragma once
// Base of every publishing-channel class. The virtual operations below are the channel interface,
// in the order of the class's dispatch table; each has a default, so a channel implements only what
// its platform offers. Most defaults write a debug line (PellonSdk::Log, "[BaseSdk] ...") and
// answer "not supported" in the neutral way of their signature: nothing, false, an empty answer or
// the fail callback. A few do real work every channel inherits: HTTP requests, toasts, network
// time, client address and area, device identifiers, the safe area and the overseas check.
// Defaults never throw, and call only the callbacks that are given.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "sdk/channels/IWeChatGameClubBtn.h"
#include "sdk/channels/SdkCallbacks.h"
#include "sdk/core/BaskSdkListener.h"
#include "sdk/core/KVItems.h"
#include "sdk/core/SdkEnums.h"
#include "sdk/net/PelJsonObject.h"
#include "sdk/records/CloudArchiveRecords.h"
#include "sdk/records/DeviceRecords.h"
#include "sdk/records/DorvApiResponse.h"
#include "sdk/records/HttpResults.h"
#include "sdk/records/RankRecords.h"
#include "sdk/records/StoreRecords.h"
#include "sdk/records/VideoRankRecords.h"

namespace Pellon {

// Declared only, so channels do not pull in the HTTP header; code that uses the result of
// HttpClient() includes it itself.
class PelHttpClient;

// Abstract: a channel becomes usable once it defines OnCreate() and InitSdk. The order of the
// virtuals is part of the binary layout, so inserting or moving one shifts the later slots and
// calls for a rebuild of every channel.
class BaseSdk : public engine::Object {
public:
    ~BaseSdk() override;

    // Set by the facade before OnCreate runs; absent for the demo channel.
    std::shared_ptr<BaskSdkListener> SdkListener;

    // Sets the listener, then runs OnCreate (the facade sets the listener itself instead). A channel
    // that overrides OnCreate() brings this one back with `using BaseSdk::OnCreate;`.
    void OnCreate(std::shared_ptr<BaskSdkListener> sdkListener);

    // Pure virtual, so a channel without start-up code does not compile into a usable class. It
    // takes no arguments; what the channel needs from the facade it reads from SdkListener, which
    // may be absent.
    virtual void OnCreate() = 0;
    virtual void InitSdk(Action success, Action fail) = 0;
    virtual void LoginGoogle(std::function<void(const std::string& userId, const std::string& userName)> success, Action fail);
    // A channel with no login step still has to override this and call success if the game waits
    // for it, because the default leaves both callbacks uncalled.
    virtual void Login(Action success, Action fail);
    // The callbacks are passed by value, so a channel can move them into its own state and call
    // them when the ad ends, after this call has returned.
    virtual void ShowVideo(const std::string& sceneName, Action success, Action fail);
    virtual bool HasVideo();
    virtual bool IsClickTriggerVideo();
    virtual bool HasInters();
    // Independent of ShowInterstitial below: neither default calls the other, so a channel that
    // implements one kind still gives the immediate answer for the other.
    virtual void ShowInters(const std::string& scene, Action onClose);
    virtual void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
    virtual void ShowBanner(BannerType bannerType);
    virtual void HideBanner();
    virtual bool HasBigNative();
    virtual void HideBigNative();
    virtual void ShowBigNative(const std::string& scene);
    virtual bool HasNative();
    virtual void ShowNativeAd(const std::string& scene);
    virtual void HideNative();
    virtual void ShowFloatIconAd(float posX, float posY);
    virtual void HideFloatIcon();
    // The type links show and hide: HideCustomAd takes the same kind of number, whereas
    // ShowCustomAdPos and HideCustomAdPos go by sceneId.
    virtual void ShowCustomAd(int type, float x, float y);
    virtual void HideCustomAd(int type);
    virtual void ShowCustomAdPos(const std::string& sceneId, float pivotX, float pivotY, float x, float y);
    virtual void HideCustomAdPos(const std::string& sceneId);
    virtual bool GetTemplateAdFlag();
    virtual void ShowTemplateAd(const std::string& scene);
    virtual void HideTemplateAd();
    virtual bool GetNativeIconFlag();
    virtual void ShowNativeIcon(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon();
    virtual bool GetBlockFlag();
    virtual void ShowBlock(const std::string& scene);
    virtual void HideBlock();
    virtual bool GetNavigateBoxBannerFlag();
    virtual void ShowNavigateBoxBanner(const std::string& scene);
    virtual void HideNavigateBoxBanner();
    virtual bool GetPatchAdFlag();
    virtual void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                             float widthNormalize, float heightNormalize);
    virtual void HidePatchAd();
    virtual void SetADLoadingState(bool isOn);
    virtual bool IsSupportExitRetention();
    virtual void PopUpExitRetention();
    virtual bool HasExit();
    // The default quits the application, so calling it is not a harmless probe; ask HasExit
    // instead.
    virtual void Exit();
    virtual ChannelName GetChannelName();
    virtual bool HasGameCounsel();
    virtual void OpenReview();
    virtual void OpenNativeReview();
    virtual void OpenStore(const std::string& pkm);
    // Empty optional: the channel answers none.
    virtual std::optional<std::string> GetNetWorkCountryIso();
    virtual DeviceType GetDeviceType();
    virtual NetworkType GetNetworkType();
    // As with the country code, the optional can be empty; test it before using the text.
    virtual std::optional<std::string> GetSDKUserID();
    virtual std::optional<std::string> GetSdkUID();
    virtual std::optional<std::string> GetDeviceUniqueID();
    virtual glm::vec2 GetMiniGameScreenSize();
    virtual bool CanRecord();
    virtual bool StartRecord();
    virtual bool StopRecord();
    virtual float GetRecordDuration();
    virtual bool CanShareRecord();
    virtual void ShareRecord(Action success, TextAction fail, Action cancel, const std::string& title,
                             const std::vector<std::string>& topics);
    virtual void ClearRecord();
    virtual void OpenCustomerService(Action success, Action fail);
    virtual bool HasCustomerService();
    virtual bool IsSupportShortcut();
    virtual void CreateShortcut(Action success, Action fail);
    virtual bool IsSupportCommonUse();
    virtual void AddCommonUse(Action success, Action fail);
    // No callback in the signature: a channel that implements payment has to report the result by
    // another way than this call's arguments.
    virtual void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc);
    virtual void RestoreCompletedPayInfo(Action success, TextAction fail);
    // Answers through one callback taking a success flag and a list; there is no separate fail.
    virtual void RequestProductInfo(RequestProductInfoResult complete);
    virtual void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
    virtual void Gift(const std::string& giftCode);
    virtual bool CanGift();
    // Three overloads by value type. A double argument is ambiguous between int and float and does
    // not compile, so pass 1.5f and not 1.5. Overriding one overload in a channel hides the other
    // two for calls made through that channel's type unless it adds a using declaration.
    virtual void DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level);
    virtual void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
    virtual void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    virtual void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<PelValue>& keyValues);
    virtual void DoEventMultiple(const std::string& eventName, const std::vector<PelValue>& keyValues);
    // Passing a vector selects the form above, which has no level; with KVItems the level is
    // required, since there is no default argument.
    virtual void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void SetUserProperty(const std::vector<PelValue>& data);
    virtual void SetUserProperty(const KVItems& items);
    virtual void TrackUserProperty(const KVItems& items);
    virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    // An empty optional is a legal argument; a channel has to check it before reading the
    // dictionary.
    virtual void Share(const std::optional<PelJsonObject>& dictionary, Action success,
                       std::function<void(int code, const std::string& text)> fail);
    virtual void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result);
    virtual void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    virtual void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                   const std::string& query, Action success);
    virtual void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                  const std::string& taskId, const std::string& ext, Action success);
    // Empty: the channel makes no button.
    virtual std::shared_ptr<IWeChatGameClubBtn> CreateWeChatGameClubButton(int left, int top, int width, int height,
                                                                           const std::string& imageUrl);
    // The success callback gets an optional list, so a channel can report a reply without data;
    // check the optional before the list.
    virtual void GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                                       std::function<void(const std::optional<std::vector<GameClubDataByType>>&)> success,
                                       TextAction fail);
    virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                                 Action success, TextAction fail);
    virtual void GetShareTaskDetail(const std::string& taskId,
                                    std::function<void(const std::vector<ShareTaskDetailInfo>&)> success, TextAction fail);
    virtual void GetRankData(const RankData& rankData, std::function<void(const std::vector<RankResponseInfo>&)> success,
                             TextAction fail);
    virtual void UploadUserRankData(const UpScore& upScore, Action success, TextAction fail);
    virtual void RequestRemoteConfig(TextAction complete);
    virtual void PlayMiniGameBgm(const std::string& url);
    virtual void StopMiniGameBgm();
    virtual void UmaTrackEvent(const std::string& eventId);
    virtual void UmaTrackEvent(const std::string& eventId, const std::vector<PelValue>& keyValues);
    // No default arguments are declared on these virtuals, so the caller passes headers and
    // timeout on each request.
    virtual void HttpPost(const std::string& url, const std::string& data,
                          std::function<void(const HttpPostSuccessResult&)> success, TextAction fail,
                          const HeaderMap& header, int timeOut);
    virtual void HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
                         TextAction fail, const HeaderMap& header, int timeOut);
    virtual int ShowToast(const std::string& text, bool blocksRaycasts, float duration);
    virtual void CloudArchive_Initialize(Action success, TextAction fail);
    virtual void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, TextAction fail);
    virtual void CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                                      TextAction fail);
    // Returns nothing and takes no callback, so a channel cannot report a failed write through it.
    virtual void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
    virtual void CloudArchive_UploadSync();
    virtual bool IsSeaApp();
    virtual void GetNTP(std::function<void(std::int64_t)> success, TextAction fail);
    virtual void GetIp(TextAction success, TextAction fail);
    virtual void GetArea(std::function<void(const AreaData&)> success, TextAction fail);
    virtual bool HasMoreGame();
    virtual void OpenMoreGame();
    virtual void MPush_ReqItems(const std::string& planId, int count, std::function<void(const MPushReqItemsData&)> success,
                                TextAction fail);
    virtual void MPush_ClickItem(const MPushContent& content, Action success, TextAction fail);
    // The route and body are references, good for the duration of the call; a channel that sends
    // them later has to copy them.
    virtual void DorvApi_User(const std::string& route, const Json& body,
                              std::function<void(const DorvApiResponse&)> response, TextAction fail);
    virtual bool GetSpecialGameSwitch();
    virtual bool IsEnterFromSidebar();
    virtual bool IsSupportSidebar();
    virtual void NavigateToSidebar(Action success, TextAction fail);
    virtual bool CanShareVideoToRank();
    virtual void ShareVideoToRank(const std::string& title, const std::string& desc, const std::string& tag,
                                  const std::vector<std::string>& topics,
                                  std::function<void(const ShareAppSuccessResult&)> success, TextAction fail, Action cancel);
    virtual void RequestVideoLikeRank(const std::string& tag, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                                      TextAction fail, int numOfTop, int rankType, bool showToast);
    virtual void RequestVideoTimeRank(const std::string& tag, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                                      TextAction fail, int numOfTop, bool showToast);
    virtual void NavigateToVideoView(const std::string& videoId, Action success, Action fail, Action complete);
    virtual void SkipSubscribePage();
    // The file lists here and below are returned directly, so the work of gathering them is done
    // before the call returns.
    virtual std::vector<std::string> GetAAAndroidBundleFiles();
    virtual std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    virtual void ShowPrivacy();
    virtual bool IsEURegion();
    virtual void GetGameJson(const std::string& matchVersion, TextAction onDataReceived);
    virtual bool IsSupportPrivacyBtn();
    virtual void OpenWifiSettings();
    virtual void OpenPhoneSettings();
    virtual void PhoneVibrate(const std::string& type);
    virtual void GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)> success, Action fail);
    // This and the next method report through one callback, with a bool for the outcome and a
    // text; there is no separate fail.
    virtual void SetImRankData(const ImRankData& imRankData, std::function<void(bool, const std::string&)> action);
    virtual void ShowImRankList(const ImRankListInfo& imRankListInfo, std::function<void(bool, const std::string&)> action);
    virtual void RequestAssetDelivery(const std::string& packName, std::function<void(const std::string& code, const std::string& data)> action);
    // Returned directly; a channel whose pack is not there yet can say so only by what it returns,
    // such as the empty text of the default.
    virtual std::string GetAssetPath(const std::string& packName);
    virtual void RemovePack(const std::string& packName);
    virtual void CancelPack(const std::string& packName);
    virtual DeviceInfo GetDeviceInfo();
    virtual void GetSubsidyInfo(std::function<void(const SubsidyInfoResult&)> success, TextAction fail);
    virtual engine::ScreenRect GetSafeArea();

    // The channel's own HTTP client, made at the first request on a persistent object of its own.
    PelHttpClient* HttpClient();

protected:
    // "[BaseSdk] " + text through PellonSdk::Log.
    static void Debug(const std::string& text);

private:
    // Empty until HttpClient() runs for the first time. Go through that method and not this field,
    // or the client may be null.
    engine::Ref<PelHttpClient> httpClient_;
};

}  // namespace Pellon
