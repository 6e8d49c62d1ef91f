/*
 * Steps the playing directors once a frame and fires the timeline items whose times were crossed.
 * Directors join a shared list when enabled and leave it when disabled; one phase handler walks
 * that list and calls Advance, which hands each track's time interval to Fire. Fired items run
 * outside code that may stop the director, swap its asset or change the list, so the loops work on
 * copies and check again after each call.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

namespace {

std::vector<Ref<PlayableDirector>>& Directors() {
    static std::vector<Ref<PlayableDirector>> list;
    return list;
}

// Just ahead of the animators' step in the same phase.
constexpr int kDirectorStepPriority = 199;
constexpr double kTolerance = 1e-6;

void StepDirectors() {
    auto& list = Directors();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r.Get(); }), list.end());
    // Handlers run by Advance can enable or disable directors and so change the list, which would
    // break iteration over it. A director added meanwhile waits for the next frame; one disabled
    // is skipped by the check below.
    const auto snapshot = list;
    for (const auto& ref : snapshot) {
        PlayableDirector* d = ref.Get();
        if (!d || !d->isActiveAndEnabled() || d->state() != PlayState::Playing) continue;
        d->Advance(d->timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

void EnsureStep() {
    // The static id keeps this to one registration for the process, however many directors call
    // it.
    static Loop::HandlerId handler = 0;
    if (handler == 0) handler = Loop::AddPhaseHandler(FramePhase::Routines, StepDirectors, kDirectorStepPriority);
}

}  // namespace

float PlayableDirector::duration() const { return playableAsset ? playableAsset->duration : 0.0f; }

void PlayableDirector::setTime(float seconds) {
    // Without an asset the duration is 0, so the time becomes 0. Clearing fresh_ counts items
    // exactly at the new time as passed: after setTime(2), an item at 2 does not fire.
    time_ = std::clamp(seconds, 0.0f, duration());
    fresh_ = false;
}

void PlayableDirector::Play() {
    if (!playableAsset) {
        Log::Warning("PlayableDirector: nothing to play on " + (gameObject() ? gameObject()->name() : std::string()), this);
        return;
    }
    // Only a start from time 0 arms the items there. Calling Play while already playing must not,
    // or they could fire twice; after a pause midway it carries on from time_.
    if (state_ != PlayState::Playing && time_ == 0.0) fresh_ = true;
    state_ = PlayState::Playing;
    EnsureStep();
}

void PlayableDirector::Resume() {
    if (playableAsset) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    state_ = PlayState::Paused;
    time_ = 0.0;
    fresh_ = true;
}

std::vector<PlayableBinding> PlayableDirector::outputs() const {
    std::vector<PlayableBinding> out;
    if (!playableAsset) return out;
    for (std::size_t i = 0; i < playableAsset->tracks.size(); ++i)
        out.push_back({playableAsset->tracks[i].streamName(), static_cast<int>(i)});
    return out;
}

void PlayableDirector::SetGenericBinding(const PlayableBinding& output, SceneObject* object) {
    if (output.track < 0) return;
    // Slots are made on demand: binding track 3 first leaves tracks 0 to 2 as empty refs, which
    // read back as null.
    if (bindings_.size() <= static_cast<std::size_t>(output.track)) bindings_.resize(output.track + 1);
    bindings_[output.track] = object;
}

SceneObject* PlayableDirector::GetGenericBinding(const PlayableBinding& output) const {
    if (output.track < 0 || static_cast<std::size_t>(output.track) >= bindings_.size()) return nullptr;
    return bindings_[output.track].Get();
}

void PlayableDirector::Fire(int track, double from, double to, bool includeFrom) {
    const TimelineTrack& t = playableAsset->tracks[track];
    SceneObject* target = GetGenericBinding({t.name, track});
    for (const TimelineItem& item : t.items) {
        // The interval is open at the start and closed at the end, so adjoining steps fire an item
        // once. Shifting both ends by the tolerance keeps that true: a step ending at 1.9999995
        // fires an item at 2, and the next step, starting there, skips it.
        if (!(includeFrom ? item.time >= from - kTolerance : item.time > from + kTolerance) || item.time > to + kTolerance)
            continue;
        if (!target) continue;
        if (t.type == TimelineTrackType::Animation) {
            if (Animator* a = target->GetComponent<Animator>()) a->Play(item.name, 0, 0.0f);
            continue;
        }
        // A handler may change the object's components: walk a snapshot.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->components()) receivers.emplace_back(c.get());
        for (const auto& r : receivers)
            if (Component* c = r.Get(); c && c->HasMethod(item.name)) c->CallMethod(item.name);
    }
}

void PlayableDirector::Advance(float deltaTime) {
    // Time only moves forward here. A delta of 0 passes and can still fire fresh items at time 0.
    if (!playableAsset || state_ != PlayState::Playing || !std::isfinite(deltaTime) || deltaTime < 0.0f) return;
    // Keep the asset alive while handlers run: one may replace it.
    const std::shared_ptr<TimelineAsset> asset = playableAsset;
    const double length = asset->duration;
    double from = time_;
    double to = time_ + deltaTime;
    // Summed frame steps may land at 6.4999999 instead of 6.5; snapping lets the exact comparisons
    // with length below succeed.
    if (std::abs(to - length) < kTolerance) to = length;
    bool includeFrom = fresh_;
    fresh_ = false;
    // Each pass covers one stretch up to the end of the sequence. The limit bounds the work when a
    // huge step meets a very short loop; time then restarts at 0.
    for (int pass = 0; pass < 1000; ++pass) {
        const double end = std::min(to, length);
        for (std::size_t k = 0; k < asset->tracks.size() && playableAsset == asset; ++k)
            Fire(static_cast<int>(k), from, end, includeFrom);
        // Leaves time_ untouched, so the rewind done by a handler's Stop is not overwritten.
        if (playableAsset != asset || state_ != PlayState::Playing) return;
        if (to < length || (to == length && extrapolationMode != DirectorWrapMode::Loop)) {
            time_ = to;
            if (to == length && extrapolationMode == DirectorWrapMode::None) Stop();
            return;
        }
        if (extrapolationMode == DirectorWrapMode::Hold) {
            time_ = length;
            return;
        }
        // A loop of length 0 would never use up the remaining time, so it stops as None does.
        if (extrapolationMode == DirectorWrapMode::None || length <= 0.0) {
            Stop();
            return;
        }
        // With length 2, time 1.5 and a step of 1, the first pass fires items after 1.5 up to 2,
        // then the second covers 0 to 0.5 and time_ ends at 0.5.
        to -= length;  // loop: the next pass starts at 0, items at 0 included
        from = 0.0f;
        includeFrom = true;
    }
    time_ = 0.0;
}

void PlayableDirector::Start() {
    // Testing the asset here keeps an empty director from logging Play's warning.
    if (playOnAwake && state_ != PlayState::Playing && playableAsset) Play();
}

void PlayableDirector::OnEnable() {
    auto& list = Directors();
    // A second entry would advance the director twice a frame.
    if (std::find(list.begin(), list.end(), Ref<PlayableDirector>(this)) == list.end()) list.emplace_back(this);
    EnsureStep();
}

void PlayableDirector::OnDisable() {
    auto& list = Directors();
    list.erase(std::remove(list.begin(), list.end(), Ref<PlayableDirector>(this)), list.end());
}

void RegisterTimelineComponents() {
    if (ComponentRegistry::Find("PlayableDirector")) return;
    RegisterComponent<PlayableDirector>("PlayableDirector")
        .Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
        .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode);
}

}  // namespace engine
