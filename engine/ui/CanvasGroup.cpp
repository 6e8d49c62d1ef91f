/*
 * Applies changes to a group's settings and answers the upward queries that combine groups. An
 * alpha change marks the canvas drawing as changed, while interaction and ray changes go through
 * Changed, which calls OnCanvasGroupChanged on the active behaviours at and below the object. The
 * two static queries walk towards the root and end early at an enabled group that ignores its
 * parents. Nested calls of Changed share one static list, so each call has to leave it at the
 * length it found.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a group already at 1 is no change.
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

// Multiplies going up: 0.5 on the object and 0.5 on its parent give 0.25, but 0.5 if the lower
// group ignores its parents. A null object gives 1.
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
        bool stop = false, blocked = false;
        t->gameObject()->ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
            if (blocked || !g->enabled()) return;
            // Blocking wins over stopping: a group that is not interactable refuses even if it, or
            // another group on the same object, ignores its parents.
            if (!g->interactable_) blocked = true;
            else if (g->ignoreParentGroups_) stop = true;
        });
        if (blocked) return false;
        if (stop) return true;
    }
    return true;
}

namespace {

// The behaviours told of a change, kept from change to change. A change told inside another adds
// its own after the outer ones and takes them off again; entries are read by index.
std::vector<Ref<UIBehaviour>>& Listeners() {
    static std::vector<Ref<UIBehaviour>> listeners;
    return listeners;
}

// The object's behaviours, then its active children's, depth first.
void CollectBehaviours(const SceneObject& o, std::vector<Ref<UIBehaviour>>& out) {
    o.ForEachComponent<UIBehaviour>([&out](UIBehaviour* b) { out.emplace_back(b); });
    for (Transform* child : o.transform()->children())
        if (const SceneObject* c = child->gameObject(); c->activeInHierarchy()) CollectBehaviours(*c, out);
}

}  // namespace

void CanvasGroup::Changed() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    std::vector<Ref<UIBehaviour>>& listeners = Listeners();
    const std::size_t begin = listeners.size();
    CollectBehaviours(*gameObject(), listeners);
    // The end is fixed before the first handler runs. With 5 outer entries, a nested change uses
    // slots 5 and up and trims back to 5, so this loop does not reach them.
    const std::size_t end = listeners.size();
    for (std::size_t i = begin; i < end; ++i)
        if (UIBehaviour* b = listeners[i].Get(); b && b->isActiveAndEnabled()) b->OnCanvasGroupChanged();
    listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(begin), listeners.end());
}

}  // namespace engine
