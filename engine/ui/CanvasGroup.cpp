#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    if (gameObject()) Canvas::MarkDrawChanged(*transform());
}

void CanvasGroup::setInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    Changed();
}

void CanvasGroup::setBlocksRaycasts(bool blocks) {
    if (blocksRaycasts_ == blocks) return;
    blocksRaycasts_ = blocks;
    Changed();
}

void CanvasGroup::setIgnoreParentGroups(bool ignore) {
    if (ignoreParentGroups_ == ignore) return;
    ignoreParentGroups_ = ignore;
    Changed();
    if (gameObject()) Canvas::MarkDrawChanged(*transform());  // the alpha from above comes or goes
}

bool CanvasGroup::IsRaycastLocationValid(glm::vec2, const CanvasCamera*) const { return blocksRaycasts_; }

float CanvasGroup::GroupAlphaOf(const SceneObject* object) {
    float alpha = 1.0f;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha *= g->alpha_;
            if (g->ignoreParentGroups_) return alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable_) return false;
            if (g->ignoreParentGroups_) stop = true;
        }
        if (stop) return true;
    }
    return true;
}

void CanvasGroup::Changed() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    std::vector<Ref<UIBehaviour>> listeners;
    for (UIBehaviour* b : gameObject()->GetComponentsInChildren<UIBehaviour>()) listeners.emplace_back(b);
    for (auto& l : listeners)
        if (UIBehaviour* b = l.Get(); b && b->isActiveAndEnabled()) b->OnCanvasGroupChanged();
}

}  // namespace engine
