// The channel defaults that only log or answer "not supported". Those that do real work are in
// BaseSdkServices.cpp.
#include "sdk/channels/BaseSdk.h"

#include "engine/platform/AppInfo.h"
#include "engine/scene/SceneObject.h"
#include "sdk/core/PellonSdk.h"
#include "sdk/net/PelHttpClient.h"

namespace Pellon {
namespace {
std::string Flag(bool b) { return b ? "true" : "false"; }
// Floats go through PelValue and ToText instead of std::to_string, which would pad 0.5 to
// 0.500000.
std::string Num(float f) { return ToText(PelValue(f)); }
// Starts from an empty JSON array, so a call without values is logged as an array as well. Each
// value adds one element, in the order given; keys and values are not paired up here.
std::string Values(const std::vector<PelValue>& values) {
    Json out = Json::array();
    for (const auto& v : values) out.push_back(ToJsonValue(v));
    return PelJson::Dump(out);
}
std::string Items(const KVItems& items) { return KVItemsExtension::ToTrackDictionaryData(items).ToJson(); }
// Shared answer of the yes/no queries: one log line naming the query, then false. The line goes
// out on each call, so a game that polls HasVideo every frame sends one line a frame.
bool No(const char* name) {
    PellonSdk::Log(std::string("[BaseSdk] ") + name + " 默认返回:false");
    return false;
}
}  // namespace

// Defaulted here and not in the header, because PelHttpClient is a complete type here and
// httpClient_ may need that to be destroyed.
BaseSdk::~BaseSdk() = default;

void BaseSdk::Debug(const std::string& text) { PellonSdk::Log("[BaseSdk] " + text); }

void BaseSdk::OnCreate(std::shared_ptr<BaskSdkListener> sdkListener) {
    // The listener is stored before the virtual OnCreate() runs, so the channel's start-up code
    // can already use SdkListener. A null argument replaces an earlier listener too.
    SdkListener = std::move(sdkListener);
    OnCreate();
}

PelHttpClient* BaseSdk::HttpClient() {
    // Later calls return the client made by the first. The check and the store below are not
    // locked, so callers must stay on one thread or arrange their own order.
    if (PelHttpClient* present = httpClient_.Get()) return present;
    PelHttpClient* client = PelHttpClient::CreateInstance();
    // The client's object is marked to survive scene loads; without it a scene change could
    // destroy the client while a request is still running.
    engine::SceneObject::DontDestroyOnLoad(client->gameObject());
    httpClient_ = client;
    return client;
}

// Login of a channel that does not implement it never answers.
void BaseSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)>, Action) { Debug("LoginGoogle 空实现！"); }
void BaseSdk::Login(Action, Action) { Debug("Login 空实现！"); }

void BaseSdk::ShowVideo(const std::string& sceneName, Action, Action fail) {
    Debug("ShowVideo 空实现！sceneName：" + sceneName + " 触发失败回调");
    // Runs before ShowVideo returns. The success callback is not called, so a reward granted there
    // is not given on a channel without video.
    Call(fail);
}
bool BaseSdk::HasVideo() { return No("HasVideo"); }
bool BaseSdk::IsClickTriggerVideo() { return No("IsClickTriggerVideo"); }
bool BaseSdk::HasInters() { return No("HasInters"); }

void BaseSdk::ShowInters(const std::string& scene, Action onClose) {
    Debug("ShowInters  空实现！ sceneName：" + scene);
    Debug("ShowInters  触发onclose");
    // No ad is shown, yet onClose runs at once, so game flow that continues after the ad is not
    // stuck.
    Call(onClose);
}

void BaseSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    Debug("ShowInterstitial  空实现！ sceneName：" + sceneName);
    Debug("ShowInterstitial  触发onShow");
    Debug("ShowInterstitial  触发onClose");
    // Both callbacks run, in the order of a real ad: what a game pauses in onShow it can resume in
    // onClose. Swapping them would leave such a game paused.
    Call(onShow);
    Call(onClose);
}

void BaseSdk::ShowBanner(BannerType bannerType) { Debug("ShowBanner 空实现！ type:" + std::to_string(static_cast<int>(bannerType))); }
void BaseSdk::HideBanner() { Debug("HideBanner 空实现！"); }
bool BaseSdk::HasBigNative() { return No("HasBigNative"); }
void BaseSdk::HideBigNative() { Debug("HideBigNative 空实现！"); }
void BaseSdk::ShowBigNative(const std::string& scene) { Debug("ShowBigNative 空实现！ scene:" + scene); }
bool BaseSdk::HasNative() { return No("HasNative"); }
void BaseSdk::ShowNativeAd(const std::string& scene) { Debug("ShowNativeAd 空实现！ scene:" + scene); }
void BaseSdk::HideNative() { Debug("HideNative 空实现！"); }
void BaseSdk::ShowFloatIconAd(float posX, float posY) { Debug("ShowFloatIconAd 空实现！ x:" + Num(posX) + " y:" + Num(posY)); }
void BaseSdk::HideFloatIcon() { Debug("HideFloatIcon 空实现！"); }
void BaseSdk::ShowCustomAd(int type, float x, float y) {
    Debug("ShowCustomAd 空实现！ type:" + std::to_string(type) + " x:" + Num(x) + " y:" + Num(y));
}
void BaseSdk::HideCustomAd(int type) { Debug("HideCustomAd 空实现！ type:" + std::to_string(type)); }
void BaseSdk::ShowCustomAdPos(const std::string& sceneId, float pivotX, float pivotY, float x, float y) {
    Debug("ShowCustomAdPos 空实现！ sceneId:" + sceneId + " pivot:(" + Num(pivotX) + "," + Num(pivotY) + ") pos:(" + Num(x) +
          "," + Num(y) + ")");
}
void BaseSdk::HideCustomAdPos(const std::string& sceneId) { Debug("HideCustomAdPos 空实现！ sceneId:" + sceneId); }
// For each of the ad kinds from here to the patch ad, the flag query answers false and the show
// and hide defaults do nothing but log. They take no callback, so the caller gets no sign that no
// ad appeared.
bool BaseSdk::GetTemplateAdFlag() { return No("GetTemplateAdFlag"); }
void BaseSdk::ShowTemplateAd(const std::string& scene) { Debug("ShowTemplateAd 空实现！ scene:" + scene); }
void BaseSdk::HideTemplateAd() { Debug("HideTemplateAd 空实现！"); }
bool BaseSdk::GetNativeIconFlag() { return No("GetNativeIconFlag"); }
void BaseSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    Debug("ShowNativeIcon 空实现！ scene:" + scene + " spx:" + Num(spx) + " spy:" + Num(spy));
}
void BaseSdk::HideNativeIcon() { Debug("HideNativeIcon 空实现！"); }
bool BaseSdk::GetBlockFlag() { return No("GetBlockFlag"); }
void BaseSdk::ShowBlock(const std::string& scene) { Debug("ShowBlock 空实现！ scene:" + scene); }
void BaseSdk::HideBlock() { Debug("HideBlock 空实现！"); }
bool BaseSdk::GetNavigateBoxBannerFlag() { return No("GetNavigateBoxBannerFlag"); }
void BaseSdk::ShowNavigateBoxBanner(const std::string& scene) { Debug("ShowNavigateBoxBanner 空实现！ scene:" + scene); }
void BaseSdk::HideNavigateBoxBanner() { Debug("HideNavigateBoxBanner 空实现！"); }
bool BaseSdk::GetPatchAdFlag() { return No("GetPatchAdFlag"); }
void BaseSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                          float widthNormalize, float heightNormalize) {
    // Logged as x, y, width, height, exactly as passed: no clamping or conversion to pixels takes
    // place.
    Debug("ShowPatchAd 空实现！ scene:" + scene + " type:" + std::to_string(static_cast<int>(type)) + " rect:(" +
          Num(xNormalize) + "," + Num(yNormalize) + "," + Num(widthNormalize) + "," + Num(heightNormalize) + ")");
}
void BaseSdk::HidePatchAd() { Debug("HidePatchAd 空实现！"); }
void BaseSdk::SetADLoadingState(bool isOn) { Debug("SetADLoadingState 空实现！ isOn:" + Flag(isOn)); }
bool BaseSdk::IsSupportExitRetention() { return No("IsSupportExitRetention"); }
void BaseSdk::PopUpExitRetention() { Debug("PopUpExitRetention 空实现！"); }
// False only answers the query; Exit below does not consult it and still quits the application.
bool BaseSdk::HasExit() { return No("HasExit"); }

// One of the few defaults here with a real effect. A channel that wants its own exit dialog has to
// override it and decide itself when to quit.
void BaseSdk::Exit() {
    Debug("Exit 退出应用");
    engine::AppInfo::Quit();
}

ChannelName BaseSdk::GetChannelName() { return ChannelName::Unknown; }
bool BaseSdk::HasGameCounsel() { return No("HasGameCounsel"); }
void BaseSdk::OpenReview() { Debug("OpenReview 空实现！"); }
void BaseSdk::OpenNativeReview() { Debug("OpenNativeReview 空实现！"); }
void BaseSdk::OpenStore(const std::string& pkm) { Debug("OpenStore 空实现！ pkm:" + pkm); }
// Returns the text "unknown", not an empty optional, so testing the optional alone does not reveal
// the missing country code.
std::optional<std::string> BaseSdk::GetNetWorkCountryIso() { return std::string("unknown"); }

// Start and stop answer false as well as the query, so a caller that skips CanRecord still learns
// that nothing is recorded.
bool BaseSdk::CanRecord() { return No("CanRecord"); }
bool BaseSdk::StartRecord() { return No("StartRecord"); }
bool BaseSdk::StopRecord() { return No("StopRecord"); }
float BaseSdk::GetRecordDuration() { return 0.0f; }
bool BaseSdk::CanShareRecord() { return No("CanShareRecord"); }
void BaseSdk::ShareRecord(Action, TextAction fail, Action, const std::string&, const std::vector<std::string>&) {
    Debug("ShareRecord 不支持！");
    // Neither success nor cancel runs. The text is not uniform across the defaults: "no support"
    // here, "not support" in UploadShareTask, so callers should react to the callback and not
    // compare the text.
    Call(fail, std::string("no support"));
}
void BaseSdk::ClearRecord() { Debug("ClearRecord 空实现！"); }
void BaseSdk::OpenCustomerService(Action, Action fail) {
    Debug("OpenCustomerService 不支持！");
    Call(fail);
}
bool BaseSdk::HasCustomerService() { return No("HasCustomerService"); }
bool BaseSdk::IsSupportShortcut() { return No("IsSupportShortcut"); }
void BaseSdk::CreateShortcut(Action, Action fail) {
    Debug("CreateShortcut 不支持！");
    Call(fail);
}
bool BaseSdk::IsSupportCommonUse() { return No("IsSupportCommonUse"); }
void BaseSdk::AddCommonUse(Action, Action fail) {
    Debug("AddCommonUse 不支持！");
    Call(fail);
}

// No result is reported: a channel that does not implement payment answers purchases with silence.
void BaseSdk::Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) {
    Debug("Pay 空实现！ price:" + std::to_string(price) + " productId:" + productId + " productName:" + productName +
          " productDesc:" + productDesc);
}
void BaseSdk::RestoreCompletedPayInfo(Action, TextAction fail) {
    Debug("RestoreCompletedPayInfo 不支持！");
    Call(fail, std::string("no support in  current app channel"));
}
void BaseSdk::RequestProductInfo(RequestProductInfoResult complete) {
    Debug("RequestProductInfo 不支持！触发失败回调");
    // The single callback carries the outcome: the flag is false and the list empty. Check the
    // flag first, since an empty list alone could also mean a store without products.
    Call(complete, false, std::vector<ProductInfo>{});
}
// The unnamed bool, requestNew in the header, has no effect here: there are no stored states to
// reuse or refresh.
void BaseSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool) {
    Debug("RequestSubscribeStates 不支持！");
    Call(complete, false, std::vector<SubscribeState>{});
}
void BaseSdk::Gift(const std::string& giftCode) { Debug("Gift 空实现！ giftCode:" + giftCode); }
bool BaseSdk::CanGift() { return No("CanGift"); }

// The event defaults do nothing beyond their log line, so a channel that is to deliver events to
// an analytics service has to override them.
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level) {
    Debug("DotEvent eventName:" + eventName + " " + field + ":" + value + " level:" + EventLevelName(level));
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
    Debug("DotEvent eventName:" + eventName + " " + field + ":" + std::to_string(value) + " level:" + EventLevelName(level));
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    Debug("DotEvent eventName:" + eventName + " " + field + ":" + Num(value) + " level:" + EventLevelName(level));
}
// The level comes before the values here, unlike in the KVItems form below, where it is last.
void BaseSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<PelValue>& keyValues) {
    Debug("DoEventMultipleWithLevel eventName:" + eventName + " level:" + EventLevelName(level) + " keyValues:" + Values(keyValues));
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const std::vector<PelValue>& keyValues) {
    Debug("DoEventMultiple eventName:" + eventName + " keyValues:" + Values(keyValues));
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Debug("DoEventMultiple eventName:" + eventName + " items:" + Items(items) + " level:" + EventLevelName(level));
}
void BaseSdk::SetUserProperty(const std::vector<PelValue>& data) { Debug("SetUserProperty data:" + Values(data)); }
void BaseSdk::SetUserProperty(const KVItems& items) { Debug("SetUserProperty items:" + Items(items)); }
void BaseSdk::TrackUserProperty(const KVItems& items) { Debug("TrackUserProperty items:" + Items(items)); }
void BaseSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Debug("Track eventName:" + eventName + " items:" + Items(items) + " level:" + EventLevelName(level));
}

void BaseSdk::Share(const std::optional<PelJsonObject>&, Action, std::function<void(int, const std::string&)> fail) {
    Debug("Share 不支持分享");
    // The code -1 and the text are fixed. The dictionary is neither read nor logged, so an empty
    // optional gives the same answer.
    Call(fail, -1, std::string("不支持分享"));
}
// The share defaults never call their result callbacks.
void BaseSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action) {
    Debug("ShareApp 空实现！ title:" + title + " imageUrl:" + imageUrl + " imageUrlId:" + imageUrlId);
}
void BaseSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    Debug("SetShareStyle 空实现！ title:" + title + " imageUrl:" + imageUrl + " imageUrlId:" + imageUrlId);
}
void BaseSdk::ShareAppWithQuery(const std::string& title, const std::string&, const std::string&, const std::string& query,
                                Action) {
    // The image arguments are unnamed and left out of the line; ShareApp logs them.
    Debug("ShareAppWithQuery 空实现！ title:" + title + " query:" + query);
}
void BaseSdk::ShareAppWithTask(const std::string& title, const std::string&, const std::string&, const std::string& taskId,
                               const std::string& ext, Action) {
    Debug("ShareAppWithTask 空实现！ title:" + title + " taskId:" + taskId + " ext:" + ext);
}
std::shared_ptr<IWeChatGameClubBtn> BaseSdk::CreateWeChatGameClubButton(int, int, int, int, const std::string&) {
    Debug("CreateWeChatGameClubButton 空实现！");
    // Returns a real object and not null, so a game can call the button's methods without a check.
    // The position, size and image are ignored.
    return std::make_shared<SimpleWeChatGameClubBtn>();
}
void BaseSdk::GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>&,
                                    std::function<void(const std::optional<std::vector<GameClubDataByType>>&)>,
                                    TextAction fail) {
    Debug("GetWeChatGameClubData 不支持！");
    // The success callback, which would take an optional list, does not run; a caller sees
    // unsupported as failure and not as an empty list.
    Call(fail, std::string("no support"));
}
void BaseSdk::UploadShareTask(const std::string&, const std::string&, const std::string&, Action, TextAction fail) {
    Debug("UploadShareTask 不支持！");
    Call(fail, std::string("not support"));
}
void BaseSdk::GetShareTaskDetail(const std::string&, std::function<void(const std::vector<ShareTaskDetailInfo>&)>,
                                 TextAction fail) {
    Debug("GetShareTaskDetail 不支持！");
    Call(fail, std::string("not support"));
}
void BaseSdk::GetRankData(const RankData&, std::function<void(const std::vector<RankResponseInfo>&)>, TextAction fail) {
    Debug("GetRankData 不支持！");
    Call(fail, std::string("no support"));
}
void BaseSdk::UploadUserRankData(const UpScore&, Action, TextAction fail) {
    Debug("UploadUserRankData 不支持！");
    Call(fail, std::string("no support"));
}
void BaseSdk::RequestRemoteConfig(TextAction complete) {
    Debug("RequestRemoteConfig  不支持！ 返回空");
    // The signature has no failure callback, so an empty string has to stand for no configuration.
    // Callers must handle it before parsing the text.
    Call(complete, std::string());
}
void BaseSdk::PlayMiniGameBgm(const std::string& url) { Debug("PlayMiniGameBgm 空实现！ url:" + url); }
void BaseSdk::StopMiniGameBgm() { Debug("StopMiniGameBgm 空实现！"); }
void BaseSdk::UmaTrackEvent(const std::string& eventId) { Debug("UmaTrackEvent eventId:" + eventId); }
void BaseSdk::UmaTrackEvent(const std::string& eventId, const std::vector<PelValue>& keyValues) {
    Debug("UmaTrackEvent eventId:" + eventId + " keyValues:" + Values(keyValues));
}

void BaseSdk::CloudArchive_Initialize(Action success, TextAction) {
    Debug("CloudArchive_Initialize  默认初始化成功！");
    // Reports success although the archive reads below fail and the write is dropped. A successful
    // initialisation therefore does not show that saves are kept.
    Call(success);
}
void BaseSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)>, TextAction fail) {
    Debug("CloudArchive_GetKeys 不支持！");
    Call(fail, std::string("no support"));
}
void BaseSdk::CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)>,
                                   TextAction fail) {
    Debug("CloudArchive_GetData 不支持！ key:" + key);
    Call(fail, std::string("no support"));
}
void BaseSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string&) {
    // The content is not stored, and is left out of the log; the caller gets no callback to learn
    // of it. A later CloudArchive_GetData for the same key ends in fail.
    Debug("CloudArchive_SetData 空实现！ key:" + key + " version:" + std::to_string(version));
}
void BaseSdk::CloudArchive_UploadSync() { Debug("CloudArchive_UploadSync 空实现！"); }

bool BaseSdk::HasMoreGame() { return No("HasMoreGame"); }
void BaseSdk::OpenMoreGame() { Debug("OpenMoreGame 空实现！"); }
void BaseSdk::MPush_ReqItems(const std::string&, int, std::function<void(const MPushReqItemsData&)>, TextAction fail) {
    Debug("MPush_ReqItems 不支持！");
    Call(fail, std::string("no support"));
}
void BaseSdk::MPush_ClickItem(const MPushContent&, Action, TextAction fail) {
    Debug("MPush_ClickItem 不支持！");
    Call(fail, std::string("no support"));
}
void BaseSdk::DorvApi_User(const std::string& route, const Json&, std::function<void(const DorvApiResponse&)>, TextAction fail) {
    // Only the route is logged; the request body is left out.
    Debug("DorvApi_User 不支持！ route:" + route);
    Call(fail, std::string("no support"));
}
bool BaseSdk::GetSpecialGameSwitch() { return No("GetSpecialGameSwitch"); }
bool BaseSdk::IsEnterFromSidebar() { return No("IsEnterFromSidebar"); }
bool BaseSdk::IsSupportSidebar() { return No("IsSupportSidebar"); }
void BaseSdk::NavigateToSidebar(Action, TextAction fail) {
    Debug("NavigateToSidebar 不支持！");
    Call(fail, std::string("not support"));
}
bool BaseSdk::CanShareVideoToRank() { return No("CanShareVideoToRank"); }
void BaseSdk::ShareVideoToRank(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&,
                               std::function<void(const ShareAppSuccessResult&)>, TextAction fail, Action) {
    // Ends in fail alone: success and cancel stay uncalled, so exactly one outcome is reported.
    Debug("ShareVideoToRank 不支持！");
    Call(fail, std::string("not support"));
}
void BaseSdk::RequestVideoLikeRank(const std::string&, std::function<void(const PellonHttpModel::VideoRankRsp&)>,
                                   TextAction fail, int, int, bool) {
    // The count, type and toast arguments are ignored, so even showToast set to true brings up no
    // toast.
    Debug("RequestVideoLikeRank 不支持！");
    Call(fail, std::string("not support"));
}
void BaseSdk::RequestVideoTimeRank(const std::string&, std::function<void(const PellonHttpModel::VideoRankRsp&)>,
                                   TextAction fail, int, bool) {
    Debug("RequestVideoTimeRank 不支持！");
    Call(fail, std::string("not support"));
}
void BaseSdk::NavigateToVideoView(const std::string& videoId, Action, Action fail, Action complete) {
    Debug("NavigateToVideoView 不支持！ videoId:" + videoId);
    // The complete callback runs after fail, so code that cleans up in complete sees the failure
    // already handled. Both run before the method returns.
    Call(fail);
    Call(complete);
}
void BaseSdk::SkipSubscribePage() { Debug("SkipSubscribePage 空实现！"); }
void BaseSdk::ShowPrivacy() { Debug("ShowPrivacy 空实现！"); }
bool BaseSdk::IsEURegion() { return No("IsEURegion"); }
// The callback is unnamed and not called. A caller that waits for the data before going on would
// wait without end on a channel that keeps this default.
void BaseSdk::GetGameJson(const std::string& matchVersion, TextAction) { Debug("GetGameJson 空实现！ matchVersion:" + matchVersion); }
bool BaseSdk::IsSupportPrivacyBtn() { return No("IsSupportPrivacyBtn"); }
void BaseSdk::OpenWifiSettings() { Debug("OpenWifiSettings 空实现！"); }
void BaseSdk::OpenPhoneSettings() { Debug("OpenPhoneSettings 空实现！"); }
void BaseSdk::PhoneVibrate(const std::string& type) { Debug("PhoneVibrate 空实现！ type:" + type); }
void BaseSdk::GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)>, Action fail) {
    Debug("GetFeatureWhitelist 不支持！");
    Call(fail);
}
void BaseSdk::SetImRankData(const ImRankData&, std::function<void(bool, const std::string&)> action) {
    // No Debug line: the reason goes to the callback as text next to false. Without a callback the
    // call leaves no trace.
    Call(action, false, std::string("SetImRankData 空实现!"));
}
void BaseSdk::ShowImRankList(const ImRankListInfo&, std::function<void(bool, const std::string&)> action) {
    Call(action, false, std::string("ShowImRankList 空实现!"));
}
void BaseSdk::RequestAssetDelivery(const std::string&, std::function<void(const std::string&, const std::string&)> action) {
    Debug("RequestAssetDelivery 空实现!");
    // Answers with both texts empty, code and data. The callback has no success flag, so an empty
    // code has to be treated as no delivery.
    Call(action, std::string(), std::string());
}
// Empty means no path. Test for it before joining a file name, or the result is a bare relative
// name.
std::string BaseSdk::GetAssetPath(const std::string&) {
    Debug("GetAssetPath 空实现!");
    return {};
}
void BaseSdk::RemovePack(const std::string& packName) { Debug("RemovePack 空实现！ packName:" + packName); }
void BaseSdk::CancelPack(const std::string& packName) { Debug("CancelPack 空实现！ packName:" + packName); }
void BaseSdk::GetSubsidyInfo(std::function<void(const SubsidyInfoResult&)>, TextAction fail) {
    Debug("GetSubsidyInfo 不支持！");
    Call(fail, std::string("not support"));
}

}  // namespace Pellon
