/*
 * Fades and scales a canvas group into view in two styles. Each Tween method puts the group into
 * its hidden start pose, then runs a float from 0 to 1 whose steps go to the matching Apply
 * method. Only the step at 1 turns raycasts back on, so a tween stopped early leaves the group not
 * blocking them.
 */
#include "core/extensions/CanvasGroupExtension.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Brivo {

void CanvasGroupExtension::SetValid(engine::CanvasGroup* target, bool valid) {
    if (!target) return;
    target->setBlocksRaycasts(valid);
    target->setAlpha(valid ? 1.0f : 0.0f);
}

void CanvasGroupExtension::ApplyPopUp(engine::CanvasGroup* target, float v) {
    if (!target) return;
    if (v >= 1) {
        SetValid(target, true);
        target->transform()->setLocalScale(glm::vec3(1.0f));
        return;
    }
    // Opacity is full at v = 0.4, while the scale rises from 0.8 towards 1.1 and settles at 1: v =
    // 0.2 gives alpha 0.5 and scale 1.04. From 0.4 on, the group looks finished but still lets
    // raycasts through.
    const float alpha = std::clamp(v / 0.4f, 0.0f, 1.0f);
    float scale = 1.0f;
    if (v < 0.25f)
        scale = 0.8f + 0.3f * std::clamp(v / 0.25f, 0.0f, 1.0f);
    else if (v > 0.25f && v < 0.4f)
        scale = 1.1f - 0.1f * std::clamp((v - 0.25f) / 0.15f, 0.0f, 1.0f);
    target->setAlpha(alpha);
    target->transform()->setLocalScale(glm::vec3(scale));
}

void CanvasGroupExtension::ApplyBigToSmall(engine::CanvasGroup* target, float startScale, float v) {
    if (!target) return;
    if (v >= 1) {
        SetValid(target, true);
        target->transform()->setLocalScale(glm::vec3(1.0f));
        return;
    }
    v = std::clamp(v, 0.0f, 1.0f);
    target->setAlpha(v);
    // With startScale 1.5, v = 0.5 gives scale 1.25 at half opacity.
    target->transform()->setLocalScale(glm::vec3(startScale + v * (1.0f - startScale)));
}

engine::Tween CanvasGroupExtension::TweenScalePopUpAppear(engine::CanvasGroup* target, float duration) {
    if (!target) return {};
    SetValid(target, false);
    target->transform()->setLocalScale(glm::vec3(0.8f));
    // The lambda runs after this call has returned, so it holds a Ref instead of the bare pointer,
    // and ApplyPopUp checks for null at each step.
    engine::Ref<engine::CanvasGroup> group(target);
    return engine::Tweens::Float(0.0f, 1.0f, duration, [group](float v) { ApplyPopUp(group.Get(), v); });
}

engine::Tween CanvasGroupExtension::TweenBigToSmallAppear(engine::CanvasGroup* target, float startScale,
                                                          float duration) {
    if (!target) return {};
    SetValid(target, false);
    target->setAlpha(0.0f);
    target->transform()->setLocalScale(glm::vec3(startScale));
    engine::Ref<engine::CanvasGroup> group(target);
    auto tween = engine::Tweens::Float(0.0f, 1.0f, duration,
                                       [group, startScale](float v) { ApplyBigToSmall(group.Get(), startScale, v); });
    tween.SetEase(engine::Ease::OutCubic);
    return tween;
}

}  // namespace Brivo
