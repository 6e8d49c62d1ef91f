// The store channel's advertising, snapshot cloud save and asset-pack operations. Until the ad
// bridge and the snapshot manager are in, they keep the channel defaults.
#include "sdk/channels/SarvoGoogleSdk.h"

namespace Pellon {

void SarvoGoogleSdk::SetUpAdInvokers() {}
void SarvoGoogleSdk::SetUpCloudArchive() {}
void SarvoGoogleSdk::LoadCloudArchive() { ludraPlayerJava_->Call("loadSnapshot"); }
void SarvoGoogleSdk::SaveCloudArchive(const std::string& data) { ludraPlayerJava_->Call("saveSnapshot", data); }
SarvoAdBridge* SarvoGoogleSdk::GetSarvoAdBridge() { return _sarvoAdBridge.get(); }

void SarvoGoogleSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
    BaseSdk::ShowVideo(sceneName, std::move(success), std::move(fail));
}
bool SarvoGoogleSdk::HasVideo() { return BaseSdk::HasVideo(); }
bool SarvoGoogleSdk::HasInters() { return true; }
void SarvoGoogleSdk::ShowInters(const std::string& scene, Action onClose) { BaseSdk::ShowInters(scene, std::move(onClose)); }
void SarvoGoogleSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    BaseSdk::ShowInterstitial(sceneName, std::move(onShow), std::move(onClose));
}
void SarvoGoogleSdk::ShowBanner(BannerType bannerType) { BaseSdk::ShowBanner(bannerType); }
void SarvoGoogleSdk::HideBanner() { BaseSdk::HideBanner(); }
bool SarvoGoogleSdk::HasBigNative() { return BaseSdk::HasBigNative(); }
void SarvoGoogleSdk::HideBigNative() { BaseSdk::HideBigNative(); }
void SarvoGoogleSdk::ShowBigNative(const std::string& scene) { BaseSdk::ShowBigNative(scene); }
bool SarvoGoogleSdk::HasNative() { return BaseSdk::HasNative(); }
void SarvoGoogleSdk::ShowNativeAd(const std::string& scene) { BaseSdk::ShowNativeAd(scene); }
void SarvoGoogleSdk::HideNative() { BaseSdk::HideNative(); }
bool SarvoGoogleSdk::GetTemplateAdFlag() { return BaseSdk::GetTemplateAdFlag(); }
void SarvoGoogleSdk::ShowTemplateAd(const std::string& scene) { BaseSdk::ShowTemplateAd(scene); }
void SarvoGoogleSdk::HideTemplateAd() { BaseSdk::HideTemplateAd(); }
bool SarvoGoogleSdk::GetPatchAdFlag() { return BaseSdk::GetPatchAdFlag(); }
void SarvoGoogleSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                                 float widthNormalize, float heightNormalize) {
    BaseSdk::ShowPatchAd(scene, type, xNormalize, yNormalize, widthNormalize, heightNormalize);
}
void SarvoGoogleSdk::HidePatchAd() { BaseSdk::HidePatchAd(); }

void SarvoGoogleSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, TextAction fail) {
    BaseSdk::CloudArchive_GetKeys(std::move(success), std::move(fail));
}
void SarvoGoogleSdk::CloudArchive_GetData(const std::string& key,
                                          std::function<void(const CloudArchiveGetDateResult&)> success, TextAction fail) {
    BaseSdk::CloudArchive_GetData(key, std::move(success), std::move(fail));
}
void SarvoGoogleSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
    BaseSdk::CloudArchive_SetData(key, version, content);
}

void SarvoGoogleSdk::RequestAssetDelivery(const std::string& packName,
                                          std::function<void(const std::string&, const std::string&)> action) {
    BaseSdk::RequestAssetDelivery(packName, std::move(action));
}
std::string SarvoGoogleSdk::GetAssetPath(const std::string& packName) { return BaseSdk::GetAssetPath(packName); }
void SarvoGoogleSdk::RemovePack(const std::string& packName) { BaseSdk::RemovePack(packName); }
void SarvoGoogleSdk::CancelPack(const std::string& packName) { BaseSdk::CancelPack(packName); }

void SarvoGoogleSdk::OnAdResult(const SarvoAdResult&) {}
void SarvoGoogleSdk::OnArchiveResult(const SarvoGameResult&) {}
void SarvoGoogleSdk::OnFetchPadResult(const std::string&, const std::string&) {}

}  // namespace Pellon
