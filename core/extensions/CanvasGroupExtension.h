#pragma once
// Showing and hiding a UI group, at once or with a pop-up animation. The animations hold the group
// by handle: a group destroyed mid-tween is simply no longer touched.
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace Brivo {

class CanvasGroupExtension {
public:
    // Valid: blocks rays, alpha 1. Not valid: lets rays through, alpha 0.
    static void SetValid(engine::CanvasGroup* target, bool valid);
    // Hidden, scale 0.8, then over `duration` a fade-in with an overshoot to 1.1 and back to 1.
    static engine::Tween TweenScalePopUpAppear(engine::CanvasGroup* target, float duration);
    // Hidden, scale `startScale`, then over `duration` (out-cubic) a fade-in shrinking to 1.
    static engine::Tween TweenBigToSmallAppear(engine::CanvasGroup* target, float startScale, float duration);

    // One step of each animation at progress v.
    static void ApplyPopUp(engine::CanvasGroup* target, float v);
    static void ApplyBigToSmall(engine::CanvasGroup* target, float startScale, float v);
};

}  // namespace Brivo
