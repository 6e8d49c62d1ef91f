/*
 * Lets callers work with sounds without knowing which back end plays them: PellonH5Audio
 * implements this interface and passes each call to another implementation of it. There are no
 * sound handles, so calls that concern one sound must give the same URL text.
 */
#pragma once
// The sixteen web-audio operations, sounds addressed by their download URL.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/records/H5AudioPrepareData.h"

namespace Pellon {

class IPellonH5Audio {
public:
    virtual ~IPellonH5Audio() = default;
    // With PellonH5AudioLudra, success runs before this returns when nothing has to be downloaded.
    virtual void PreDownloadAudioFiles(const std::vector<std::string>& urls, std::function<void()> success,
                                       std::function<void(const std::string&)> fail) = 0;
    virtual void PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) = 0;
    // The callback may run inside the call, as in PellonH5AudioLudra, or on a later host message,
    // as in VivoH5Audio.
    virtual void GetCacheSizeAsync(std::function<void(std::int64_t)> callback) = 0;
    // Absent: keep nothing.
    virtual void ClearCacheAudioFiles(const std::vector<std::string>* ignores) = 0;
    virtual float GetVolume(const std::string& url) = 0;
    virtual float GetCurrentTime(const std::string& url) = 0;
    virtual float GetClipLength(const std::string& url) = 0;
    virtual void SetVolume(const std::string& url, float volume) = 0;
    virtual void SetLoop(const std::string& url, bool loop) = 0;
    virtual void Play(const std::string& url) = 0;
    virtual void Pause(const std::string& url) = 0;
    virtual void Stop(const std::string& url) = 0;
    virtual void Seek(const std::string& url, float position) = 0;
    virtual void Destroy(const std::string& url) = 0;
    virtual void PlayBgm(const std::string& url) = 0;
    virtual void StopBgm() = 0;
};

}  // namespace Pellon
