#pragma once
// The simple clip player: clips by name, one default clip, play, stop and sample. While playing it
// advances with the scaled frame time (in the animation step), writing the clip's curves into its
// own transform; a clip that does not loop stops at its end, holding its last values.
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class AnimationClip;

class Animation : public Component {
public:
    // The default clip: what Play() plays.
    std::shared_ptr<AnimationClip> clip;
    // Plays the default clip whenever the component is enabled (a spinning pick-up needs no code).
    bool playAutomatically = false;

    // Replaces a clip of that name.
    void AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& name);
    void RemoveClip(const std::string& name);
    // None when there is no clip of that name.
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }
    const std::map<std::string, std::shared_ptr<AnimationClip>>& Clips() const { return clips_; }

    // The default clip from its start; false when there is none.
    bool Play();
    // The named clip from its start; false (and nothing changes) when there is none.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const;
    // Seconds into the playing clip.
    float time() const { return time_; }
    // Writes the playing clip (else the default clip) at the current time into the transform now.
    void Sample();

    // The animation step.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0.0f;
};

}  // namespace engine
