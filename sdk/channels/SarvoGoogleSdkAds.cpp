// The store channel's advertising, snapshot cloud save and asset packs.
#include <utility>

#include "engine/core/Log.h"
#include "sdk/ads/PatchAdPlacement.h"
#include "sdk/ads/PellonADListener.h"
#include "sdk/ads/SarvoAdBridge.h"
#include "sdk/channels/SarvoGoogleSdk.h"
#include "sdk/cloud/SarvoCloudArchiveManager.h"
#include "sdk/pad/PadAssetCopy.h"
#include "sdk/pad/PlayAssetDeliveryPaths.h"

namespace Pellon {

// Advertising.

SarvoAdBridge* SarvoGoogleSdk::GetSarvoAdBridge() {
    // The current host bridge is looked up once, at the first ad operation, and the ad bridge is
    // then kept. The returned pointer stays owned by the channel, so callers must not delete or
    // outlive it.
    if (!_sarvoAdBridge) _sarvoAdBridge = std::make_shared<SarvoAdBridge>(engine::HostBridge::Current());
    return _sarvoAdBridge.get();
}

// Keeps the addresses of the listener's handlers without owning them, so the handlers must outlive
// their use here. Until this has run the pointers are null, and OnAdResult then skips the listener
// calls.
void SarvoGoogleSdk::SetUpAdInvokers() {
    _bannerInvoker = &PellonADListener::BannerHandler();
    _intersInvoker = &PellonADListener::InterHandler();
    _videoInvoker = &PellonADListener::VideoHandler();
    _bigNativeInvoker = &PellonADListener::BigNativeHandler();
}

void SarvoGoogleSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
    // One outcome per show: the receiver is taken by the reward or by a close without one, so a
    // repeated event finds nothing. A new show starts unrewarded.
    _videoRewardFag = false;
    // Both receivers go into one delegate, so that taking the delegate retires success and failure
    // together. It is stored before the bridge is called, ready for the first event.
    _onVideoDelegate = [success = std::move(success), fail = std::move(fail)](bool rewarded) {
        if (rewarded) Pellon::Call(success);
        else Pellon::Call(fail);
    };
    GetSarvoAdBridge()->Call("showRewardAd", {sceneName});
}

bool SarvoGoogleSdk::HasVideo() { return GetSarvoAdBridge()->CallReturnBool("isRewardFlag"); }

// Answers without asking the bridge, so true does not mean that an ad is loaded.
bool SarvoGoogleSdk::HasInters() { return true; }

void SarvoGoogleSdk::ShowInters(const std::string& scene, Action onClose) {
    // Cleared so that a show receiver left from an earlier ShowInterstitial does not run for this
    // show.
    _intersShowDelegate = nullptr;
    _intersCloseDelegate = std::move(onClose);
    GetSarvoAdBridge()->Call("showInterstitialAd", {scene});
}

// Uses the same bridge operation as ShowInters; the two differ in whether the caller also hears of
// the ad being shown.
void SarvoGoogleSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    _intersShowDelegate = std::move(onShow);
    _intersCloseDelegate = std::move(onClose);
    GetSarvoAdBridge()->Call("showInterstitialAd", {sceneName});
}

// The bridge places the banner itself.
void SarvoGoogleSdk::ShowBanner(BannerType) { GetSarvoAdBridge()->Call("showBannerAd"); }
void SarvoGoogleSdk::HideBanner() { GetSarvoAdBridge()->Call("hideBannerAd"); }
bool SarvoGoogleSdk::HasBigNative() { return GetSarvoAdBridge()->CallReturnBool("isNativeFlag"); }
void SarvoGoogleSdk::HideBigNative() { GetSarvoAdBridge()->Call("hideNativeAd"); }
void SarvoGoogleSdk::ShowBigNative(const std::string& scene) { GetSarvoAdBridge()->Call("showNativeAd", {scene}); }
// Native and big native ads share their bridge operations, so hiding one hides the other and their
// availability is the same answer.
bool SarvoGoogleSdk::HasNative() { return GetSarvoAdBridge()->CallReturnBool("isNativeFlag"); }
void SarvoGoogleSdk::ShowNativeAd(const std::string& scene) { GetSarvoAdBridge()->Call("showNativeAd", {scene}); }
void SarvoGoogleSdk::HideNative() { GetSarvoAdBridge()->Call("hideNativeAd"); }
bool SarvoGoogleSdk::GetTemplateAdFlag() { return GetSarvoAdBridge()->CallReturnBool("isTemplateFlag"); }
void SarvoGoogleSdk::ShowTemplateAd(const std::string& scene) { GetSarvoAdBridge()->Call("showTemplateAd", {scene}); }
void SarvoGoogleSdk::HideTemplateAd() { GetSarvoAdBridge()->Call("hideTemplateAd"); }
bool SarvoGoogleSdk::GetPatchAdFlag() { return GetSarvoAdBridge()->CallReturnBool("getPatchFlag"); }

void SarvoGoogleSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                                 float widthNormalize, float heightNormalize) {
    // Scene, type and normalized rectangle travel as one JSON text, a single argument to the
    // bridge.
    GetSarvoAdBridge()->Call("showPatchAd",
                             {PatchAdPlacement::ToJson(scene, type, xNormalize, yNormalize, widthNormalize, heightNormalize)});
}

void SarvoGoogleSdk::HidePatchAd() { GetSarvoAdBridge()->Call("hidePatchAd"); }

// Handles the video reward first, then picks the listener handler by ad type, then acts on show
// and close. For a video, a reward followed by a close gives receiver(true) once, and the close
// finds the flag set. A close without a reward gives receiver(false). Failed and loaded events are
// logged and go no further.
void SarvoGoogleSdk::OnAdResult(const SarvoAdResult& result) {
    const std::string& adType = result.adType;
    const std::string& eventType = result.eventType;
    Log("OnAdResult adType=" + adType + ", eventType=" + eventType + ", adId=" + result.adId);
    if (adType.empty() || eventType.empty()) {
        engine::Log::Warning("[SarvoGoogleSdk] ad event without adType or eventType dropped");
        return;
    }
    const bool video = adType == SarvoAdResult::AD_TYPE_VIDEO;
    if (video && eventType == SarvoAdResult::AD_EVENT_REWARDED) {
        // Set so that the close event that follows does not report the rewarded show as a failure.
        _videoRewardFag = true;
        // Taken before the call, so a reward event raised from inside it cannot pay twice.
        if (auto receiver = std::exchange(_onVideoDelegate, nullptr)) receiver(true);
    }

    // Stays null for types without a handler, such as splash and template; their events are logged
    // but reach no listener.
    IADResultHandlerInvoker* handler = nullptr;
    if (adType == SarvoAdResult::AD_TYPE_BANNER) handler = _bannerInvoker;
    else if (adType == SarvoAdResult::AD_TYPE_INTERS) handler = _intersInvoker;
    else if (video) handler = _videoInvoker;
    else if (adType == SarvoAdResult::AD_TYPE_NATIVE) handler = _bigNativeInvoker;

    if (eventType == SarvoAdResult::AD_EVENT_SHOWED) {
        // Each shown video starts unrewarded, so a flag left from an earlier one cannot hide a
        // close without a reward. If the reward was already reported, its receiver is gone and the
        // close has nothing to call.
        if (video) _videoRewardFag = false;
        if (adType == SarvoAdResult::AD_TYPE_INTERS) {
            // Taken out before it runs, so a repeated show event does not call it again. The close
            // receiver below is handled differently and runs at each close.
            if (auto onShow = std::exchange(_intersShowDelegate, nullptr)) onShow();
        }
        if (handler) handler->InvokeOnShowSuccess();
    } else if (eventType == SarvoAdResult::AD_EVENT_CLOSED) {
        if (video && !_videoRewardFag) {
            if (auto receiver = std::exchange(_onVideoDelegate, nullptr)) receiver(false);
        }
        if (adType == SarvoAdResult::AD_TYPE_INTERS && _intersCloseDelegate) {
            const Action onClose = _intersCloseDelegate;  // stays stored; the copy survives a new show inside it
            onClose();
        }
        // The listener hears of the close after the caller's own receivers have run, in the same
        // order as for the show event.
        if (handler) handler->InvokeOnAdClosed();
    }
}

// Snapshot cloud save.

void SarvoGoogleSdk::SetUpCloudArchive() {
    // Gives the manager its two ways to reach the host: one asks for a load, the other uploads a
    // text. Both capture `this`, so the channel must live as long as the manager may call them.
    // The CloudArchive operations and OnArchiveResult use the manager without a null check, so
    // this has to run before them.
    _cloudArchiveManager = SarvoCloudArchiveManager::CreateInstance([this] { LoadCloudArchive(); },
                                                                    [this](const std::string& data) { SaveCloudArchive(data); });
}

// An accepted call reports nothing yet; its result arrives in OnArchiveResult with the load type
// and goes to the same LoadComplete.
void SarvoGoogleSdk::LoadCloudArchive() {
    AndroidLudraPlayerInstance* java = LudraPlayerJava();
    // A load that cannot even be asked for fails its requests now instead of at their time-out.
    if (!java || !CallHost("loadSnapshot", [java] { java->Call("loadSnapshot"); }))
        _cloudArchiveManager->LoadComplete(false, "loadSnapshot failed");
}

void SarvoGoogleSdk::SaveCloudArchive(const std::string& data) {
    AndroidLudraPlayerInstance* java = LudraPlayerJava();
    // Capturing `data` by reference works because CallHost runs the lambda before it returns. A
    // refused upload is logged here and not passed to the manager.
    if (!java || !CallHost("saveSnapshot", [java, &data] { java->Call("saveSnapshot", data); }))
        engine::Log::Error("[SarvoGoogleSdk] saveSnapshot failed; the snapshot goes up with the next write");
}

void SarvoGoogleSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, TextAction fail) {
    // The request, with its receivers, is handed over to the manager, which answers it; the
    // channel keeps no copy.
    _cloudArchiveManager->GetKeys(SarvoCloudArchiveGetKeys{std::move(success), std::move(fail)});
}

void SarvoGoogleSdk::CloudArchive_GetData(const std::string& key,
                                          std::function<void(const CloudArchiveGetDateResult&)> success, TextAction fail) {
    _cloudArchiveManager->GetData(SarvoCloudArchiveGetData{key, std::move(success), std::move(fail)});
}

void SarvoGoogleSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
    // Takes no receivers, so the caller is not told through this call whether the content was
    // stored.
    _cloudArchiveManager->SetData(SarvoCloudArchiveSetData{key, version, content});
}

void SarvoGoogleSdk::OnArchiveResult(const SarvoGameResult& result) {
    // The type decides which manager operation gets the answer: 2 ends a load and 1 a save. Any
    // other value, including the record's default 0, is logged and dropped. A false state is
    // passed on, so the manager hears of failures too.
    if (result.type == SarvoGameResult::kTypeLoad) _cloudArchiveManager->LoadComplete(result.state, result.data);
    else if (result.type == SarvoGameResult::kTypeSave) _cloudArchiveManager->OnSaveResult(result.state, result.data);
    else Log("OnArchiveResult 未知result.type");
}

// Asset packs.

void SarvoGoogleSdk::RequestAssetDelivery(const std::string& packName,
                                          std::function<void(const std::string& code, const std::string& data)> action) {
    // One slot serves all packs: a request for a second pack replaces the receiver of the first,
    // and later answers for either reach the new one. A refused call is logged without calling the
    // receiver.
    _requestAssetDeliveryResult = std::move(action);
    AndroidLudraPlayerInstance* java = LudraPlayerJava();
    if (java) CallHost("requestAssetDelivery", [java, &packName] { java->Call("requestAssetDelivery", packName); });
}

std::string SarvoGoogleSdk::GetAssetPath(const std::string& packName) {
    AndroidLudraPlayerInstance* java = LudraPlayerJava();
    // Stays without a value when there is no player instance, the call is refused or the host
    // answers none; each of these gives an empty path, so callers must test for it.
    std::optional<std::string> path;
    if (java) CallHost("getAssetPath", [java, &packName, &path] {
        path = java->CallReturn<std::optional<std::string>>("getAssetPath", packName);
    });
    return path.value_or("");
}

void SarvoGoogleSdk::RemovePack(const std::string& packName) {
    AndroidLudraPlayerInstance* java = LudraPlayerJava();
    // Before OnCreate there is no player instance and the request is skipped. A refusal is logged
    // and the caller is not told.
    if (java) CallHost("removePack", [java, &packName] { java->Call("removePack", packName); });
}

void SarvoGoogleSdk::CancelPack(const std::string& packName) {
    AndroidLudraPlayerInstance* java = LudraPlayerJava();
    if (java) CallHost("cancelPack", [java, &packName] { java->Call("cancelPack", packName); });
}

void SarvoGoogleSdk::OnFetchPadResult(const std::string& code, const std::string& data) {
    Log("OnFetchPadResult code=" + code + ", data=" + data);
    // Code "4" marks a completed pack, the one case with files to copy. Other codes go straight to
    // the receiver.
    if (code == "4") {
        const std::optional<std::string> packName = PadAssetCopy::PackNameFromData(data);
        if (!packName) {
            engine::Log::Error("[SarvoGoogleSdk] completed pack without packName, nothing copied: " + data);
        } else if (!PadAssetCopy::IsPlainPackName(*packName)) {
            // The name comes out of the host's message, so it is checked before it is used to look
            // up and copy a folder.
            engine::Log::Error("[SarvoGoogleSdk] pack name refused, nothing copied: " + *packName);
        } else {
            // Copies before the receiver below is told of the completion, so that it can look for
            // the files under the runtime root.
            PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(GetAssetPath(*packName), PlayAssetDeliveryPaths::RuntimePathRoot());
        }
    }
    // Called for each code, also when the copy was skipped for a missing or refused name. It stays
    // stored, so one request can receive several answers.
    if (_requestAssetDeliveryResult) _requestAssetDeliveryResult(code, data);
}

}  // namespace Pellon
