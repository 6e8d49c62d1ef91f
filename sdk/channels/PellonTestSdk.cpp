#include "sdk/channels/PellonTestSdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Waits.h"

namespace Pellon {
namespace {

void Say(const std::string& text) { engine::Log::Info("[PellonTestSdk] " + text); }

bool Answer(const char* operation, bool value) {
    Say(std::string(operation) + " 返回" + (value ? "true" : "false"));
    return value;
}

engine::Routine Later(float seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime(seconds);
    then();
}

// A delayed answer counts real seconds in frames, so a paused game does not hold it back; no
// delay answers inside the call.
void After(float seconds, std::function<void()> then) {
    if (seconds <= 0.0f) {
        then();
        return;
    }
    engine::RoutineScheduler::Shared().Start(Later(seconds, std::move(then)));
}

// Success or the fail text of the operation, at once or after the delay.
void Settle(const char* operation, bool success, float delay, std::function<void()> onSuccess, TextAction fail) {
    Say(std::string(operation) + (success ? " 模拟成功" : " 模拟失败"));
    After(delay, [success, operation = std::string(operation), onSuccess = std::move(onSuccess), fail = std::move(fail)] {
        if (success) {
            if (onSuccess) onSuccess();
        } else {
            Call(fail, PellonTestSdk::FailText(operation));
        }
    });
}

}  // namespace

SdkPreference& PellonTestSdk::Preference() {
    if (!preference_) preference_ = SdkPreference::Global() ? SdkPreference::Global() : std::make_shared<SdkPreference>();
    return *preference_;
}

void PellonTestSdk::OnCreate() {
    Say("OnCreate...");
    Say("OnCreate Done!");
}

void PellonTestSdk::InitSdk(Action success, Action) {
    Say("InitSdk 成功！");
    Call(success);
}

void PellonTestSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action) {
    Say("Login 成功！");
    if (success) success("12345353w4", "sufjbsjf");
}

void PellonTestSdk::Login(Action success, Action) { Call(success); }

// -- ads ------------------------------------------------------------------------------------------

bool PellonTestSdk::HasVideo() { return Answer("HasVideo", Preference().GetVideoFlag); }

void PellonTestSdk::ShowVideo(const std::string&, Action success, Action fail) {
    const bool watched = Preference().GetVideoFlag && Preference().VideoWatchSuccess;
    Say(watched ? "ShowVideo 成功！" : "ShowVideo 模拟失败");
    Call(watched ? success : fail);
}

bool PellonTestSdk::HasInters() { return Answer("HasInters", Preference().GetIntersFlag); }
bool PellonTestSdk::HasBigNative() { return Answer("HasBigNative", Preference().GetBigNativeFlag); }
bool PellonTestSdk::HasNative() { return Answer("HasNative", Preference().GetNativeFlag); }
bool PellonTestSdk::GetTemplateAdFlag() { return Answer("GetTemplateAdFlag", Preference().GetTemplateAdFlag); }
bool PellonTestSdk::GetNativeIconFlag() { return Answer("GetNativeIconFlag", Preference().GetNativeIconFlag); }
bool PellonTestSdk::GetBlockFlag() { return Answer("GetBlockFlag", Preference().GetBlockFlag); }
bool PellonTestSdk::GetNavigateBoxBannerFlag() {
    return Answer("GetNavigateBoxBannerFlag", Preference().GetNavigateBoxBannerFlag);
}
bool PellonTestSdk::GetPatchAdFlag() { return Answer("GetPatchAdFlag", Preference().GetPatchAdFlag); }

// -- store ----------------------------------------------------------------------------------------

void PellonTestSdk::Pay(int price, const std::string& productId, const std::string& productName,
                        const std::string& productDesc) {
    const SdkPreference& p = Preference();
    const bool paid = p.PaySuccess;
    Say("Pay price:" + std::to_string(price) + " productId:" + productId + " productName:" + productName +
        " productDesc:" + productDesc + (paid ? " 触发支付成功！" : " 触发支付失败！"));
    // The listener is taken now: the answer may come after this channel is gone.
    After(p.PayDelayReturn ? static_cast<float>(p.PayDelayReturnTime) : 0.0f, [listener = SdkListener, paid, productId] {
        if (!listener) return;
        if (paid)
            listener->InvokeOnPayResult(true, productId, engine::Guid::NewGuid().ToString(), "", "");
        else
            listener->InvokeOnPayResult(false, productId, "", "-1", FailText("Pay"));
    });
}

void PellonTestSdk::RestoreCompletedPayInfo(Action success, TextAction fail) {
    const SdkPreference& p = Preference();
    Settle("RestoreCompletedPayInfo", p.RestoreCompletePayInfoCallResult, p.RestoreCompletePayInfoDelayTime,
           [listener = SdkListener, products = p.RestoreCompletePayInfoDataResult, success = std::move(success)] {
               if (listener)
                   for (const std::string& product : products)
                       listener->InvokeOnPayResult(true, product, engine::Guid::NewGuid().ToString(), "", "");
               Call(success);
           },
           std::move(fail));
}

void PellonTestSdk::RequestProductInfo(RequestProductInfoResult complete) {
    const SdkPreference& p = Preference();
    const bool ok = p.RequestProductInfoSuccess;
    Say(std::string("RequestProductInfo") + (ok ? " 模拟成功" : " 模拟失败"));
    After(p.RequestProductInfoReturnDelay, [ok, products = p.ProductInfos, complete = std::move(complete)] {
        Call(complete, ok, ok ? products : std::vector<ProductInfo>{});
    });
}

void PellonTestSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool) {
    const SdkPreference& p = Preference();
    const bool ok = p.RequestSubscribeStatesSuccess;
    Say(std::string("RequestSubscribeStates") + (ok ? " 模拟成功" : " 模拟失败"));
    After(p.RequestSubscribeDelayReturn, [ok, states = p.SubscribeStates, complete = std::move(complete)] {
        Call(complete, ok, ok ? states : std::vector<SubscribeState>{});
    });
}

bool PellonTestSdk::CanGift() { return Answer("CanGift", Preference().CanGift); }

void PellonTestSdk::Gift(const std::string& giftCode) {
    const SdkPreference& p = Preference();
    const bool given = p.CanGift && p.GiftSuccess;
    Say("Gift giftCode:" + giftCode + (given ? " 模拟成功" : " 模拟失败"));
    if (!SdkListener) return;
    if (given)
        SdkListener->InvokeOnGiftResult(true, p.GiftProductCount, p.GiftProductName);
    else
        SdkListener->InvokeOnGiftResult(false, 0, "");
}

// -- device and region ----------------------------------------------------------------------------

ChannelName PellonTestSdk::GetChannelName() { return Preference().ChannelName; }
bool PellonTestSdk::HasGameCounsel() { return Answer("HasGameCounsel", Preference().HasGameCounsel); }
std::optional<std::string> PellonTestSdk::GetNetWorkCountryIso() { return Preference().CountryIso; }
DeviceType PellonTestSdk::GetDeviceType() { return Preference().DeviceType; }

NetworkType PellonTestSdk::GetNetworkType() {
    return Preference().UseLudraInternetReachability ? BaseSdk::GetNetworkType() : Preference().NetworkType;
}

std::optional<std::string> PellonTestSdk::GetSDKUserID() { return Preference().SDKUserID; }
std::optional<std::string> PellonTestSdk::GetSdkUID() { return Preference().SdkUID; }
bool PellonTestSdk::IsEURegion() { return Answer("IsEURegion", Preference().IsEURegion); }
bool PellonTestSdk::IsSupportPrivacyBtn() { return Answer("IsSupportPrivacyBtn", Preference().IsSupportPrivacyBtn); }

void PellonTestSdk::RequestRemoteConfig(TextAction complete) { Call(complete, Preference().RemoteConfig.value_or("")); }

bool PellonTestSdk::HasMoreGame() { return Answer("HasMoreGame", Preference().HasMoreGame); }

void PellonTestSdk::GetGameJson(const std::string&, TextAction onDataReceived) { Call(onDataReceived, Preference().GameJson); }

void PellonTestSdk::GetArea(std::function<void(const AreaData&)> success, TextAction fail) {
    const SdkPreference& p = Preference();
    if (!p.UseTestArea) {
        BaseSdk::GetArea(std::move(success), std::move(fail));
        return;
    }
    Settle("GetArea", p.GetAreaReturn, 0.0f, [area = p.AreaData, success = std::move(success)] { Call(success, area); },
           std::move(fail));
}

// -- platform features ----------------------------------------------------------------------------

bool PellonTestSdk::GetSpecialGameSwitch() { return Answer("GetSpecialGameSwitch", Preference().GetSpecialGameSwitchResult); }
bool PellonTestSdk::CanRecord() { return Answer("CanRecord", Preference().CanRecord); }
bool PellonTestSdk::CanShareRecord() { return Answer("CanShareRecord", Preference().CanRecord); }

void PellonTestSdk::ShareRecord(Action success, TextAction fail, Action, const std::string&, const std::vector<std::string>&) {
    Settle("ShareRecord", Preference().ShareRecordResult, 0.0f, std::move(success), std::move(fail));
}

bool PellonTestSdk::IsSupportSidebar() { return Answer("IsSupportSidebar", Preference().IsSupportSidebar); }
bool PellonTestSdk::IsEnterFromSidebar() { return Answer("IsEnterFromSidebar", Preference().IsEnterFromSidebar); }

void PellonTestSdk::NavigateToSidebar(Action success, TextAction fail) {
    Settle("NavigateToSidebar", Preference().NavigateToSidebarResult, 0.0f, std::move(success), std::move(fail));
}

bool PellonTestSdk::IsSupportShortcut() { return Answer("IsSupportShortcut", Preference().IsSupportShortcut); }

void PellonTestSdk::CreateShortcut(Action success, Action fail) {
    const bool made = Preference().CreateShortcutReturnSuccess;
    Say(std::string("CreateShortcut") + (made ? " 模拟成功" : " 模拟失败"));
    Call(made ? success : fail);
}

bool PellonTestSdk::HasCustomerService() { return Answer("HasCustomerService", Preference().HasCustomerService); }

void PellonTestSdk::OpenCustomerService(Action success, Action fail) {
    const bool opened = Preference().OpenCustomerServiceResult;
    Say(std::string("OpenCustomerService") + (opened ? " 模拟成功" : " 模拟失败"));
    Call(opened ? success : fail);
}

bool PellonTestSdk::CanShareVideoToRank() { return Answer("CanShareVideoToRank", Preference().CanShareVideoToRank); }

void PellonTestSdk::ShareVideoToRank(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&,
                                     std::function<void(const ShareAppSuccessResult&)> success, TextAction fail, Action) {
    Settle("ShareVideoToRank", Preference().ShareVideoToRankResult, 0.0f,
           [success = std::move(success)] { Call(success, ShareAppSuccessResult()); }, std::move(fail));
}

namespace {

PellonHttpModel::VideoRankRsp EmptyRank() {
    PellonHttpModel::VideoRankRsp rank;
    rank.codeMsg = "success";
    rank.data.emplace();
    return rank;
}

}  // namespace

void PellonTestSdk::RequestVideoLikeRank(const std::string&, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                                         TextAction fail, int, int, bool) {
    Settle("RequestVideoLikeRank", Preference().RequestVideoRankResult, 0.0f,
           [success = std::move(success)] { Call(success, EmptyRank()); }, std::move(fail));
}

void PellonTestSdk::RequestVideoTimeRank(const std::string&, std::function<void(const PellonHttpModel::VideoRankRsp&)> success,
                                         TextAction fail, int, bool) {
    Settle("RequestVideoTimeRank", Preference().RequestVideoRankResult, 0.0f,
           [success = std::move(success)] { Call(success, EmptyRank()); }, std::move(fail));
}

void PellonTestSdk::Share(const std::optional<PelJsonObject>&, Action success,
                          std::function<void(int code, const std::string& text)> fail) {
    const bool shared = Preference().WXShareResult;
    Say(std::string("Share") + (shared ? " 分享成功!" : " 模拟失败"));
    if (shared)
        Call(success);
    else if (fail)
        fail(-1, FailText("Share"));
}

void PellonTestSdk::ShareApp(const std::string&, const std::string&, const std::string&, Action result) {
    const bool shared = Preference().WXShareResult;
    Say(std::string("ShareApp") + (shared ? " 分享成功!" : " 模拟失败"));
    if (shared) Call(result);
}

void PellonTestSdk::ShareAppWithQuery(const std::string&, const std::string&, const std::string&, const std::string&,
                                      Action success) {
    const bool shared = Preference().WXShareResult;
    Say(std::string("ShareAppWithQuery") + (shared ? " 分享成功!" : " 模拟失败"));
    if (shared) Call(success);
}

void PellonTestSdk::ShareAppWithTask(const std::string&, const std::string&, const std::string&, const std::string&,
                                     const std::string&, Action success) {
    const bool shared = Preference().WXShareResult;
    Say(std::string("ShareAppWithTask") + (shared ? " 分享成功!" : " 模拟失败"));
    if (shared) Call(success);
}

void PellonTestSdk::UploadShareTask(const std::string&, const std::string&, const std::string&, Action success, TextAction fail) {
    const SdkPreference& p = Preference();
    Settle("UploadShareTask", p.UploadShareTaskResult, p.UploadShareTaskDelayReturn, std::move(success), std::move(fail));
}

void PellonTestSdk::GetShareTaskDetail(const std::string&, std::function<void(const std::vector<ShareTaskDetailInfo>&)> success,
                                       TextAction fail) {
    const SdkPreference& p = Preference();
    Settle("GetShareTaskDetail", p.GetShareTaskDetailResult, p.GetShareTaskDetailDelayReturn,
           [data = p.GetShareTaskDetailReturnData, success = std::move(success)] { Call(success, data); }, std::move(fail));
}

void PellonTestSdk::GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>&,
                                          std::function<void(const std::optional<std::vector<GameClubDataByType>>&)> success,
                                          TextAction fail) {
    const SdkPreference& p = Preference();
    Settle("GetWeChatGameClubData", p.GetWeChatGameClubDataResult, p.GetWeChatGameClubDataResultDelay,
           [data = p.GetWeChatGameClubDataReturnData, success = std::move(success)] {
               Call(success, std::optional<std::vector<GameClubDataByType>>(data));
           },
           std::move(fail));
}

void PellonTestSdk::GetRankData(const RankData&, std::function<void(const std::vector<RankResponseInfo>&)> success,
                                TextAction fail) {
    const SdkPreference& p = Preference();
    Settle("GetRankData", p.GetRankDataResult, p.GetRankDataResultDelay,
           [data = p.GetRankDataReturnData, success = std::move(success)] { Call(success, data); }, std::move(fail));
}

void PellonTestSdk::UploadUserRankData(const UpScore&, Action success, TextAction fail) {
    const SdkPreference& p = Preference();
    Settle("UploadUserRankData", p.GetUpLoadRankDataResult, p.GetUpLoadRankDataResultDelay, std::move(success),
           std::move(fail));
}

void PellonTestSdk::MPush_ReqItems(const std::string&, int count, std::function<void(const MPushReqItemsData&)> success,
                                   TextAction fail) {
    const SdkPreference& p = Preference();
    MPushReqItemsData items;
    const std::size_t n = count < 1 ? p.MPushContents.size() : std::min(p.MPushContents.size(), static_cast<std::size_t>(count));
    items.contents.assign(p.MPushContents.begin(), p.MPushContents.begin() + static_cast<long>(n));
    Settle("MPush_ReqItems", p.MPushReqItemFlag, 0.0f, [items = std::move(items), success = std::move(success)] {
        Call(success, items);
    }, std::move(fail));
}

void PellonTestSdk::MPush_ClickItem(const MPushContent&, Action success, TextAction fail) {
    Settle("MPush_ClickItem", Preference().MPushClickItemFlag, 0.0f, std::move(success), std::move(fail));
}

}  // namespace Pellon
