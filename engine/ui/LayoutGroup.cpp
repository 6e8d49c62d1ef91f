/*
 * Gathers a group's eligible children, turns alignment and padding into start offsets, and writes
 * anchors, positions and sizes into child rects. The horizontal input pass takes the snapshot of
 * children that rectChildren later hands out, so it has to run before any placement. Enabled
 * groups also sit in a shared registry, which MarkGroupsWithChangedChildren walks to compare
 * snapshots with the current hierarchy and queue rebuilds for those that differ.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Ref<LayoutGroup>>& EnabledGroups() {
    static std::vector<Ref<LayoutGroup>> groups;
    return groups;
}
}  // namespace

void LayoutGroup::setPadding(RectOffset padding) {
    if (SetProperty(padding_, padding)) SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) {
    if (SetProperty(childAlignment_, alignment)) SetDirty();
}

std::vector<Ref<RectTransform>> LayoutGroup::CollectRectChildren() const {
    std::vector<Ref<RectTransform>> out;
    CollectRectChildren(out);
    return out;
}

void LayoutGroup::CollectRectChildren(std::vector<Ref<RectTransform>>& out) const {
    out.clear();
    if (!gameObject()) return;
    for (Transform* child : transform()->children()) {
        SceneObject* o = child->gameObject();
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        auto* rect = o->GetComponent<RectTransform>();
        if (!rect) continue;
        bool ignored = false;
        // Only an active ignorer counts: a disabled LayoutElement with ignoreLayout set leaves its
        // child in the layout.
        for (const auto& c : o->components())
            if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c.get()); ignorer && c->isActiveAndEnabled() && ignorer->ignoreLayout())
                ignored = true;
        if (!ignored) out.emplace_back(rect);
    }
}

// Both orders share one buffer, so a reversed call also reorders what an earlier caller still
// holds by reference.
const std::vector<RectTransform*>& LayoutGroup::rectChildren(bool reversed) const {
    liveChildren_.clear();
    for (const auto& r : rectChildren_)
        if (RectTransform* rt = r.Get()) liveChildren_.push_back(rt);
    if (reversed) std::reverse(liveChildren_.begin(), liveChildren_.end());
    return liveChildren_;
}

// An override has to call this, or rectChildren keeps handing out the old snapshot.
void LayoutGroup::CalculateLayoutInputHorizontal() { CollectRectChildren(rectChildren_); }

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// The anchor's number is read as row times 3 plus column: 5 gives 5 % 3 = 2, so 1.0 across, and 5
// / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// With a width of 200, left padding 10, horizontal padding 20 and content 100, the surplus is 80;
// centred, the children start at 10 + 40 = 50. Content that is too long makes the surplus
// negative, so any alignment but 0 moves the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float availableSpace = rectTransform()->rect().size()[axis];
    const float surplus = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    rect->setAnchorMin({0.0f, 1.0f});
    rect->setAnchorMax({0.0f, 1.0f});
    glm::vec2 p = rect->anchoredPosition();
    // With both anchors on one point, sizeDelta is the rect's size.
    const float size = rect->sizeDelta()[axis];
    p[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                        : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->setAnchoredPosition(p);
}

// Scale enters only the pivot offset, while sizeDelta gets the unscaled size. On x, pos 10, size
// 100, pivot 0.5 and scale 2 give 10 + 100 = 110, which puts the scaled left edge at 10. Y is
// negated because positions run down from the upper anchor.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    if (!rect) return;
    rect->setAnchorMin({0.0f, 1.0f});
    rect->setAnchorMax({0.0f, 1.0f});
    glm::vec2 sd = rect->sizeDelta();
    sd[axis] = size;
    rect->setSizeDelta(sd);
    glm::vec2 p = rect->anchoredPosition();
    p[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                        : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->setAnchoredPosition(p);
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Looks at the direct parent only; a disabled group there does not count.
bool LayoutGroup::isRootLayoutGroup() const {
    const RectTransform* parent = rectTransform()->parentRect();
    if (!parent) return true;
    for (const auto& c : parent->gameObject()->components())
        if (dynamic_cast<ILayoutGroup*>(c.get()) && c->isActiveAndEnabled()) return false;
    return true;
}

void LayoutGroup::OnEnable() {
    auto& groups = EnabledGroups();
    // Dropping an old entry first keeps each group in the registry once.
    std::erase_if(groups, [this](const Ref<LayoutGroup>& r) { return !r || r.Get() == this; });
    groups.emplace_back(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    std::erase_if(EnabledGroups(), [this](const Ref<LayoutGroup>& r) { return !r || r.Get() == this; });
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A nested group is sized by its parent's layout, which lays it out again anyway.
    if (isRootLayoutGroup()) SetDirty();
}

void LayoutGroup::MarkGroupsWithChangedChildren() {
    // Child lists change only with the structure of the scene: a frame without such a change
    // looks at no group.
    static std::uint64_t checked = ~std::uint64_t{0};
    const std::uint64_t stamp = SceneObject::structureStamp();
    if (stamp == checked) return;
    checked = stamp;
    // Streaming changes the structure in most run frames: the snapshot and child list are reused.
    static std::vector<Ref<LayoutGroup>> groups;
    static std::vector<Ref<RectTransform>> children;
    groups.assign(EnabledGroups().begin(), EnabledGroups().end());
    for (const auto& r : groups) {
        LayoutGroup* g = r.Get();
        if (!g || !g->IsActive()) continue;
        g->CollectRectChildren(children);
        // The comparison is in order, so moving a child among its siblings also marks the group.
        if (children != g->rectChildren_) g->SetDirty();
    }
    groups.clear();
    children.clear();
}

}  // namespace engine
