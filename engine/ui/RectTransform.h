#pragma once
// The rectangle of a UI object, kept as a component beside its Transform.
//
// The rect values (anchors, pivot, anchored position, size delta) are the truth; the Transform's local
// x and y are derived from them and the parent's rect: the pivot sits at the anchor reference point
// (the pivot's place inside the anchor area of the parent's rect) plus the anchored position. Every
// setter brings this object and its rect descendants in line at once. A move made through the
// Transform (a local position set by code, a reparent that keeps the world pose) is picked up at the
// next read or change through this class: the anchored position is then taken from the Transform.
// A new rect transform takes x and y over from its fields, so an object made from content keeps the
// authored anchored position; Transform moves count from the moment it wakes (is added to an active
// object, or its object first becomes active). The local z stays the Transform's.
// Without a parent rect (a root canvas, or a parent that is a plain object) the parent's size is 0.
// What setters do not cover (a new rect, one moved under another parent) is brought in line before
// the frame is drawn, when it lies under a root screen space canvas; nothing else is walked then.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class SceneObject;

class RectTransform : public Component {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The rect transform of `object`, added when it has none; nullptr for no object.
    static RectTransform* Of(SceneObject* object);

    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 value);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 value);
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 value);
    glm::vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(glm::vec3 value);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 value);
    // Moving the pivot keeps the anchored position, so the rect moves around the new pivot.
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 value);
    // Corners relative to the anchor corners: lower left and upper right.
    glm::vec2 offsetMin() const;
    void setOffsetMin(glm::vec2 value);
    glm::vec2 offsetMax() const;
    void setOffsetMax(glm::vec2 value);

    // In local space, relative to the pivot.
    Rect rect() const;
    // Lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` away from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    RectTransform* parentRect() const;
    // How many rects the tree walks (setters, root placement, the frame's marked rects) have
    // brought in line: a frame in which nothing changed adds nothing (tests read it).
    static std::uint64_t syncCount();
    // Brings the Transform here and below in line with the rect values (after Transform moves).
    void ForceUpdateRectTransforms();

    RectTransform();
    void Awake() override;
    void OnTransformParentChanged() override;

private:
    friend struct UITypes;
    friend class Canvas;

    glm::vec2 ParentSize() const;
    glm::vec2 AnchorReference() const;
    void Adopt() const;
    void AdoptTree();
    void SyncSelf(std::vector<Ref<RectTransform>>* resized);
    void SyncTreeInto(std::vector<Ref<RectTransform>>& resized);
    void SyncTree();
    void SyncAlone();
    void SyncChain() const;
    static void NotifyResized(const std::vector<Ref<RectTransform>>& resized);
    void MarkForSync();
    // Brings the marked rects in line (parents first), each with its subtree (Canvas, per frame).
    static void SyncMarked();
    template <class F>
    void Change(F&& change) {
        AdoptTree();
        change();
        SyncTree();
    }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 pivot_{0.5f};
    // x and y last written into the Transform; anything else there was moved behind our back.
    mutable std::optional<glm::vec2> written_;
    std::optional<glm::vec2> lastSize_;
    // parentRect() is asked all the way up the chain on every read: kept until the parent or any
    // object's components change.
    mutable const Transform* cachedParent_ = nullptr;
    mutable RectTransform* cachedParentRect_ = nullptr;
    mutable std::uint64_t cachedStamp_ = ~std::uint64_t{0};
    bool marked_ = false;
    std::uint64_t syncPass_ = 0;
};

}  // namespace engine
