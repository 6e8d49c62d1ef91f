/*
 * Creates the audio facade on first use, chooses its back end by the configured channel and passes
 * the audio operations on to it. For host channels the path turns back through the facade: the
 * back end receives it as its IH5AudioLudraToJs, and the JS_ methods hand the call to the script
 * bridge. The operations use _h5Audio without a test, so Init must have succeeded first; Instance
 * sees to this by storing the facade only after Init returns.
 */
#include "sdk/audio/PellonH5Audio.h"

#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "sdk/audio/H5AudioScriptBridge.h"
#include "sdk/audio/OppoH5Audio.h"
#include "sdk/audio/PellonH5AudioLudra.h"
#include "sdk/audio/VivoH5Audio.h"
#include "sdk/audio/WechatH5Audio.h"
#include "sdk/config/AppConfigAsset.h"

namespace Pellon {
namespace {

// A function-local static is built on the first call, so the lock is ready even if Instance runs
// during static initialisation.
std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}

engine::Ref<PellonH5Audio>& InstanceRef() {
    static engine::Ref<PellonH5Audio> instance;
    return instance;
}

// Looks the bridge up for each call, so one installed after the facade was made is found. The
// returned shared_ptr keeps it alive until the JS_ call ends.
std::shared_ptr<H5AudioScriptBridge> Bridge(const char* function) {
    auto bridge = H5AudioScriptBridge::Current();
    if (!bridge) throw std::runtime_error(std::string("找不到：") + function);
    return bridge;
}

}  // namespace

PellonH5Audio* PellonH5Audio::Instance() {
    // Held through Init as well, and std::mutex is not recursive: nothing reached from Init, such
    // as the creation of a back end, may call Instance.
    std::lock_guard lock(InstanceLock());
    if (!InstanceRef()) {
        engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
        auto* audio = object->AddComponent<PellonH5Audio>();
        try {
            audio->Init();
        } catch (...) {
            // No facade without a back end: nothing would answer its operations.
            engine::SceneObject::DestroyImmediate(object);
            throw;
        }
        InstanceRef() = audio;
    }
    return InstanceRef().Get();
}

void PellonH5Audio::ResetForTests() {
    // Drops the reference without asking for the scene object to be destroyed; the next Instance
    // call builds a new facade and back end.
    std::lock_guard lock(InstanceLock());
    InstanceRef() = nullptr;
}

void PellonH5Audio::Log(const std::string& content) {
    if (LOG_MODE) engine::Log::Info("##PellonH5Audio:" + content);
}

void PellonH5Audio::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    // The back end is kept under two types: as a Component for its gameObject, which
    // IPellonH5Audio does not offer, and as the interface for forwarded calls.
    engine::Component* backend = nullptr;
    switch (AppConfigAsset::Instance()->CHANNEL) {
    case AppChannel::VivoMini:
    case AppChannel::Vivo_Oxd:
    case AppChannel::Vivo_PelSDK: {
        auto* vivo = VivoH5Audio::CreateInstance(this);
        backend = vivo;
        _h5Audio = vivo;
        break;
    }
    case AppChannel::OppoMini:
    case AppChannel::Oppo_Oxd:
    case AppChannel::Oppo_PelSDK: {
        auto* oppo = OppoH5Audio::CreateInstance(this);
        backend = oppo;
        _h5Audio = oppo;
        break;
    }
    case AppChannel::WeChat:
    case AppChannel::WeChat_Oxd: {
        auto* wechat = WechatH5Audio::CreateInstance(this);
        backend = wechat;
        _h5Audio = wechat;
        break;
    }
    // Listed apart from the other WeChat channels so that it ends in an error rather than falling
    // into default and getting PellonH5AudioLudra.
    case AppChannel::WeChat_PelSDK:
        throw std::runtime_error(kUnhandledChannelError);
    default: {
        // Takes no ludraToJs, because this back end does its work in the engine and sends no host
        // commands.
        auto* ludra = PellonH5AudioLudra::CreateInstance();
        backend = ludra;
        _h5Audio = ludra;
        break;
    }
    }
    // The back end sits on its own scene object, so marking the facade's object is not enough:
    // _h5Audio is a bare pointer and would dangle if a scene load removed the back end.
    engine::SceneObject::DontDestroyOnLoad(backend->gameObject());
}

void PellonH5Audio::PreDownloadAudioFiles(const std::vector<std::string>& urls, std::function<void()> success,
                                          std::function<void(const std::string&)> fail) {
    _h5Audio->PreDownloadAudioFiles(urls, std::move(success), std::move(fail));
}
void PellonH5Audio::PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) { _h5Audio->PrepareAudioInstance(arr); }
void PellonH5Audio::GetCacheSizeAsync(std::function<void(std::int64_t)> callback) {
    _h5Audio->GetCacheSizeAsync(std::move(callback));
}
void PellonH5Audio::ClearCacheAudioFiles(const std::vector<std::string>* ignores) { _h5Audio->ClearCacheAudioFiles(ignores); }
float PellonH5Audio::GetVolume(const std::string& url) { return _h5Audio->GetVolume(url); }
float PellonH5Audio::GetCurrentTime(const std::string& url) { return _h5Audio->GetCurrentTime(url); }
float PellonH5Audio::GetClipLength(const std::string& url) { return _h5Audio->GetClipLength(url); }
void PellonH5Audio::SetVolume(const std::string& url, float volume) { _h5Audio->SetVolume(url, volume); }
void PellonH5Audio::SetLoop(const std::string& url, bool loop) { _h5Audio->SetLoop(url, loop); }
void PellonH5Audio::Play(const std::string& url) { _h5Audio->Play(url); }
void PellonH5Audio::Pause(const std::string& url) { _h5Audio->Pause(url); }
void PellonH5Audio::Stop(const std::string& url) { _h5Audio->Stop(url); }
void PellonH5Audio::Seek(const std::string& url, float position) { _h5Audio->Seek(url, position); }
void PellonH5Audio::Destroy(const std::string& url) { _h5Audio->Destroy(url); }
void PellonH5Audio::PlayBgm(const std::string& url) { _h5Audio->PlayBgm(url); }
void PellonH5Audio::StopBgm() { _h5Audio->StopBgm(); }

float PellonH5Audio::JS_GetVolume(const std::string& url) {
    return Bridge(H5AudioScriptBridge::kGetVolume)->JS_GetVolume(url);
}
float PellonH5Audio::JS_GetCurrentTime(const std::string& url) {
    return Bridge(H5AudioScriptBridge::kGetCurrentTime)->JS_GetCurrentTime(url);
}
float PellonH5Audio::JS_GetClipLength(const std::string& url) {
    return Bridge(H5AudioScriptBridge::kGetClipLength)->JS_GetClipLength(url);
}
int PellonH5Audio::JS_GetCacheSize() { return Bridge(H5AudioScriptBridge::kGetCacheSize)->JS_GetCacheSize(); }
void PellonH5Audio::JS_CallMethod(const std::string& method, const std::string& json) {
    Bridge(H5AudioScriptBridge::kCallMethod)->JS_CallMethod(method, json);
}

}  // namespace Pellon
