/*
 * Plays one clip at a time on the component's transform. Play picks a clip and resets the time,
 * Advance moves the time on, and Sample writes the values. The playing clip is held by its own
 * pointer, so removing it by name or replacing the default does not stop it. OnDisable keeps clip
 * and time, so enabling again resumes where it stood.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/scene/Transform.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& name) {
    if (newClip) clips_[name] = std::move(newClip);
}

void Animation::RemoveClip(const std::string& name) { clips_.erase(name); }

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool Animation::Play() {
    if (!clip) return false;
    playing_ = clip;
    time_ = 0.0f;
    return true;
}

bool Animation::Play(const std::string& name) {
    auto found = GetClip(name);
    if (!found) return false;
    playing_ = std::move(found);
    time_ = 0.0f;
    return true;
}

void Animation::Stop() {
    playing_.reset();
    time_ = 0.0f;
}

bool Animation::IsPlaying(const std::string& name) const {
    auto it = clips_.find(name);
    return playing_ && it != clips_.end() && it->second == playing_;
}

void Animation::Sample() {
    const auto& c = playing_ ? playing_ : clip;
    if (c && transform()) c->SampleAnimation(*transform(), time_);
}

void Animation::Advance(float deltaTime) {
    if (!playing_ || deltaTime < 0.0f) return;
    time_ += deltaTime;
    const float length = playing_->length;
    // With a length of 0.8, a time of 0.7 plus 0.3 wraps to 0.2. A looping clip of zero length
    // takes the other branch and ends at once.
    if (playing_->loop && length > 0.0f) {
        while (time_ >= length) time_ -= length;
    } else if (time_ >= length) {
        time_ = length;
        // Sampled before playing_ is cleared, since Sample would otherwise fall back to the
        // default clip.
        Sample();
        playing_.reset();
        return;
    }
    Sample();
}

void Animation::OnEnable() {
    AnimationModule::Track(this);
    if (playAutomatically && !playing_) Play();
}
void Animation::OnDisable() { AnimationModule::Untrack(this); }

}  // namespace engine
