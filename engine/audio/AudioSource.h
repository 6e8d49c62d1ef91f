#pragma once
// A component that plays clips: one clip of its own (Play, Stop, Pause, UnPause, time, loop) and
// any number of overlapping one-shots (PlayOneShot), which Stop and Pause reach too.
// Time runs on the unscaled frame clock (a paused game does not hold sounds; the game scales pitch
// itself where it wants that), times pitch, advanced at the start of every frame for the frame just
// gone. A sound started during a frame is heard from then on, so a 0.5 s clip played in frame N
// with 0.1 s frames reports isPlaying through frame N + 4 and not from frame N + 5.
// Rules:
//   - Play restarts the clip from its start and lifts a pause; without a clip it does nothing;
//   - a source that is not enabled on an active object does not play (warning) and stops what it
//     plays when switched off; switched on with playOnAwake, it plays its clip;
//   - volume is used clamped to 0..1 and pitch to -3..3 (a negative pitch runs backwards);
//     muted sources run silently;
//   - isPlaying is true while the clip or a one-shot sounds and the source is not paused.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    // Serialised.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one.
    void setClip(std::shared_ptr<AudioClip> clip);

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip; setting it moves the playing clip (clamped to the clip).
    float time() const { return time_; }
    void setTime(float seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // The frame's step: advances every enabled source.
    static void AdvanceAll(float seconds);
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        float time = 0.0f;
        float scale = 1.0f;
    };
    float EffectiveVolume(float scale) const;
    float EffectivePitch() const;
    bool CanPlay(const char* call) const;
    void StopVoices();
    void Sync();

    std::shared_ptr<AudioClip> clip_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    VoiceId voice_ = 0;
    std::vector<Voice> oneShots_;
    // What the back end was last told.
    float sentVolume_ = -1.0f, sentPitch_ = 0.0f;
    bool sentLoop_ = false;
};

}  // namespace engine
