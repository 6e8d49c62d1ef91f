#pragma once
// A particle system as gameplay sees it: a cycle of `duration` seconds that emits particles
// (a rate per second plus bursts at times in the cycle), each living `startLifetime` seconds; a
// looping system starts the cycle again, another one stops emitting at its end and stops once its
// last particle is gone. Advanced once per frame in the Draw phase, before the cameras render, by
// the frame's scaled time (or unscaled with useUnscaledTime) times simulationSpeed.
// States: stopped, playing (emitting, or only living out its particles after Stop or the cycle's
// end) and paused. isPlaying stays true while particles live out; isEmitting does not.
// Simulate fast-forwards and leaves the system paused; Play resumes it from there.
// Switching the object off stops and clears it; switching it on plays it when playOnAwake.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Component {
public:
    // Serialised: main settings.
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    // Serialised: emission.
    float emissionRate = 10.0f;      // particles per second
    std::vector<glm::vec2> bursts;   // (time in the cycle, count)
    // Serialised: how the particles look, for the back end that draws them.
    Color startColor{1.0f};
    float startSize = 0.15f;   // metres across
    float startSpeed = 1.0f;   // metres a second they rise and spread at

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Advances by `t` seconds now, then pauses. `restart` starts a new cycle first.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(ages_.size()); }
    // Seconds each live particle has lived, oldest first; what a back end draws them by.
    const std::vector<float>& particleAges() const { return ages_; }

    // One step of the simulation (the frame's step calls it).
    void Step(float seconds);
    // The frame's step: every enabled system on an active object.
    static void AdvanceAll();
    // Enabled systems on active objects, in the order they were enabled.
    static const std::vector<ParticleSystem*>& enabledSystems();

    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForEach(bool withChildren, Fn fn);
    void StartCycle();
    void Spawn(int count);
    void EmitBetween(float from, float to);

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::vector<float> ages_;
};

}  // namespace engine
