#pragma once
// The one web-audio facade: picks a back end by the build's channel (the host back ends on WeChat,
// Oppo and Vivo mini games, the engine-side PellonH5AudioLudra everywhere else) and forwards the
// sixteen operations to it unchanged. Its own entry points into the host's audio layer go to the
// installed H5AudioScriptBridge and throw "找不到：<function>" without one.
// Main thread only; the lock only guards the creation of the facade.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "sdk/audio/IH5AudioLudraToJs.h"
#include "sdk/audio/IPellonH5Audio.h"
#include "sdk/config/AppChannel.h"

namespace Pellon {

class PellonH5Audio : public engine::Component, public IPellonH5Audio, public IH5AudioLudraToJs {
public:
    static constexpr const char* kObjectName = "PellonH5Audio";
    static constexpr const char* kUnhandledChannelError = "未处理的渠道，无法创建H5Audio";
    static inline bool LOG_MODE = false;

    // Made on first use, under a lock; a channel without a back end throws kUnhandledChannelError
    // from that first call (later calls find no facade and try again).
    static PellonH5Audio* Instance();
    static void ResetForTests();
    static void Build() { Instance(); }
    static void Log(const std::string& content);

    void Init();
    IPellonH5Audio* backend() const { return _h5Audio; }

    void PreDownloadAudioFiles(const std::vector<std::string>& urls, std::function<void()> success,
                               std::function<void(const std::string&)> fail) override;
    void PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) override;
    void GetCacheSizeAsync(std::function<void(std::int64_t)> callback) override;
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

    float JS_GetVolume(const std::string& url) override;
    float JS_GetCurrentTime(const std::string& url) override;
    float JS_GetClipLength(const std::string& url) override;
    int JS_GetCacheSize() override;
    void JS_CallMethod(const std::string& method, const std::string& json) override;

private:
    IPellonH5Audio* _h5Audio = nullptr;
};

}  // namespace Pellon
