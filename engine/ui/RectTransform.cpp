#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

RectTransform* RectTransform::Of(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* r = object->GetComponent<RectTransform>()) return r;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    if (!gameObject()) return nullptr;
    const Transform* p = transform()->parent();
    const std::uint64_t stamp = SceneObject::componentsStamp();
    if (p != cachedParent_ || stamp != cachedStamp_) {
        cachedParent_ = p;
        cachedStamp_ = stamp;
        cachedParentRect_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return cachedParentRect_;
}

glm::vec2 RectTransform::ParentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->rect().size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return glm::vec2(0.0f);
    const Rect pr = p->rect();
    return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::rect() const {
    const glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Adopt() const {
    if (!gameObject() || !written_) return;
    const glm::vec2 local(transform()->localPosition());
    if (local == *written_) return;
    anchoredPosition_ = local - AnchorReference();
    written_ = local;
}

void RectTransform::AdoptTree() {
    Adopt();
    if (!gameObject()) return;
    for (Transform* child : transform()->children())
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) r->AdoptTree();
}

void RectTransform::SyncSelf(std::vector<Ref<RectTransform>>* resized) {
    if (!gameObject()) return;
    Adopt();
    const glm::vec2 target = AnchorReference() + anchoredPosition_;
    const glm::vec3 local = transform()->localPosition();
    if (!written_ || glm::vec2(local) != target) transform()->setLocalPosition({target, local.z});
    written_ = target;
    const glm::vec2 size = rect().size();
    if (lastSize_ && *lastSize_ != size && resized) resized->emplace_back(this);
    lastSize_ = size;
}

void RectTransform::SyncTreeInto(std::vector<Ref<RectTransform>>& resized) {
    SyncSelf(&resized);
    if (!gameObject()) return;
    // Only rect children depend on this rect; a plain child starts a parent-less rect chain.
    for (Transform* child : transform()->children())
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) r->SyncTreeInto(resized);
}

void RectTransform::NotifyResized(const std::vector<Ref<RectTransform>>& resized) {
    for (const Ref<RectTransform>& ref : resized) {
        RectTransform* r = ref.Get();
        if (!r || !r->gameObject()) continue;
        std::vector<Ref<UIBehaviour>> listeners;
        for (auto& c : r->gameObject()->components())
            if (auto* b = dynamic_cast<UIBehaviour*>(c.get())) listeners.emplace_back(b);
        for (auto& l : listeners)
            if (UIBehaviour* b = l.Get(); b && b->isActiveAndEnabled()) b->OnRectTransformDimensionsChange();
    }
}

void RectTransform::SyncTree() {
    // Hooks run after the walk: they may resize or move rects of this very tree.
    std::vector<Ref<RectTransform>> resized;
    SyncTreeInto(resized);
    NotifyResized(resized);
}

void RectTransform::SyncChain() const {
    std::vector<RectTransform*> chain;
    for (const Transform* t = gameObject() ? transform() : nullptr; t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<RectTransform>()) chain.push_back(r);
    std::vector<Ref<RectTransform>> resized;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf(&resized);
    NotifyResized(resized);
}

void RectTransform::Awake() {
    // From here on a Transform move is the caller's intent; what is there now predates the rect.
    if (!written_) written_ = glm::vec2(transform()->localPosition());
}

void RectTransform::ForceUpdateRectTransforms() {
    AdoptTree();
    SyncTree();
}

void RectTransform::setAnchorMin(glm::vec2 value) {
    if (value == anchorMin_) return;
    Change([&] { anchorMin_ = value; });
}

void RectTransform::setAnchorMax(glm::vec2 value) {
    if (value == anchorMax_) return;
    Change([&] { anchorMax_ = value; });
}

glm::vec2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(glm::vec2 value) {
    Change([&] { anchoredPosition_ = value; });
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    const float z = gameObject() ? transform()->localPosition().z : 0.0f;
    return {anchoredPosition(), z};
}

void RectTransform::setAnchoredPosition3D(glm::vec3 value) {
    Change([&] {
        anchoredPosition_ = glm::vec2(value);
        if (gameObject()) {
            const glm::vec3 local = transform()->localPosition();
            transform()->setLocalPosition({local.x, local.y, value.z});
        }
    });
}

void RectTransform::setSizeDelta(glm::vec2 value) {
    if (value == sizeDelta_) return;
    Change([&] { sizeDelta_ = value; });
}

void RectTransform::setPivot(glm::vec2 value) {
    if (value == pivot_) return;
    Change([&] { pivot_ = value; });
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::setOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMin();
    Change([&] {
        sizeDelta_ -= offset;
        anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
    });
}

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::setOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMax();
    Change([&] {
        sizeDelta_ += offset;
        anchoredPosition_ += offset * pivot_;
    });
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    if (!gameObject()) return corners;
    SyncChain();
    const glm::mat4 m = transform()->localToWorldMatrix();
    for (glm::vec3& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 delta = sizeDelta_;
    delta[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Change([&] {
        Adopt();
        anchorMin_[axis] = anchor;
        anchorMax_[axis] = anchor;
        sizeDelta_[axis] = size;
        anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    });
}

}  // namespace engine
