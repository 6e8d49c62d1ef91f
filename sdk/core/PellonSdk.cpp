// The facade's creation, channel building, logging, and the operations that add behaviour of their
// own. Plain forwards are in PellonSdkForward.cpp.
#include "sdk/core/PellonSdk.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/routines/Routines.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "sdk/channels/DemoSdk.h"
#include "sdk/channels/PellonTestSdk.h"
#include "sdk/channels/SarvoGoogleSdk.h"
#include "sdk/cloud/LocalHostCloudArchiveServer.h"
#include "sdk/config/AppConfig.h"
#include "sdk/config/CommonTool.h"
#include "sdk/config/DorvChannels.h"
#include "sdk/config/SecretMask.h"
#include "sdk/core/ActionHandler.h"
#include "sdk/core/PellonSdkPayResult.h"
#include "sdk/net/AreaLookup.h"
#include "sdk/net/HttpApi.h"
#include "sdk/net/PelHttpClient.h"
#include "sdk/toast/ToastGUI.h"

namespace Pellon {
namespace {

// Creates className by name; refuses an object that is not a T.
template <class T>
std::shared_ptr<T> CreateInstance(const std::string& className, const char* typeName) {
    std::unique_ptr<engine::Object> object = engine::TypeRegistry::Create(className);
    if (!object) throw std::runtime_error("[PellonSdk] class " + className + " is not part of this build");
    T* typed = dynamic_cast<T*>(object.get());
    if (!typed) throw std::runtime_error(className + " 不可转为 " + typeName + ",请检查是否引入" + className);
    std::shared_ptr<engine::Object> owner(object.release());
    return std::shared_ptr<T>(owner, typed);
}

// Only the full name: a short name could pick another namespace's class.
const engine::TypeInfo* GetTypeByFullName(const std::string& fullName) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(fullName);
    return info && info->fullName == fullName ? info : nullptr;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

const std::vector<std::pair<AppChannel, SDKBindingItem>>& PellonSdk::SdkBindings() {
    static const std::vector<std::pair<AppChannel, SDKBindingItem>> bindings = {
        {AppChannel::WeChat, {"Pellon.WXSdk", true, "w"}},
        {AppChannel::WeChat_Oxd, {"Pellon.WXOXDSdk", false, "w2"}},
        {AppChannel::WeChat_PelSDK, {"Pellon.WXPelSDK", true, "w3"}},
        {AppChannel::VivoMini, {"Pellon.VivoMiniSdk", true, "v"}},
        {AppChannel::Vivo_Oxd, {"Pellon.VivoOxdSdk", false, "v2"}},
        {AppChannel::Vivo_PelSDK, {"Pellon.VivoPelSDK", true, "v3"}},
        {AppChannel::OppoMini, {"Pellon.OppoMiniSdk", true, "o"}},
        {AppChannel::Oppo_Oxd, {"Pellon.OppoOxdSdk", false, "o2"}},
        {AppChannel::Oppo_PelSDK, {"Pellon.OppoPelSDK", true, "o3"}},
        {AppChannel::Google, {"Pellon.PelAGoogleSdk", false, "g"}},
        {AppChannel::SarvoGoogle, {"Pellon.SarvoGoogleSdk", true, "g2"}},
        {AppChannel::Qol, {"Pellon.QolSdk", false, "a"}},
        {AppChannel::Android_Light, {"Pellon.LightSdk", false, "a2"}},
        {AppChannel::ByteDanceMiniGame, {"Pellon.ByteDanceSdk", true, "d"}},
        {AppChannel::ByteDanceMiniGameIOS, {"Pellon.ByteDanceSdk", true, "di"}},
        {AppChannel::Douyin_PelSDK_Android, {"Pellon.DouyinPelSDK", true, "d2"}},
        {AppChannel::Douyin_PelSDK_IOS, {"Pellon.DouyinPelSDK", true, "di2"}},
        {AppChannel::IOSInland, {"Pellon.IOSSdkInstance", false, "ii"}},
        {AppChannel::IOSOverseas, {"Pellon.IOSSdkInstance", false, "io"}},
        {AppChannel::IOS_Velkor_China, {"Pellon.IOSVelkorSdk", false, "ixc"}},
        {AppChannel::IOS_Velkor_Sea, {"Pellon.IOSVelkorSdk", false, "ixs"}},
        {AppChannel::Kuaishou_PelSDK_Android, {"Pellon.KuaishouPelSDK", true, "k"}},
        {AppChannel::Huawei_PelSDK, {"Pellon.HuaweiPelSDK", true, "h"}},
        {AppChannel::Test, {"Pellon.PellonTestSdk", false, "t"}},
    };
    return bindings;
}

const SDKBindingItem* PellonSdk::FindBinding(AppChannel channel) {
    for (const auto& [c, item] : SdkBindings())
        if (c == channel) return &item;
    return nullptr;
}

void PellonSdk::RegisterSdkTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::RegisterType<PellonTestSdk>(PellonTestSdk::kClassFullName);
        engine::RegisterType<DemoSdk>(DemoSdk::kClassFullName);
        engine::RegisterType<SarvoGoogleSdk>(SarvoGoogleSdk::kClassFullName);
        engine::RegisterType<PellonSdkPayResult>(PAY_RESULT_CLASS_NAME);
        engine::RegisterType<PellonSdkGiftResult>(GIFT_RESULT_CLASS_NAME);
        AppConfigAsset::Register();
        DorvChannels::Register();
    });
}

PellonSdk* PellonSdk::Instance() {
    if (PellonSdk* present = instance_.Get()) return present;
    std::lock_guard lock(lock_);
    if (PellonSdk* present = instance_.Get()) return present;
    RegisterSdkTypes();
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    PellonSdk* sdk = object->AddComponent<PellonSdk>();
    instance_ = sdk;
    sdk->Init();
    return sdk;
}

bool PellonSdk::HasInstance() { return static_cast<bool>(instance_); }
void PellonSdk::SetInstanceNull() { instance_.Reset(); }

void PellonSdk::Log(const std::string& content) {
    if (!LOG_MODE) return;
    engine::Log::Info("[PELLON_LUDRA] " + SecretMask::Mask(content));
}

AppChannel PellonSdk::Channel() const { return AppConfig::CHANNEL(); }

bool PellonSdk::UseLocalHostCloudArchiveServer() const {
    const SDKBindingItem* row = FindBinding(Channel());
    return !row || !row->IsSupportCloudArchive;
}

void PellonSdk::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    if (UseLocalHostCloudArchiveServer()) {
        // LOG_MODE is read only below, so this line shows only when it was already on.
        Log("[PellonSdk] 渠道：" + AppChannelName(Channel()) + " 不支持云存档功能改用本地云存档服务器");
        LocalStore();
    }
    engine::Log::Info("[PellonSdk] Channel:" + AppChannelName(Channel()));
    TryOpenDebugMode();
    BuildSdkInstance();
}

LocalHostCloudArchiveServer* PellonSdk::LocalStore() {
    if (auto* present = localStore_.Get()) return present;
    LocalHostCloudArchiveServer* store = LocalHostCloudArchiveServer::Instance();
    if (!store->IsRunning) store->StartServer(kLocalCloudAutoSyncSeconds);
    localStore_ = store;
    return store;
}

void PellonSdk::TryOpenDebugMode() {
    if (engine::AppInfo::platform() != engine::RuntimePlatform::Android) return;
    const std::string data = engine::AppInfo::persistentDataPath();
    std::filesystem::path up = std::filesystem::path(data).lexically_normal();
    if (!up.has_filename()) up = up.parent_path();
    for (int i = 0; i < 4; ++i) up = up.parent_path();
    const std::string outer = up.string() + kDebugSwitchFile;
    const std::string inner = data + kDebugSwitchFile;
    if (engine::Files::FileExists(outer) || engine::Files::FileExists(inner)) {
        engine::Log::Info("发现pellonsdk_debug.bin or pellonsdk_debug.txt 开启动态调试模式");
        LOG_MODE = true;
    }
}

void PellonSdk::BuildSdkInstance() {
    const AppChannel channel = Channel();
    if (const SDKBindingItem* row = FindBinding(channel)) {
        auto payResult = CreateInstance<IOnPayResult>(PAY_RESULT_CLASS_NAME, "IOnPayResult");
        auto giftResult = CreateInstance<IOnGiftResult>(GIFT_RESULT_CLASS_NAME, "IOnGiftResult");
        listener_ = std::make_shared<BaskSdkListener>(std::move(payResult), std::move(giftResult));
        const engine::TypeInfo* type = GetTypeByFullName(row->ClassFullName);
        if (!type)
            throw std::runtime_error("[PellonSdk] channel class " + row->ClassFullName + " of " + AppChannelName(channel) +
                                     " (CHANNEL " + std::to_string(static_cast<int>(channel)) + " in " +
                                     AppConfigAsset::kContentKey + ") is not part of this build");
        engine::Log::Info("[PELLON_LUDRA_TOOL] 构建sdk实例 " + type->fullName);
        std::unique_ptr<engine::Object> object = type->create();
        auto* sdk = dynamic_cast<BaseSdk*>(object.get());
        if (!sdk) throw std::runtime_error("[PellonSdk] " + row->ClassFullName + " is not a channel class (BaseSdk)");
        object.release();
        channel_.reset(sdk);
    } else {
        engine::Log::Error("未绑定SDK Class Channel:" + AppChannelName(channel) + " 采用默认实现：DemoSdk");
        channel_ = std::make_unique<DemoSdk>();
    }
    channel_->SdkListener = listener_;
    channel_->OnCreate();
}

void PellonSdk::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

PelHttpClient* PellonSdk::PelHttpClientInstance() {
    if (PelHttpClient* present = httpClient_.Get()) return present;
    PelHttpClient* client = PelHttpClient::CreateInstance();
    engine::SceneObject::DontDestroyOnLoad(client->gameObject());
    httpClient_ = client;
    return client;
}

// Videos and interstitials.

bool PellonSdk::HasVideo() {
    engine::Log::Info("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
    return GetVideoFlag();
}

void PellonSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
    videoSuccess_ = success;
    videoFail_ = fail;
    if (channel_) channel_->ShowVideo(sceneName, std::move(success), std::move(fail));
}

void PellonSdk::OnRewardVideoCallBack(bool success) {
    if (success) InvokeVideoSuccess();
    else InvokeVideoFail();
}

void PellonSdk::InvokeVideoSuccess() {
    Action success = videoSuccess_;  // the callback may start the next video
    Call(success);
    OnVideoRewardSuccessEvent.Raise();
}

void PellonSdk::InvokeVideoFail() {
    Action fail = videoFail_;
    Call(fail);
}

bool PellonSdk::HasInters() {
    engine::Log::Info("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
    return GetIntersFlag();
}

void PellonSdk::ShowInters(const std::string& sceneName, Action onClose) {
    intersOnShow_ = nullptr;
    intersOnClose_ = onClose;
    if (channel_) channel_->ShowInters(sceneName, std::move(onClose));
}

void PellonSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    intersOnShow_ = onShow;
    intersOnClose_ = onClose;
    if (channel_) channel_->ShowInterstitial(sceneName, std::move(onShow), std::move(onClose));
}

void PellonSdk::OnExtraCallBack(int code, const std::string&) {
    if (code != static_cast<int>(ExtraCallBackCode::IntersOnClose)) return;
    Action onClose = intersOnClose_;
    Call(onClose);
}

bool PellonSdk::HasBigNative() {
    engine::Log::Info("[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag");
    return GetBigNativeFlag();
}

void PellonSdk::ShowBigNative() { ShowBigNative("unknown"); }

void PellonSdk::ShowCustomAdPos(const std::string& sceneId, PivotType pivot, float x, float y) {
    static constexpr float kPivots[9][2] = {{0, 0},   {0.5f, 0},   {1, 0},   {0, 0.5f}, {0.5f, 0.5f},
                                            {1, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}};
    const int n = static_cast<int>(pivot);
    if (n < 0 || n > 8) throw std::invalid_argument("未处理的类型:" + std::to_string(n));
    ShowCustomAdPos(sceneId, kPivots[n][0], kPivots[n][1], x, y);
}

// Device and build.

ChannelName PellonSdk::GetChannelName() { return channel_ ? channel_->GetChannelName() : ChannelName::Unknown; }

std::string PellonSdk::GetVersionCode() {
    const SDKBindingItem* row = FindBinding(Channel());
    const std::string text = AppConfig::VERSION() + "." + AppConfig::BUILD_DATE_TIME() + "_" +
                             (row ? row->Abbreviation : std::string("unknown")) + "_" +
                             Lower(BuildTypeName(AppConfig::BUILD_TYPE()));
    Log("[SDK调用成功] GetVersionCode result：" + text);
    return text;
}

std::string PellonSdk::GetNetWorkCountryIso() {
    if (!channel_) return {};
    return channel_->GetNetWorkCountryIso().value_or("");
}

DeviceType PellonSdk::GetDeviceType() { return channel_ ? channel_->GetDeviceType() : DeviceType::UnKnown; }
NetworkType PellonSdk::GetNetworkType() { return channel_ ? channel_->GetNetworkType() : NetworkType::UnKnown; }

std::string PellonSdk::GetSDKUserID() {
    std::optional<std::string> id = channel_ ? channel_->GetSDKUserID() : std::nullopt;
    return id ? *id : engine::AppInfo::deviceUniqueIdentifier();
}

std::string PellonSdk::GetSdkUID() {
    std::optional<std::string> id = channel_ ? channel_->GetSdkUID() : std::nullopt;
    return id ? *id : engine::AppInfo::deviceUniqueIdentifier();
}

std::string PellonSdk::GetDeviceUniqueID() {
    std::optional<std::string> id = channel_ ? channel_->GetDeviceUniqueID() : std::nullopt;
    return id ? *id : engine::AppInfo::deviceUniqueIdentifier();
}

glm::vec2 PellonSdk::GetMiniGameScreenSize() {
    if (channel_) return channel_->GetMiniGameScreenSize();
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

DeviceInfo PellonSdk::GetDeviceInfo() {
    if (channel_) return channel_->GetDeviceInfo();
    DeviceInfo info;
    info.GAID = engine::AppInfo::deviceUniqueIdentifier();
    return info;
}

engine::ScreenRect PellonSdk::GetSafeArea() { return channel_ ? channel_->GetSafeArea() : engine::Screen::safeArea(); }
bool PellonSdk::IsSeaApp() { return channel_ ? channel_->IsSeaApp() : CommonTool::IsSeaApp(); }

bool PellonSdk::StopRecord() { return channel_ ? channel_->StopRecord() : true; }
float PellonSdk::GetRecordDuration() { return channel_ ? channel_->GetRecordDuration() : 0.0f; }

void PellonSdk::OpenCustomerService(Action success, Action fail) {
    if (channel_) channel_->OpenCustomerService(std::move(success), std::move(fail));
    else Call(fail);
}

// Payment and products.

void PellonSdk::RequestProductInfo(RequestProductInfoResult complete) {
    if (channel_) channel_->RequestProductInfo(std::move(complete));
    else Call(complete, true, std::vector<ProductInfo>{});
}

void PellonSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
    if (channel_) channel_->RequestSubscribeStates(std::move(complete), requestNew);
    else Call(complete, true, std::vector<SubscribeState>{});
}

void PellonSdk::RestoreCompletedPayInfo(Action success, TextAction fail) {
    if (channel_) channel_->RestoreCompletedPayInfo(std::move(success), std::move(fail));
    else Call(fail, std::string("no support"));
}

void PellonSdk::SkipSubscribePage() {
    Log("[SDK调用成功] SkipSubscribePage");
    if (channel_) channel_->SkipSubscribePage();
}

// Analytics.

KVItems PellonSdk::ObjectsToKvItems(const std::vector<PelValue>& keyValues) {
    KVItems items;
    for (std::size_t i = 0; i + 1 < keyValues.size(); i += 2) items.Add(keyValues[i], keyValues[i + 1]);
    return items;
}

void PellonSdk::Track(const std::string& eventName, const std::string& field, const PelValue& value, EventLevel level) {
    KVItems items;
    items.Add(field, IsAbsent(value) ? PelValue(std::int32_t{1}) : value);
    Track(eventName, items, level);
}

void PellonSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    if (channel_) channel_->Track(eventName, items, level);
}

void PellonSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level) {
    Track(eventName, field, PelValue(value), level);
}
void PellonSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
    Track(eventName, field, PelValue(std::int32_t{value}), level);
}
void PellonSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    Track(eventName, field, PelValue(value), level);
}

void PellonSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<PelValue>& keyValues) {
    Track(eventName, ObjectsToKvItems(keyValues), level);
}
void PellonSdk::DoEventMultiple(const std::string& eventName, const std::vector<PelValue>& keyValues) {
    Track(eventName, ObjectsToKvItems(keyValues), EventLevel::Level_0);
}
void PellonSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Track(eventName, items, level);
}

void PellonSdk::SetUserProperty(const std::vector<PelValue>& data) {
    if (!UserPropertyIsEnable) return;
    if (channel_) channel_->TrackUserProperty(ObjectsToKvItems(data));
}

void PellonSdk::SetUserProperty(const KVItems& items) { TrackUserProperty(items); }

void PellonSdk::TrackUserProperty(const KVItems& items) {
    if (!UserPropertyIsEnable) {
        Log("[PellonSdk] 用户属性开关已关闭，略过上报");
        return;
    }
    if (channel_) channel_->TrackUserProperty(items);
}

void PellonSdk::TrackUserProperty(const PelValue& property, const PelValue& value) {
    KVItems items;
    items.Add(property, value);
    TrackUserProperty(items);
}

// Club data.

std::shared_ptr<IWeChatGameClubBtn> PellonSdk::CreateWeChatGameClubButton(int left, int top, int width, int height,
                                                                          const std::string& imageUrl) {
    std::shared_ptr<IWeChatGameClubBtn> button;
    if (channel_) button = channel_->CreateWeChatGameClubButton(left, top, width, height, imageUrl);
    return button ? button : std::make_shared<SimpleWeChatGameClubBtn>();
}

void PellonSdk::GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                                      std::function<void(const std::optional<std::vector<GameClubDataByType>>&)> success,
                                      TextAction fail) {
    if (channel_) channel_->GetWeChatGameClubData(dataTypeList, std::move(success), std::move(fail));
    else Call(fail, std::string("no support"));
}

void PellonSdk::ClubDataOfType(std::int64_t dataType, std::function<void(std::int64_t)> success, TextAction fail) {
    GetWeChatGameClubData(
        {{dataType, ""}},
        [dataType, success, fail](const std::optional<std::vector<GameClubDataByType>>& answer) {
            if (!answer) return Call(fail, std::string("返回数据为null"));
            for (const GameClubDataByType& entry : *answer)
                if (entry.dataType == dataType) return Call(success, entry.value);
            Call(fail, std::string("找不到匹配数据"));
        },
        fail);
}

void PellonSdk::GetWeChatGameClubDataJoinTime(std::function<void(std::int64_t)> success, TextAction fail) {
    ClubDataOfType(1, std::move(success), std::move(fail));
}
void PellonSdk::GetWeChatGameClubDataPostLikeNumber(std::function<void(std::int64_t)> success, TextAction fail) {
    ClubDataOfType(4, std::move(success), std::move(fail));
}
void PellonSdk::GetWeChatGameClubDataPostPublishNumber(std::function<void(std::int64_t)> success, TextAction fail) {
    ClubDataOfType(6, std::move(success), std::move(fail));
}

void PellonSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                                Action success, TextAction fail) {
    if (channel_) channel_->UploadShareTask(taskId, fromUid, ext, std::move(success), std::move(fail));
    else Call(fail, std::string("not support"));
}

void PellonSdk::GetShareTaskDetail(const std::string& taskId,
                                   std::function<void(const std::vector<ShareTaskDetailInfo>&)> success, TextAction fail) {
    if (channel_) channel_->GetShareTaskDetail(taskId, std::move(success), std::move(fail));
    else Call(fail, std::string("not support"));
}

std::vector<RankResponseInfo> PellonSdk::ConvertToRankData(const std::vector<RankResponseInfo>& responseInfos) {
    return std::vector<RankResponseInfo>(responseInfos.begin(), responseInfos.end());
}

// Remote configuration, waits and the configuration document.

void PellonSdk::RequestRemoteConfig(TextAction complete, float timeOut) {
    if (!channel_) {
        Call(complete, std::string());
        return;
    }
    auto holder = std::make_shared<ActionHandler<std::string>>(std::move(complete));
    channel_->RequestRemoteConfig([holder](const std::string& answer) { holder->Invoke(answer, true); });
    // Not stopped by an early answer: it runs out and finds the holder empty.
    WaitTo(timeOut, [holder] { holder->Invoke(std::string(), true); });
}

void PellonSdk::WaitTo(float time, Action callback) {
    engine::StartRoutine(this, engine::MakeRoutine([time, callback]() -> engine::Routine {
        co_await engine::WaitForSeconds(time);
        Call(callback);
    }));
}

std::string PellonSdk::GetUrl(const std::string& url) {
    const auto now = static_cast<std::int64_t>(engine::Time::UtcNowSeconds());
    return url + "?=" + std::to_string(now);
}

void PellonSdk::LoadCdnConfig(const std::string& url, std::function<void(const PelJsonObject&)> complete, int timeOut) {
    PelHttpClient* client = PelHttpClientInstance();
    engine::StartRoutine(this, engine::MakeRoutine([client, address = GetUrl(url), complete, timeOut]() -> engine::Routine {
        auto result = std::make_shared<PelJsonObject>();
        // Named, not temporaries of the co_await expression: GCC 12 destroys such temporaries twice.
        PelHttpClient::GetSuccess onAnswer = [result](const HttpGetSuccessResult& answer) {
            try {
                *result = PelJsonObject::FromJson(answer.Data);
                Log("load config done");
            } catch (const std::exception& e) {
                // A broken document must still end in complete, with nothing in it.
                *result = PelJsonObject();
                Log(std::string("load config error: ") + e.what());
            }
        };
        PelHttpClient::Fail onError = [](const std::string& error) { Log("load config error: " + error); };
        engine::Routine get = client->IELudraHttpGet(address, onAnswer, onError, {}, timeOut);
        co_await std::move(get);
        Call(complete, *result);
    }));
}

// HTTP, network time, address and area.

void PellonSdk::HttpPost(const std::string& url, const std::string& data,
                         std::function<void(const HttpPostSuccessResult&)> success, TextAction fail, const HeaderMap& header,
                         int timeOut) {
    if (channel_) channel_->HttpPost(url, data, std::move(success), std::move(fail), header, timeOut);
    else PelHttpClientInstance()->Post(url, data, std::move(success), std::move(fail), header, timeOut);
}

void PellonSdk::HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, TextAction fail,
                        const HeaderMap& header, int timeOut) {
    if (channel_) channel_->HttpGet(url, std::move(success), std::move(fail), header, timeOut);
    else PelHttpClientInstance()->Get(url, std::move(success), std::move(fail), header, timeOut);
}

void PellonSdk::GetNTP(std::function<void(std::int64_t)> success, TextAction fail) {
    if (channel_) channel_->GetNTP(std::move(success), std::move(fail));
    else HttpApi::GetNTP(std::move(success), std::move(fail));
}

void PellonSdk::GetIp(TextAction success, TextAction fail) {
    if (channel_) {
        channel_->GetIp(std::move(success), std::move(fail));
        return;
    }
    HttpApi::GetIp(
        [success](const std::string& ip) { Call(success, ip.empty() ? std::string("127.0.0.1") : ip); },
        std::move(fail));
}

void PellonSdk::GetArea(std::function<void(const AreaData&)> success, TextAction fail) {
    if (channel_) {
        channel_->GetArea(std::move(success), std::move(fail));
        return;
    }
    AreaLookup::Run(
        CommonTool::IsSeaApp(), [this](AreaLookup::Text ok, AreaLookup::Text no) { GetIp(std::move(ok), std::move(no)); },
        [this](const std::string& url, std::function<void(const HttpGetSuccessResult&)> ok, AreaLookup::Text no) {
            HttpGet(url, std::move(ok), std::move(no), {}, HttpApi::kTimeOutSeconds);
        },
        std::move(success), std::move(fail));
}

int PellonSdk::ShowToast(const std::string& text, bool blocksRaycasts, float duration) {
    if (channel_) return channel_->ShowToast(text, blocksRaycasts, duration);
    return ToastGUI::Instance()->ShowToast(text, duration);
}

// Cloud save.

void PellonSdk::CloudArchive_Initialize(Action success, TextAction fail) {
    if (UseLocalHostCloudArchiveServer()) Call(success);
    else if (channel_) channel_->CloudArchive_Initialize(std::move(success), std::move(fail));
}

void PellonSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, TextAction fail) {
    if (UseLocalHostCloudArchiveServer()) LocalStore()->GetKeys(std::move(success), std::move(fail));
    else if (channel_) channel_->CloudArchive_GetKeys(std::move(success), std::move(fail));
}

void PellonSdk::CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                                     TextAction fail) {
    if (UseLocalHostCloudArchiveServer()) LocalStore()->GetData(key, std::move(success), std::move(fail));
    else if (channel_) channel_->CloudArchive_GetData(key, std::move(success), std::move(fail));
}

void PellonSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
    if (UseLocalHostCloudArchiveServer()) LocalStore()->SetData(key, version, content);
    else if (channel_) channel_->CloudArchive_SetData(key, version, content);
}

void PellonSdk::CloudArchive_UploadSync() {
    if (UseLocalHostCloudArchiveServer()) LocalStore()->UploadSync();
    else if (channel_) channel_->CloudArchive_UploadSync();
}

// Without a channel.

std::string PellonSdk::GetAssetPath(const std::string& packName) { return channel_ ? channel_->GetAssetPath(packName) : ""; }

std::vector<std::string> PellonSdk::GetAAAndroidBundleFiles() {
    if (channel_) return channel_->GetAAAndroidBundleFiles();
    std::vector<std::string> out;
    for (const std::string& file : GetAndroidAssetsFiles("aa/Android"))
        if (file.ends_with(".bundle") && std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
    return out;
}

// App assets are listed through the Android host; this build has none.
std::vector<std::string> PellonSdk::GetAndroidAssetsFiles(const std::string& dir) {
    return channel_ ? channel_->GetAndroidAssetsFiles(dir) : std::vector<std::string>{};
}

}  // namespace Pellon
