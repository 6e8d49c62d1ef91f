/*
 * Computes a rect's place from its parent's rect, anchors, pivot, anchored position and size
 * delta, and writes it to the Transform's local x and y. Rects queue through MarkForSync;
 * SyncMarked takes the queue, sorts it by depth and walks each tree from parent to child. written_
 * remembers the last position written, which lets Adopt tell a direct Transform move from a layout
 * result and turn it into an anchored position. Resized rects are collected during a walk and
 * their UIBehaviours are told after it. The queue, pass number and scratch buffers sit in one
 * static SyncState.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SnapshotBuffers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {
// A queued rect with its depth and its place in the queue, which breaks ties because std::sort
// does not keep equal elements in sequence.
struct Marked {
    int depth;
    std::size_t order;
    Ref<RectTransform> rect;
};
struct SyncState {
    std::vector<Ref<RectTransform>> marked;
    std::vector<Ref<RectTransform>> taking;  // swapped with `marked`: both keep their storage
    std::vector<Marked> roots;
    SnapshotBuffers<Ref<RectTransform>> resized;
    SnapshotBuffers<Ref<UIBehaviour>> listeners;
    SnapshotBuffers<RectTransform*> chains;
    // Counts the rects visited by SyncTreeInto and SyncAlone; SyncChain does not add to it.
    std::uint64_t syncs = 0;
    // Raised once per SyncMarked call that finds something queued; a rect whose syncPass_ equals
    // it has been synced since that pass began.
    std::uint64_t pass = 0;
};
SyncState& S() {
    static SyncState s;
    return s;
}

int Depth(const RectTransform* r) {
    int d = 0;
    for (const Transform* t = r->transform()->parent(); t; t = t->parent()) ++d;
    return d;
}

// The rects a root screen space canvas places: the frame keeps only those in line.
bool PlacedByCanvas(RectTransform* r) {
    // Climbs rect parents only, so a plain Transform in between ends the chain, and the canvas has
    // to sit on the topmost rect reached here.
    RectTransform* top = r;
    while (RectTransform* p = top->parentRect()) top = p;
    Canvas* canvas = nullptr;
    top->gameObject()->ForEachComponent<Canvas>([&](Canvas* c) {
        if (!canvas && c->enabled()) canvas = c;
    });
    return canvas && canvas->isActiveAndEnabled() && canvas->renderMode() != RenderMode::WorldSpace &&
           canvas->isRootCanvas();
}
}  // namespace

RectTransform::RectTransform() { MarkForSync(); }

std::uint64_t RectTransform::syncCount() { return S().syncs; }

void RectTransform::MarkForSync() {
    // The flag keeps a rect in the queue at most once until SyncMarked takes it.
    if (marked_) return;
    marked_ = true;
    S().marked.emplace_back(this);
}

void RectTransform::OnTransformParentChanged() { MarkForSync(); }

void RectTransform::SyncMarked() {
    SyncState& s = S();
    if (s.marked.empty()) return;
    s.taking.clear();
    // The queue is empty before any sync runs and marked_ is cleared below, so a rect marked again
    // by a resize hook joins the next call instead of the list being walked.
    s.taking.swap(s.marked);
    s.roots.clear();
    for (const Ref<RectTransform>& ref : s.taking) {
        RectTransform* r = ref.Get();
        if (!r) continue;
        r->marked_ = false;
        // A rect without an object or outside such a canvas leaves the queue here and needs a new
        // mark to return.
        if (r->gameObject() && PlacedByCanvas(r)) s.roots.push_back({Depth(r), s.roots.size(), ref});
    }
    s.taking.clear();
    // Parents go first: with a marked panel at depth 1 and its marked rect child at depth 2, the
    // panel's walk stamps the child and the loop below skips it.
    std::sort(s.roots.begin(), s.roots.end(),
              [](const Marked& a, const Marked& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });
    const std::uint64_t pass = ++s.pass;
    for (const Marked& m : s.roots) {
        RectTransform* r = m.rect.Get();
        // A marked parent synced earlier in this pass covered it.
        if (!r || !r->gameObject() || r->syncPass_ == pass) continue;
        r->AdoptTree();
        r->SyncTree();
    }
    s.roots.clear();
}

RectTransform* RectTransform::Of(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* r = object->GetComponent<RectTransform>()) return r;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    if (!gameObject()) return nullptr;
    const Transform* p = transform()->parent();
    const std::uint64_t stamp = SceneObject::structureStamp();
    // The component lookup is repeated only when the parent or the structure stamp has changed; a
    // parent without a rect is cached too, as null.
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
    // The point anchoredPosition_ is measured from, in the parent's local space. For a parent from
    // x -100 to 100, anchors 0.5 to 1 and pivot 0.5 give -100 + 200 * 0.75 = 50.
    return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::rect() const {
    // Computed afresh from the parent chain, with the pivot at the origin: a parent 200 wide,
    // anchors 0 to 1, size delta -20 and pivot 0.5 give a width of 180 starting at x -90. Without
    // a parent rect the size delta is the size.
    const glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Adopt() const {
    if (!gameObject() || !written_) return;
    const glm::vec2 local(transform()->localPosition());
    // A position equal to the last one written means nobody moved the Transform. Otherwise the
    // move wins: with the anchor reference at 50, a Transform moved from 60 to 80 changes the
    // anchored position from 10 to 30.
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
    syncPass_ = S().pass;
    Adopt();
    const glm::vec2 target = AnchorReference() + anchoredPosition_;
    const glm::vec3 local = transform()->localPosition();
    // Layout owns x and y only; z is carried over as it stands.
    if (!written_ || glm::vec2(local) != target) transform()->setLocalPosition({target, local.z});
    written_ = target;
    const glm::vec2 size = rect().size();
    // A first sync has no earlier size, so it reports no resize, though it still marks the drawing
    // as changed.
    if (lastSize_ && *lastSize_ != size && resized) resized->emplace_back(this);
    if (!lastSize_ || *lastSize_ != size) Canvas::MarkDrawChanged(*transform());
    lastSize_ = size;
}

void RectTransform::SyncTreeInto(std::vector<Ref<RectTransform>>& resized) {
    ++S().syncs;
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
        auto listeners = S().listeners.Take();
        // Listeners are gathered before the first hook runs and checked again before each call,
        // because a hook may add, remove or disable components on this object.
        r->gameObject()->ForEachComponent<UIBehaviour>([&](UIBehaviour* b) { listeners.items().emplace_back(b); });
        for (auto& l : listeners)
            if (UIBehaviour* b = l.Get(); b && b->isActiveAndEnabled()) b->OnRectTransformDimensionsChange();
    }
}

void RectTransform::SyncTree() {
    // Hooks run after the walk: they may resize or move rects of this very tree.
    auto resized = S().resized.Take();
    SyncTreeInto(resized.items());
    // Anchors or a pivot may move the rect around a place and size that stay.
    if (gameObject()) Canvas::MarkDrawChanged(*transform());
    NotifyResized(resized.items());
}

void RectTransform::SyncAlone() {
    ++S().syncs;
    SyncSelf(nullptr);
}

void RectTransform::SyncChain() const {
    auto chain = S().chains.Take();
    for (const Transform* t = gameObject() ? transform() : nullptr; t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<RectTransform>()) chain.items().push_back(r);
    auto resized = S().resized.Take();
    // Collected from this rect upwards, so walked in reverse: outer rects are placed first.
    // Siblings and children are not touched.
    for (auto it = chain.items().rbegin(); it != chain.items().rend(); ++it) (*it)->SyncSelf(&resized.items());
    NotifyResized(resized.items());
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
    // Unlike the anchor setters this has no early return for an equal value: after a direct
    // Transform move the stored anchoredPosition_ may be out of date, and the call must still take
    // effect.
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
            // x and y go back unchanged, since another value there would look to Adopt like a
            // direct move and replace the anchored position just set.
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
    // The rect moves around its place, its size or not: what draws it is made again.
    NotifyResized({Ref<RectTransform>(this)});
}

// The lower left corner measured from the lower left anchor; the parent's size cancels out, so
// only the size delta and pivot enter.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::setOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMin();
    Change([&] {
        // Moves the lower left corner and keeps the upper right one. With pivot 0.5, size delta
        // 100 and position 0, going from -50 to -30 gives an offset of 20, size delta 80 and
        // position 10; offsetMax stays 10 + 40 = 50.
        sizeDelta_ -= offset;
        anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
    });
}

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::setOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMax();
    Change([&] {
        // The mirror case: from the same start, going from 50 to 80 gives size delta 130 and
        // position 15, and offsetMin stays 15 - 65 = -50.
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
    // Takes off what the anchors already give: for a size of 150 in a parent 200 wide with anchors
    // 0 to 1 the delta is -50.
    delta[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Change([&] {
        // A direct move has to be taken in before the anchors change, as it is measured from the
        // current anchor reference; the other axis then keeps it.
        Adopt();
        anchorMin_[axis] = anchor;
        anchorMax_[axis] = anchor;
        sizeDelta_[axis] = size;
        // Insets count inwards from the edge. On the right edge, inset 10, size 100 and pivot 0.5
        // give -60, which puts the rect's right side at -60 + 50 = -10; on the left edge the same
        // values give 60.
        anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    });
}

}  // namespace engine
