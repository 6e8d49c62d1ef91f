// The facade operations that forward to the channel and do nothing more. Without a channel an
// operation without a result does nothing (no callback is called) and a flag answers false.
#include "sdk/core/PellonSdk.h"

namespace Pellon {

// The && tests channel_ before calling through it, so a null channel is not dereferenced. False
// therefore means either no channel or a channel that answered no, and the caller cannot tell
// which.
bool PellonSdk::GetVideoFlag() { return channel_ && channel_->HasVideo(); }
bool PellonSdk::IsClickTriggerVideo() { return channel_ && channel_->IsClickTriggerVideo(); }
// This and the next two change name on the way to the channel, where they are HasInters, HasNative
// and HasBigNative. The flags below them keep their names.
bool PellonSdk::GetIntersFlag() { return channel_ && channel_->HasInters(); }
bool PellonSdk::GetNativeFlag() { return channel_ && channel_->HasNative(); }
bool PellonSdk::GetBigNativeFlag() { return channel_ && channel_->HasBigNative(); }
bool PellonSdk::GetTemplateAdFlag() { return channel_ && channel_->GetTemplateAdFlag(); }
bool PellonSdk::GetNativeIconFlag() { return channel_ && channel_->GetNativeIconFlag(); }
bool PellonSdk::GetBlockFlag() { return channel_ && channel_->GetBlockFlag(); }
bool PellonSdk::GetNavigateBoxBannerFlag() { return channel_ && channel_->GetNavigateBoxBannerFlag(); }
bool PellonSdk::GetPatchAdFlag() { return channel_ && channel_->GetPatchAdFlag(); }
bool PellonSdk::HasExit() { return channel_ && channel_->HasExit(); }
bool PellonSdk::IsSupportExitRetention() { return channel_ && channel_->IsSupportExitRetention(); }
bool PellonSdk::HasGameCounsel() { return channel_ && channel_->HasGameCounsel(); }
bool PellonSdk::CanRecord() { return channel_ && channel_->CanRecord(); }
// A command rather than a query, though it has the same shape: each call is passed on, and
// CanRecord is not asked first.
bool PellonSdk::StartRecord() { return channel_ && channel_->StartRecord(); }
bool PellonSdk::CanShareRecord() { return channel_ && channel_->CanShareRecord(); }
bool PellonSdk::HasCustomerService() { return channel_ && channel_->HasCustomerService(); }
bool PellonSdk::IsSupportShortcut() { return channel_ && channel_->IsSupportShortcut(); }
bool PellonSdk::IsSupportCommonUse() { return channel_ && channel_->IsSupportCommonUse(); }
bool PellonSdk::CanGift() { return channel_ && channel_->CanGift(); }
bool PellonSdk::HasMoreGame() { return channel_ && channel_->HasMoreGame(); }
bool PellonSdk::GetSpecialGameSwitch() { return channel_ && channel_->GetSpecialGameSwitch(); }
bool PellonSdk::IsEnterFromSidebar() { return channel_ && channel_->IsEnterFromSidebar(); }
bool PellonSdk::IsSupportSidebar() { return channel_ && channel_->IsSupportSidebar(); }
bool PellonSdk::CanShareVideoToRank() { return channel_ && channel_->CanShareVideoToRank(); }
bool PellonSdk::IsEURegion() { return channel_ && channel_->IsEURegion(); }
bool PellonSdk::IsSupportPrivacyBtn() { return channel_ && channel_->IsSupportPrivacyBtn(); }

// Both callbacks are Action, so swapping them would still compile; keep success first in both the
// signature and the call. They arrive by value and are moved on, which avoids another copy here.
void PellonSdk::InitSdk(Action success, Action fail) {
    if (channel_) channel_->InitSdk(std::move(success), std::move(fail));
}
void PellonSdk::Login(Action success, Action fail) {
    if (channel_) channel_->Login(std::move(success), std::move(fail));
}
void PellonSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail) {
    if (channel_) channel_->LoginGoogle(std::move(success), std::move(fail));
}
// No flag is asked first: the show operations are forwarded even when the matching flag would
// answer false, and the channel decides what happens then.
void PellonSdk::ShowBanner(BannerType bannerType) {
    if (channel_) channel_->ShowBanner(bannerType);
}
void PellonSdk::HideBanner() {
    if (channel_) channel_->HideBanner();
}
// scene is not checked, so an empty one is forwarded too. The reference is only promised for this
// call; a channel that needs the text later has to keep its own copy.
void PellonSdk::ShowNativeAd(const std::string& scene) {
    if (channel_) channel_->ShowNativeAd(scene);
}
void PellonSdk::HideNative() {
    if (channel_) channel_->HideNative();
}
void PellonSdk::ShowBigNative(const std::string& scene) {
    if (channel_) channel_->ShowBigNative(scene);
}
void PellonSdk::HideBigNative() {
    if (channel_) channel_->HideBigNative();
}
// The coordinates go through without scaling or clamping, so the caller must use the unit and
// origin the channel expects.
void PellonSdk::ShowFloatIconAd(float posX, float posY) {
    if (channel_) channel_->ShowFloatIconAd(posX, posY);
}
void PellonSdk::HideFloatIcon() {
    if (channel_) channel_->HideFloatIcon();
}
// Nothing is remembered here about what is on show, so the caller keeps the type and passes it to
// HideCustomAd.
void PellonSdk::ShowCustomAd(int type, float x, float y) {
    if (channel_) channel_->ShowCustomAd(type, x, y);
}
void PellonSdk::HideCustomAd(int type) {
    if (channel_) channel_->HideCustomAd(type);
}
// Keyed by sceneId instead of a type number. The four floats would compile in any order, so keep
// the pivot before the position as the call does.
void PellonSdk::ShowCustomAdPos(const std::string& sceneId, float pivotX, float pivotY, float x, float y) {
    if (channel_) channel_->ShowCustomAdPos(sceneId, pivotX, pivotY, x, y);
}
void PellonSdk::HideCustomAdPos(const std::string& sceneId) {
    if (channel_) channel_->HideCustomAdPos(sceneId);
}
void PellonSdk::ShowTemplateAd(const std::string& scene) {
    if (channel_) channel_->ShowTemplateAd(scene);
}
void PellonSdk::HideTemplateAd() {
    if (channel_) channel_->HideTemplateAd();
}
void PellonSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    if (channel_) channel_->ShowNativeIcon(scene, spx, spy);
}
void PellonSdk::HideNativeIcon() {
    if (channel_) channel_->HideNativeIcon();
}
void PellonSdk::ShowBlock(const std::string& scene) {
    if (channel_) channel_->ShowBlock(scene);
}
void PellonSdk::HideBlock() {
    if (channel_) channel_->HideBlock();
}
void PellonSdk::ShowNavigateBoxBanner(const std::string& scene) {
    if (channel_) channel_->ShowNavigateBoxBanner(scene);
}
void PellonSdk::HideNavigateBoxBanner() {
    if (channel_) channel_->HideNavigateBoxBanner();
}
// Position and size are forwarded for each PatchAdType, not just for Custom. The Normalize in the
// names is not enforced: 1.5 reaches the channel as 1.5.
void PellonSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                            float heightNormalize) {
    if (channel_) channel_->ShowPatchAd(scene, type, xNormalize, yNormalize, widthNormalize, heightNormalize);
}
void PellonSdk::HidePatchAd() {
    if (channel_) channel_->HidePatchAd();
}
void PellonSdk::SetADLoadingState(bool isOn) {
    if (channel_) channel_->SetADLoadingState(isOn);
}
// type is free text, not an enum, so a misspelt value compiles and goes to the channel unnoticed.
void PellonSdk::PhoneVibrate(const std::string& type) {
    if (channel_) channel_->PhoneVibrate(type);
}
// HasExit is not consulted here; a caller that depends on its answer asks first.
void PellonSdk::Exit() {
    if (channel_) channel_->Exit();
}
void PellonSdk::PopUpExitRetention() {
    if (channel_) channel_->PopUpExitRetention();
}
void PellonSdk::OpenReview() {
    if (channel_) channel_->OpenReview();
}
void PellonSdk::OpenNativeReview() {
    if (channel_) channel_->OpenNativeReview();
}
void PellonSdk::OpenStore(const std::string& pkm) {
    if (channel_) channel_->OpenStore(pkm);
}
// Cancelling has its own callback, apart from fail. The callbacks come before the texts here,
// while ShareVideoToRank takes them last, so check the order when copying a call.
void PellonSdk::ShareRecord(Action success, TextAction fail, Action cancel, const std::string& title,
                            const std::vector<std::string>& topics) {
    if (channel_) channel_->ShareRecord(std::move(success), std::move(fail), std::move(cancel), title, topics);
}
void PellonSdk::ClearRecord() {
    if (channel_) channel_->ClearRecord();
}
void PellonSdk::CreateShortcut(Action success, Action fail) {
    if (channel_) channel_->CreateShortcut(std::move(success), std::move(fail));
}
void PellonSdk::AddCommonUse(Action success, Action fail) {
    if (channel_) channel_->AddCommonUse(std::move(success), std::move(fail));
}
// Takes no callbacks: a payment result is received by PellonSdkPayResult::OnPayResult, with the
// product id and an order id. The price is passed on unconverted, so caller and channel must agree
// on its unit.
void PellonSdk::Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) {
    if (channel_) channel_->Pay(price, productId, productName, productDesc);
}
// The caller gets no callback, and PellonSdkGiftResult, the receiver of gift results, ignores what
// it is given.
void PellonSdk::Gift(const std::string& giftCode) {
    if (channel_) channel_->Gift(giftCode);
}
// The optional keeps "no dictionary" apart from an empty one: std::nullopt is handed on as it is,
// not turned into an empty object.
void PellonSdk::Share(const std::optional<PelJsonObject>& dictionary, Action success, std::function<void(int, const std::string&)> fail) {
    if (channel_) channel_->Share(dictionary, std::move(success), std::move(fail));
}
// There is one callback and no separate fail, so the caller learns only what the channel chooses
// to report through result.
void PellonSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result) {
    if (channel_) channel_->ShareApp(title, imageUrl, imageUrlId, std::move(result));
}
void PellonSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    if (channel_) channel_->SetShareStyle(title, imageUrl, imageUrlId);
}
void PellonSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                  const std::string& query, Action success) {
    if (channel_) channel_->ShareAppWithQuery(title, imageUrl, imageUrlId, query, std::move(success));
}
// Five strings stand in a row, so a swap of, say, taskId and ext compiles silently; keep the order
// the call uses.
void PellonSdk::ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                 const std::string& taskId, const std::string& ext, Action success) {
    if (channel_) channel_->ShareAppWithTask(title, imageUrl, imageUrlId, taskId, ext, std::move(success));
}
void PellonSdk::PlayMiniGameBgm(const std::string& url) {
    if (channel_) channel_->PlayMiniGameBgm(url);
}
void PellonSdk::StopMiniGameBgm() {
    if (channel_) channel_->StopMiniGameBgm();
}
// Uses the channel's one-argument overload, not the other one with an empty list, so a channel may
// treat the two differently.
void PellonSdk::UmaTrackEvent(const std::string& eventId) {
    if (channel_) channel_->UmaTrackEvent(eventId);
}
void PellonSdk::UmaTrackEvent(const std::string& eventId, const std::vector<PelValue>& keyValues) {
    if (channel_) channel_->UmaTrackEvent(eventId, keyValues);
}
void PellonSdk::OpenMoreGame() {
    if (channel_) channel_->OpenMoreGame();
}
void PellonSdk::MPush_ReqItems(const std::string& planId, int count, std::function<void(const MPushReqItemsData&)> success,
                               TextAction fail) {
    if (channel_) channel_->MPush_ReqItems(planId, count, std::move(success), std::move(fail));
}
void PellonSdk::MPush_ClickItem(const MPushContent& content, Action success, TextAction fail) {
    if (channel_) channel_->MPush_ClickItem(content, std::move(success), std::move(fail));
}
// route and body are neither checked nor serialised here; the channel receives the Json object
// itself.
void PellonSdk::DorvApi_User(const std::string& route, const Json& body, std::function<void(const DorvApiResponse&)> response,
                             TextAction fail) {
    if (channel_) channel_->DorvApi_User(route, body, std::move(response), std::move(fail));
}
void PellonSdk::NavigateToSidebar(Action success, TextAction fail) {
    if (channel_) channel_->NavigateToSidebar(std::move(success), std::move(fail));
}
void PellonSdk::ShareVideoToRank(const std::string& title, const std::string& desc, const std::string& tag,
                                 const std::vector<std::string>& topics, std::function<void(const ShareAppSuccessResult&)> success,
                                 TextAction fail, Action cancel) {
    if (channel_) channel_->ShareVideoToRank(title, desc, tag, topics, std::move(success), std::move(fail), std::move(cancel));
}
// numOfTop and rankType are both ints, and a bool converts to int silently, so a mixed-up order
// compiles. The numbers are not range-checked: a zero or negative numOfTop is forwarded.
void PellonSdk::RequestVideoLikeRank(const std::string& tag, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                                     TextAction fail, int numOfTop, int rankType, bool showToast) {
    if (channel_) channel_->RequestVideoLikeRank(tag, std::move(success), std::move(fail), numOfTop, rankType, showToast);
}
// There is no rankType here, so the fifth argument is showToast. A rank type passed there by habit
// would convert to bool: 2 becomes true.
void PellonSdk::RequestVideoTimeRank(const std::string& tag, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                                     TextAction fail, int numOfTop, bool showToast) {
    if (channel_) channel_->RequestVideoTimeRank(tag, std::move(success), std::move(fail), numOfTop, showToast);
}
// This layer does not run complete itself, so whether it follows success or fail is up to the
// channel.
void PellonSdk::NavigateToVideoView(const std::string& videoId, Action success, Action fail, Action complete) {
    if (channel_) channel_->NavigateToVideoView(videoId, std::move(success), std::move(fail), std::move(complete));
}
void PellonSdk::ShowPrivacy() {
    if (channel_) channel_->ShowPrivacy();
}
void PellonSdk::GetRankData(const RankData& rankData, std::function<void(const std::vector<RankResponseInfo>&)> success,
                            TextAction fail) {
    if (channel_) channel_->GetRankData(rankData, std::move(success), std::move(fail));
}
void PellonSdk::UploadUserRankData(const UpScore& upScore, Action success, TextAction fail) {
    if (channel_) channel_->UploadUserRankData(upScore, std::move(success), std::move(fail));
}
// A single callback with a bool and a text takes the place of the success and fail pair used by
// UploadUserRankData.
void PellonSdk::SetImRankData(const ImRankData& imRankData, std::function<void(bool, const std::string&)> action) {
    if (channel_) channel_->SetImRankData(imRankData, std::move(action));
}
void PellonSdk::ShowImRankList(const ImRankListInfo& imRankListInfo, std::function<void(bool, const std::string&)> action) {
    if (channel_) channel_->ShowImRankList(imRankListInfo, std::move(action));
}
void PellonSdk::OpenWifiSettings() {
    if (channel_) channel_->OpenWifiSettings();
}
void PellonSdk::OpenPhoneSettings() {
    if (channel_) channel_->OpenPhoneSettings();
}
// There is no failure callback, so a caller that must go on without the data needs its own way
// out, such as a timeout.
void PellonSdk::GetGameJson(const std::string& matchVersion, TextAction onDataReceived) {
    if (channel_) channel_->GetGameJson(matchVersion, std::move(onDataReceived));
}
void PellonSdk::GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)> success, Action fail) {
    if (channel_) channel_->GetFeatureWhitelist(std::move(success), std::move(fail));
}
// No request is recorded here. RemovePack and CancelPack pass on just the pack name, so what
// becomes of this action after a cancel is decided in the channel.
void PellonSdk::RequestAssetDelivery(const std::string& packName, std::function<void(const std::string&, const std::string&)> action) {
    if (channel_) channel_->RequestAssetDelivery(packName, std::move(action));
}
void PellonSdk::RemovePack(const std::string& packName) {
    if (channel_) channel_->RemovePack(packName);
}
void PellonSdk::CancelPack(const std::string& packName) {
    if (channel_) channel_->CancelPack(packName);
}
void PellonSdk::GetSubsidyInfo(std::function<void(const SubsidyInfoResult&)> success, TextAction fail) {
    if (channel_) channel_->GetSubsidyInfo(std::move(success), std::move(fail));
}

// Three arguments select the overload with the dictionary, so this does not call itself. The
// channel test happens there and is not repeated here.
void PellonSdk::Share(Action success, std::function<void(int, const std::string&)> fail) {
    Share(std::nullopt, std::move(success), std::move(fail));
}

// The fourth argument selects the longer overload, where the channel is tested. success becomes
// that overload's result callback, so it runs whenever the channel runs result.
void PellonSdk::ShareApp(const std::string& title, const std::string& imageUrl, Action success) {
    ShareApp(title, imageUrl, "", std::move(success));
}

}  // namespace Pellon
