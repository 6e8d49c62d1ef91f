#pragma once
// The engine-side web-audio back end, on every channel without a host audio layer. Each sound URL
// is downloaded once into "<data folder>/_pellon_h5_audio/<MD5 of the URL>" (written whole: a
// temporary file renamed into place, completing on the main thread), loaded from there as a clip
// (".mp3", ".wav" and ".aac" in ADTS frames) and played by one H5AudioInstance per URL. Operations made before a clip is loaded
// are queued on its instance; callers waiting for the same URL share one download.
// Downloads are bounded in time (kDownloadTimeOutSeconds) and size (kMaxDownloadBytes); a failed
// one is not retried by itself. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "sdk/audio/H5AudioDownloadTask.h"
#include "sdk/audio/IPellonH5Audio.h"

namespace engine {
class AudioClip;
class HttpClient;
}  // namespace engine

namespace Pellon {

class H5AudioInstance;

class PellonH5AudioLudra : public engine::Component, public IPellonH5Audio {
public:
    static constexpr const char* kObjectName = "PellonH5AudioLudra";
    static constexpr const char* CACHE_FOLDER_NAME = "_pellon_h5_audio";
    static constexpr const char* kFormatError = "只支持格式：mp3,wav,aac";
    static constexpr int kDownloadTimeOutSeconds = 120;
    static constexpr std::size_t kMaxDownloadBytes = std::size_t{64} << 20;

    enum class AudioType { MPEG, WAV, AAC };

    // Creates the cache folder when missing, then a new object "PellonH5AudioLudra" with the back end.
    static PellonH5AudioLudra* CreateInstance();
    static std::string CacheFolder();
    // 32 lower-case hex digits of the MD5 of the URL's UTF-8 bytes.
    static std::string EncryptMD5(const std::string& s);
    static std::string CacheFilePath(const std::string& url);
    // By the URL's extension, in lower case (a query or fragment is not part of it); throws
    // std::invalid_argument(kFormatError) for any other.
    static AudioType GetAudioType(const std::string& url);

    void PreDownloadAudioFiles(const std::vector<std::string>& urls, std::function<void()> success,
                               std::function<void(const std::string&)> fail) override;
    void PrepareAudioInstance(const std::vector<H5AudioPrepareData>&) override {}
    void GetCacheSizeAsync(std::function<void(std::int64_t)> callback) override;
    std::int64_t GetCacheSize() const;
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

    H5AudioInstance* CreateOrGetAudio(const std::string& url, bool isLong);
    std::shared_ptr<H5AudioDownloadTask> CreateOrGetDownloadTask(const std::string& url);

    std::map<std::string, engine::Ref<H5AudioInstance>> Audios;
    std::map<std::string, std::shared_ptr<H5AudioDownloadTask>> _downloadTask;
    std::vector<std::string> Bgms;  // in insertion order
    int DownloadTimeOutSeconds = kDownloadTimeOutSeconds;

private:
    void StartLoad(const std::string& url, bool isLong);
    void CompleteTask(const std::string& url, bool success, const std::string& error);
    void OnClipLoaded(const std::string& url, bool success, std::shared_ptr<engine::AudioClip> clip,
                      const std::string& error);
    std::shared_ptr<engine::HttpClient> Client();

    std::shared_ptr<engine::HttpClient> client_;
};

}  // namespace Pellon
