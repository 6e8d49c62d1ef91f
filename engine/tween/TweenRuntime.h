#pragma once
// Internal to the tween module: the state behind Tween and Sequence handles.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenAccess {
    static Tween MakeTween(std::uint32_t id, std::uint32_t generation) { return Tween(id, generation); }
    static Sequence MakeSequence(std::uint32_t id, std::uint32_t generation) { return Sequence(id, generation); }
};

namespace detail {

struct TweenCore;

struct SequenceEntry {
    double at = 0.0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
};

struct TweenCore : std::enable_shared_from_this<TweenCore> {
    ~TweenCore();

    bool isSequence = false;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    TweenSetup setup;
    float delay = 0.0f;
    bool ignoreTimeScale = false;
    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> curve;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    double position = 0.0;  // seconds since it began, delay included
    bool started = false;   // past its delay; the start value is taken
    bool ended = false;     // completed or killed
    bool inSequence = false;
    std::int64_t createdFrame = 0;

    std::vector<SequenceEntry> entries;  // by start time
    double length = 0.0;
    double lastAt = 0.0;

    double Span() const { return delay + (isSequence ? length : setup.duration); }
};

std::shared_ptr<TweenCore> NewTweenCore(bool sequence);
TweenCore* ResolveTween(std::uint32_t id, std::uint32_t generation);
// Ends it; with `complete` it first jumps to its end. False when it had already ended.
bool KillTweenCore(TweenCore& core, bool complete);
// Every live top-level tween (sequence entries are reached through their sequences).
std::vector<std::shared_ptr<TweenCore>> LiveTweens();

}  // namespace detail
}  // namespace engine
