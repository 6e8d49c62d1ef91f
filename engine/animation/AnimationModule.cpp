/*
 * Keeps the lists of enabled animators and clip players and advances them once per frame step.
 * Components enter and leave the lists through Track and Untrack as they are enabled and disabled.
 * Install registers components, content loaders and the phase handler that runs StepAnimators. The
 * step walks a snapshot of each list, so a component may change the lists while it is being
 * advanced.
 */
#include "engine/animation/AnimationModule.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Ref.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

namespace {

struct ModuleState {
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Animation>> players;
    // The step walks copies (a step may enable or disable others); kept so a steady frame allocates nothing.
    std::vector<Ref<Animator>> animatorWalk;
    std::vector<Ref<Animation>> playerWalk;
    // 0 means that the phase handler has not been added yet.
    Loop::HandlerId step = 0;
};

// The state is built on first use, so tracking works whether or not Install has run.
ModuleState& M() {
    static ModuleState state;
    return state;
}

// After the routine scheduler and the tweens of the same phase.
constexpr int kStepPriority = 200;

// An item already in the list is not added again; a duplicate would be advanced twice per frame.
template <class T>
void Join(std::vector<Ref<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void Leave(std::vector<Ref<T>>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), Ref<T>(item)), list.end());
}

// Drops destroyed entries and copies the rest into `walk`, whose storage is reused frame to frame.
template <class T>
const std::vector<Ref<T>>& Snapshot(std::vector<Ref<T>>& list, std::vector<Ref<T>>& walk) {
    // Entries whose object is gone are dropped here, so the list does not depend on a final
    // Untrack.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r.Get(); }), list.end());
    walk.assign(list.begin(), list.end());
    return walk;
}

}  // namespace

void AnimationModule::Install() {
    RegisterAnimationComponents();
    AssetStore::RegisterLoader(".anim", AnimationClip::Loader());
    AssetStore::RegisterLoader(".controller", AnimatorController::Loader());
    AssetStore::RegisterLoader(".overrideController", AnimatorOverrideController::Loader());
    RegisterTimelineComponents();
    AssetStore::RegisterLoader(".playable", TimelineAsset::Loader());
    // The loaders above are registered on each call, but the step only once; a second handler
    // would advance everything twice per frame.
    if (M().step == 0) M().step = Loop::AddPhaseHandler(FramePhase::Routines, [] { StepAnimators(); }, kStepPriority);
}

void AnimationModule::Track(Animator* animator) { Join(M().animators, animator); }
void AnimationModule::Untrack(Animator* animator) { Leave(M().animators, animator); }
void AnimationModule::Track(Animation* player) { Join(M().players, player); }
void AnimationModule::Untrack(Animation* player) { Leave(M().players, player); }

void AnimationModule::StepAnimators() {
    for (const Ref<Animator>& ref : Snapshot(M().animators, M().animatorWalk)) {
        // Looked up and tested again for each entry, because an earlier one may have destroyed or
        // disabled it since the snapshot. An animator enabled during this loop waits for the next
        // step, while a clip player enabled here still joins the second loop, whose snapshot is
        // taken later.
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled() || Frame::UpdatesHeld(a)) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    for (const Ref<Animation>& ref : Snapshot(M().players, M().playerWalk)) {
        Animation* p = ref.Get();
        if (p && p->isActiveAndEnabled() && !Frame::UpdatesHeld(p)) p->Advance(Time::deltaTime());
    }
}

}  // namespace engine
