#pragma once
// The animation module: clips (".anim"), controllers (".controller") and override tables
// (".overrideController") and cut-scene sequences (".playable", engine/timeline) as content; the
// Animator, Animation and PlayableDirector components; and the per-frame
// step that advances every enabled animator on an active object in the Routines phase, after
// routines and tweens, so gameplay set in Update is seen in the same frame and late-frame hooks
// read the new states. Animators in AnimatePhysics mode advance with the scaled time too.
// Install() once at start-up (again after AssetStore::Reset, which drops the loaders).
namespace engine {

class Animation;
class Animator;

class AnimationModule {
public:
    static void Install();
    // The frame step: animators, then clip players (also for tests that drive frames by hand).
    static void StepAnimators();
    // Animators join when enabled and leave when disabled.
    static void Track(Animator* animator);
    static void Untrack(Animator* animator);
    static void Track(Animation* player);
    static void Untrack(Animation* player);
};

}  // namespace engine
