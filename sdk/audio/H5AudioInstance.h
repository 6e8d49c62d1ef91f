#pragma once
// The engine-side sound of one URL: an audio source on its own object. Operations made before its
// clip is bound are queued and replayed in order by BindClip; volume and loop go to the source at
// once.
#include <deque>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "sdk/audio/H5AudioActionData.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace Pellon {

class H5AudioInstance : public engine::Component {
public:
    static constexpr const char* kObjectPrefix = "H5AudioInstance-";

    // A new object "H5AudioInstance-" + the last path part of url under parent, with a source that
    // does not play on creation, does not loop, volume 1, time 0.
    static H5AudioInstance* CreateInstance(const std::string& url, bool isLong, engine::Transform* parent);

    bool Ready() const;
    void BindClip(std::shared_ptr<engine::AudioClip> clip);
    void Play();
    void Stop();
    void Pause();
    void Seek(float time);
    void SetVolume(float volume);
    void SetLoop(bool loop);
    float GetVolume() const;
    // -1 while not ready.
    float GetCurrentTime() const;
    float GetClipLength() const;
    bool IsPlaying() const;
    void DestroyInstance();

    std::string Url;
    engine::AudioSource* AudioSource = nullptr;
    bool IsLong = false;
    std::deque<H5AudioActionData> AcQueue;

private:
    bool _isPause = false;
};

}  // namespace Pellon
