/*
 * Name hashing, controller ids and clip lookups shared by the controller kinds. Both lookups walk
 * the graph layer by layer and state by state, passing each state's clip through the virtual
 * Resolve, so they see the clips that really play. Without a graph they answer with an empty list
 * or 0.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include <algorithm>
#include <atomic>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

std::int32_t AnimatorNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Bytes are taken unsigned, so non-ASCII names hash alike whether char is signed or not. The
    // multiplication wraps modulo 2^32; the empty name gives 2166136261, returned as -2128831035.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

namespace {
// Ids start at 1; being atomic, the counter gives controllers built on different threads different
// ids.
std::atomic<std::int32_t> nextControllerId{1};
}  // namespace

RuntimeAnimatorController::RuntimeAnimatorController() : instanceId_(nextControllerId++) {}

std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    const AnimatorController* g = graph();
    if (!g) return clips;
    for (const AnimatorControllerLayer& layer : g->layers)
        for (const AnimatorState& state : layer.states) {
            if (!state.clip) continue;
            std::shared_ptr<AnimationClip> clip = Resolve(state.clip);
            // Compared after Resolve, since two different originals may be replaced by the same
            // clip.
            if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(std::move(clip));
        }
    return clips;
}

// The first clip of that name in the order animationClips() lists them, without making the list:
// asked on hits during a run.
float RuntimeAnimatorController::GetClipLength(std::string_view name) const {
    const AnimatorController* g = graph();
    if (!g) return 0.0f;
    for (const AnimatorControllerLayer& layer : g->layers)
        for (const AnimatorState& state : layer.states) {
            if (!state.clip) continue;
            const std::shared_ptr<AnimationClip> clip = Resolve(state.clip);
            // The name compared is that of the replacing clip, not of the original it stands in
            // for.
            if (clip && clip->name() == name) return clip->length;
        }
    return 0.0f;
}

}  // namespace engine
