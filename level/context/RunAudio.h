#pragma once
// The game's sound as the run sees it: one-shot effects, the one looping effect, the music. The
// game's audio system implements it and gives it as its library loads; the stand-in, used in a
// process with no audio system, plays nothing. Main thread only.
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/AudioEffectLoopingClips.h"
#include "core/enums/BackgroundMusic.h"

namespace Brivo {

class RunAudio {
public:
    virtual ~RunAudio() = default;

    // A one-shot effect; the same clip again within the guard window is dropped unless forced.
    virtual void playEffectClip(AudioEffectClips, bool /*force*/) {}
    // Ends the looping effect and starts the track, over `fadeOverrideTime` seconds of real time.
    virtual void playBackgroundMusic(BackgroundMusic, float /*fadeOverrideTime*/, const std::string& /*extension*/,
                                     bool /*isLoop*/) {}
    // True when the load of the looping effect was started.
    virtual bool CreateLoopingEffectSound(AudioEffectLoopingClips, float /*soundStartingVolumeMultipler*/,
                                          float /*musicVolumeMultiplier*/, bool /*muffleMusic*/,
                                          float /*startingMuffleFreq*/) {
        return false;
    }
    virtual void SetLoopingSoundVolume(float /*targetVolumeMultipler*/, float /*muffleMultiplier*/,
                                       float /*muffleTargetFreq*/) {}
    virtual void ClearLoopingEffectSound() {}

    // The one the game's library gave, else the stand-in.
    static RunAudio& Given();
    // The game's library gives its audio system's as it loads; null: back to the stand-in.
    static void Give(RunAudio* audio);
    // The stand-in.
    static RunAudio& None();
};

}  // namespace Brivo
