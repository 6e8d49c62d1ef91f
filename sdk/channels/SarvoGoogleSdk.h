#pragma once
// The channel of the Android store build (AppChannel::SarvoGoogle). It reaches the publisher's SDK
// in the host app through named calls on the activity (AndroidLudraPlayerInstance) and on the ad
// bridge; every answer comes back later as a message to the "(quarnsdk_callback)" object, whose
// SarvoGoogleCallback hands the read record to one of the On...Result operations below. Nothing
// blocks: a request stores its receiver and returns.
//
// Sources: SarvoGoogleSdk.cpp (set-up, login, payment, store, analytics, device),
// SarvoGoogleSdkAds.cpp (advertising, snapshot cloud save, asset packs).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/channels/AndroidLudraPlayerInstance.h"
#include "sdk/channels/BaseSdk.h"
#include "sdk/channels/SarvoGoogleCallback.h"

namespace Pellon {

class SarvoAdBridge;
class SarvoCloudArchiveManager;
class IADResultHandlerInvoker;

class SarvoGoogleSdk : public BaseSdk {
public:
    static constexpr const char* kClassFullName = "Pellon.SarvoGoogleSdk";
    static constexpr const char* NAME_ACTION = "action";
    static constexpr const char* NAME_TIME_STAMP_MS = "time_stamp_ms";
    static constexpr const char* NAME_ENGINE_TIME = "engine_time_since_start";
    // Order id under which a paid product the host reports without one is delivered (once).
    static constexpr const char* kNoOrderIdPrefix = "no-order-id:";

    // The JSON shape of the host's device-information answer.
    struct DeviceInfoData {
        std::string gaid;
        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("gaid", self.gaid);
        }
    };

    ~SarvoGoogleSdk() override;

    using BaseSdk::OnCreate;
    void OnCreate() override;
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(std::function<void(const std::string& userId, const std::string& userName)> success,
                     Action fail) override;
    void Login(Action success, Action fail) override;

    // Advertising (SarvoGoogleSdkAds.cpp).
    void ShowVideo(const std::string& sceneName, Action success, Action fail) override;
    bool HasVideo() override;
    bool HasInters() override;
    void ShowInters(const std::string& scene, Action onClose) override;
    void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) override;
    void ShowBanner(BannerType bannerType) override;
    void HideBanner() override;
    bool HasBigNative() override;
    void HideBigNative() override;
    void ShowBigNative(const std::string& scene) override;
    bool HasNative() override;
    void ShowNativeAd(const std::string& scene) override;
    void HideNative() override;
    bool GetTemplateAdFlag() override;
    void ShowTemplateAd(const std::string& scene) override;
    void HideTemplateAd() override;
    bool GetPatchAdFlag() override;
    void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                     float widthNormalize, float heightNormalize) override;
    void HidePatchAd() override;

    void OpenReview() override;
    void OpenNativeReview() override;
    void OpenStore(const std::string& pkm) override;
    NetworkType GetNetworkType() override;
    void Pay(int price, const std::string& productId, const std::string& productName,
             const std::string& productDesc) override;
    void RequestProductInfo(RequestProductInfoResult complete) override;
    void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) override;
    void TrackUserProperty(const KVItems& items) override;
    void Track(const std::string& eventName, const KVItems& items, EventLevel level) override;
    void RequestRemoteConfig(TextAction complete) override;

    // Snapshot cloud save (SarvoGoogleSdkAds.cpp).
    void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, TextAction fail) override;
    void CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                              TextAction fail) override;
    void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) override;

    void SkipSubscribePage() override;
    void ShowPrivacy() override;
    bool IsEURegion() override;
    bool IsSupportPrivacyBtn() override;
    void OpenWifiSettings() override;
    void OpenPhoneSettings() override;
    void PhoneVibrate(const std::string& type) override;

    // Asset packs (SarvoGoogleSdkAds.cpp).
    void RequestAssetDelivery(const std::string& packName,
                              std::function<void(const std::string& code, const std::string& data)> action) override;
    std::string GetAssetPath(const std::string& packName) override;
    void RemovePack(const std::string& packName) override;
    void CancelPack(const std::string& packName) override;

    DeviceInfo GetDeviceInfo() override;

    // Answers, called by SarvoGoogleCallback with the read record.
    void OnLoginResult(const std::optional<SarvoLoginResult>& result);
    void OnSilentlyLoginResult(const std::optional<SarvoLoginResult>& result);
    void OnPayResult(const std::optional<SarvoPayResult>& result);
    void OnAdResult(const SarvoAdResult& result);          // SarvoGoogleSdkAds.cpp
    void OnArchiveResult(const SarvoGameResult& result);   // SarvoGoogleSdkAds.cpp
    void OnRemoteConfigResult(const std::string& text);
    void OnProductInfoResult(bool success);
    void OnReqSubStateResult(bool flag);
    void OnFetchPadResult(const std::string& code, const std::string& data);  // SarvoGoogleSdkAds.cpp

    // The channel's lifecycle events: eventName with the engine time and the UTC time, Level_10.
    void TrackPellonSdkEvent(const std::string& eventName);

    // Made in OnCreate; null before.
    AndroidLudraPlayerInstance* LudraPlayerJava() const { return ludraPlayerJava_.get(); }
    SarvoGoogleCallback* callback() const { return _callback.Get(); }

    // The ad bridge, made at the first ad operation (SarvoGoogleSdkAds.cpp).
    SarvoAdBridge* GetSarvoAdBridge();

private:
    // Set-up steps of the ad and snapshot parts (SarvoGoogleSdkAds.cpp): the ad-result invokers
    // and the snapshot manager with its load and upload operations.
    void SetUpAdInvokers();
    void SetUpCloudArchive();
    void LoadCloudArchive();
    void SaveCloudArchive(const std::string& data);

    // Host text answers as product and subscription lists; none when unreadable.
    std::vector<ProductInfo> GetProductInfoArray();
    std::optional<std::vector<SubscribeState>> GetSubscribeStates();
    // A host call that failed (HostCallError): logged, and false answered.
    bool CallHost(const std::string& what, const std::function<void()>& call);
    // The failure receiver of the login asked for, the login's receivers all cleared.
    Action TakeLoginFail();
    // True while a login waits for its answer; else `message` is logged as dropped.
    bool LoginAsked(const char* message) const;
    static void Log(const std::string& text);

    std::unique_ptr<AndroidLudraPlayerInstance> ludraPlayerJava_;
    engine::Ref<SarvoGoogleCallback> _callback;

    std::function<void(const std::string&, const std::string&)> _loginGoogleSuccess;
    Action _loginSuccess;
    Action _loginFail;
    TextAction _remoteConfigResult;
    RequestProductInfoResult _requestProductInfoResult;
    RequestSubscribeStatesResult _requestSubscribeStatesResult;
    std::optional<std::vector<ProductInfo>> _cacheProducts;
    std::optional<std::vector<SubscribeState>> _cacheSubscribeState;
    std::optional<DeviceInfo> _deviceInfo;

    // Advertising state (SarvoGoogleSdkAds.cpp).
    std::shared_ptr<SarvoAdBridge> _sarvoAdBridge;
    std::function<void(bool rewarded)> _onVideoDelegate;
    bool _videoRewardFag = false;
    Action _intersShowDelegate;
    Action _intersCloseDelegate;
    IADResultHandlerInvoker* _bannerInvoker = nullptr;
    IADResultHandlerInvoker* _intersInvoker = nullptr;
    IADResultHandlerInvoker* _videoInvoker = nullptr;
    IADResultHandlerInvoker* _bigNativeInvoker = nullptr;

    std::shared_ptr<SarvoCloudArchiveManager> _cloudArchiveManager;
    std::function<void(const std::string& code, const std::string& data)> _requestAssetDeliveryResult;
};

}  // namespace Pellon
