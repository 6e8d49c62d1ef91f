#pragma once
// The cut-scene player: plays a TimelineAsset, with each track's output bound to a scene object.
// - Time advances in the animation step (before the animators, so a state it plays starts that
//   frame), by scaled time or, in UnscaledGameTime mode, by unscaled time.
// - Passing an item's time fires it once (states at time 0 fire on the first step after Play).
// - At the end: None stops and goes back to time 0, Hold stays playing at the end, Loop wraps.
// - Outputs are the tracks, in order, each with its stream name; bindings go by track.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
class TimelineAsset;

enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { GameTime = 0, UnscaledGameTime = 1 };

struct PlayableBinding {
    std::string streamName;
    int track = -1;
};

class PlayableDirector : public Component {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

    float duration() const;
    float time() const { return static_cast<float>(time_); }
    // Jumps without firing what lies between.
    void setTime(float seconds);
    PlayState state() const { return state_; }

    void Play();
    void Pause() { state_ = PlayState::Paused; }
    void Resume();
    // Back to time 0, paused.
    void Stop();

    std::vector<PlayableBinding> outputs() const;
    void SetGenericBinding(const PlayableBinding& output, SceneObject* object);
    SceneObject* GetGenericBinding(const PlayableBinding& output) const;

    // The animation step; also for driving by hand.
    void Advance(float deltaTime);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fire(int track, double from, double to, bool includeFrom);

    std::vector<Ref<SceneObject>> bindings_;  // by track
    // Double, with a microsecond tolerance at item times and the end, so a 1/60 s clock reaches
    // them on the frame it should.
    double time_ = 0.0;
    bool fresh_ = true;  // items at the current time still to fire
    PlayState state_ = PlayState::Paused;
};

// Registers "PlayableDirector" (fields "playableAsset", a sequence key, "playOnAwake",
// "extrapolationMode", "timeUpdateMode") once.
void RegisterTimelineComponents();

}  // namespace engine
