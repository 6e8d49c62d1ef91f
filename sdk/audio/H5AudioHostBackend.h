#pragma once
// What the three mini-game host back ends share: each operation becomes a named command with a
// JSON argument for the host's web-audio layer (IH5AudioLudraToJs); queries are answered by the
// host at once; pre-download answers come back as the engine message
// "OnPreDownloadAudioFilesCallBack" to the object "_PELLON_H5_AUDIO".
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "sdk/audio/IH5AudioLudraToJs.h"
#include "sdk/audio/IPellonH5Audio.h"

namespace Pellon {

class H5AudioHostBackend : public engine::Component, public IPellonH5Audio {
public:
    static constexpr const char* kObjectName = "_PELLON_H5_AUDIO";
    static constexpr const char* kPreDownloadError = "js 端发生错误，请留意console 信息";

    void Awake() override;
    // Sends "INIT".
    void Init();

    void PreDownloadAudioFiles(const std::vector<std::string>& urls, std::function<void()> success,
                               std::function<void(const std::string&)> fail) override;
    void PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) override;
    // The host's cache size at once (Vivo asks the host and waits for its answer instead).
    void GetCacheSizeAsync(std::function<void(std::int64_t)> callback) override;
    std::int64_t GetCacheSize();
    void ClearCacheAudioFiles(const std::vector<std::string>* ignores) override;
    float GetVolume(const std::string& url) override;
    float GetCurrentTime(const std::string& url) override;
    float GetClipLength(const std::string& url) override;
    void SetVolume(const std::string& url, float volume) override;
    void SetLoop(const std::string& url, bool loop) override;
    void Play(const std::string& url) override;
    void Pause(const std::string& url) override;
    void Stop(const std::string& url) override;
    void Seek(const std::string& url, float position) override;
    void Destroy(const std::string& url) override;
    void PlayBgm(const std::string& url) override;
    void StopBgm() override;

    // The host's answer: {call_back_id, success}; an unknown id does nothing, a malformed answer is
    // logged and dropped.
    void OnPreDownloadAudioFilesCallBack(const std::string& json);

    IH5AudioLudraToJs* _ludraToJs = nullptr;

protected:
    // A back end on its own object, initialised; a host without its audio layer leaves no
    // half-made back end behind (the error goes on to the caller).
    template <class T>
    static T* CreateOn(IH5AudioLudraToJs* ludraToJs) {
        auto* audio = engine::SceneObject::Create(kObjectName)->AddComponent<T>();
        audio->_ludraToJs = ludraToJs;
        try {
            audio->Init();
        } catch (...) {
            engine::SceneObject::DestroyImmediate(audio->gameObject());
            throw;
        }
        return audio;
    }

    void CallUrl(const char* command, const std::string& url);
};

}  // namespace Pellon
