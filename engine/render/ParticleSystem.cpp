/*
 * Keeps each system's particles as nothing more than a list of ages and moves them on in steps of
 * seconds. AdvanceAll gives every enabled system that is not held or being destroyed its share of
 * the frame. Step ages and removes particles, then splits the time left at the cycle's ends and
 * passes each piece to EmitBetween, which hands whole counts to Spawn. The control calls steer
 * this through state_, emitting_ and ages_: Step does nothing unless the state is Playing, and a
 * playing system that neither emits nor has particles becomes Stopped.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SnapshotBuffers.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// A zero-length cycle would never end a frame's step.
constexpr float kMinDuration = 0.05f;
// Frame times summed in floats fall a hair short of the cycle's end.
constexpr float kEndTolerance = 1e-5f;

std::vector<ParticleSystem*>& Enabled() {
    // Left alive at exit: components leave it from their destructors, also during shut-down.
    static auto* list = new std::vector<ParticleSystem*>();
    return *list;
}
}  // namespace

ParticleSystem::~ParticleSystem() { std::erase(Enabled(), this); }

void ParticleSystem::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        // Inserting before the first system created later keeps the list in creation order: with
        // 2, 5 and 9 enabled, 7 goes in before 9.
        auto at = std::find_if(list.begin(), list.end(),
                               [this](ParticleSystem* p) { return p->creationOrder() > creationOrder(); });
        list.insert(at, this);
    }
    RenderModule::EnsureFrameHooks();
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    std::erase(Enabled(), this);
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return Enabled(); }

void ParticleSystem::AdvanceAll() {
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    static SnapshotBuffers<ParticleSystem*> buffers;
    auto snapshot = buffers.Take();
    // The walk uses a copy, so changes to the list cannot disturb it. A system that has left the
    // list since the copy was taken is skipped.
    snapshot.items().assign(Enabled().begin(), Enabled().end());
    for (ParticleSystem* p : snapshot) {
        if (p->isDestroying() || Frame::UpdatesHeld(p) || std::find(Enabled().begin(), Enabled().end(), p) == Enabled().end()) continue;
        // A negative speed counts as zero, and Step ignores a step of zero.
        p->Step((p->useUnscaledTime ? unscaled : scaled) * std::max(0.0f, p->simulationSpeed));
    }
}

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

// Leaves ages_ alone, so particles of an earlier cycle live on into the new one.
void ParticleSystem::StartCycle() {
    time_ = 0.0f;
    delayLeft_ = std::max(0.0f, startDelay);
    emitCarry_ = 0.0f;
    emitting_ = true;
    state_ = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Resuming keeps the cycle time, the remaining delay and the carried fraction. Only a
        // stopped system, or one that is just living out its particles, gets a new cycle.
        if (p.state_ == State::Paused) {
            p.state_ = State::Playing;
            return;
        }
        if (p.state_ == State::Playing && p.emitting_) return;
        p.StartCycle();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) {
        if (p.state_ == State::Stopped) return;
        p.emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.ages_.clear();
        if (p.ages_.empty()) {
            p.state_ = State::Stopped;
            p.time_ = 0.0f;
        } else {
            p.state_ = State::Playing;  // the particles live out
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.ages_.clear();
        // An emitting system plays on and refills. One that was only living out its particles has
        // nothing left to wait for, and a paused one stays paused.
        if (p.state_ == State::Playing && !p.emitting_) {
            p.state_ = State::Stopped;
            p.time_ = 0.0f;
        }
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [t, restart](ParticleSystem& p) {
        if (restart) p.ages_.clear();
        if (restart || p.state_ == State::Stopped) p.StartCycle();
        // Step would ignore a paused system. Afterwards only one still playing is paused, so a
        // system that ended within t stays stopped.
        p.state_ = State::Playing;
        p.Step(std::max(0.0f, t));
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Spawn(count);
    // The stopped system has to play for these particles to age. With emitting_ off it starts no
    // cycle and stops once they are gone.
    if (state_ == State::Stopped) {
        state_ = State::Playing;
        emitting_ = false;
    }
}

void ParticleSystem::Spawn(int count) {
    // With maxParticles 1000 and 990 alive, a request for 25 adds 10. The outer max covers a limit
    // lowered below the live count. New ages go at the back, which keeps the oldest first.
    const int room = std::max(0, maxParticles - particleCount());
    ages_.insert(ages_.end(), static_cast<std::size_t>(std::min(count, room)), 0.0f);
}

void ParticleSystem::EmitBetween(float from, float to) {
    // The fraction is carried over so that short steps still reach the rate: at 10 per second, a
    // step of 0.25 s gives 2.5, so 2 are emitted, and the next one reaches 3.0 and emits 3.
    emitCarry_ += std::max(0.0f, emissionRate) * (to - from);
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    int count = static_cast<int>(whole);
    // The range includes from but not to, so a burst on the border of two steps fires once, in the
    // later one.
    for (const glm::vec2& b : bursts)
        if (b.x >= from && b.x < to) count += std::max(0, static_cast<int>(b.y));
    Spawn(count);
}

void ParticleSystem::Step(float seconds) {
    if (state_ != State::Playing || seconds <= 0.0f) return;
    // Ageing comes before emission, so particles born in this step start at age 0.
    for (float& age : ages_) age += seconds;
    const float lifetime = startLifetime;
    std::erase_if(ages_, [lifetime](float age) { return age >= lifetime; });

    float left = seconds;
    // The delay uses up only its part of the step: 0.02 s of delay in a 0.05 s step leaves 0.03 s
    // for emitting.
    if (emitting_ && delayLeft_ > 0.0f) {
        const float used = std::min(left, delayLeft_);
        delayLeft_ -= used;
        left -= used;
    }
    const float cycle = std::max(duration, kMinDuration);
    // One step can cross a cycle's end: at 4.9 s of a looping 5 s cycle, 0.3 s becomes 0.1 s up to
    // the end and 0.2 s of the next cycle.
    while (emitting_ && left > 0.0f) {
        const float step = std::min(left, cycle - time_);
        EmitBetween(time_, time_ + step);
        time_ += step;
        left -= step;
        if (time_ >= cycle - kEndTolerance) {
            if (loop) {
                time_ = 0.0f;
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && ages_.empty()) {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

}  // namespace engine
