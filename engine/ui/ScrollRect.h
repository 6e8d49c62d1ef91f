/*
 * Declares a scroll view's settings, its drag and motion state, and the handlers that take pointer
 * events and the late step. The inline property setters store their value and do nothing else, so
 * a new setting moves no content at the moment it is set. Both single-axis position setters go
 * through one private method that takes the axis as an index. Current and previous copies of the
 * bounds sit side by side, with an equality test to compare them.
 */
#pragma once
// A scroll view: dragging or scrolling moves `content` inside `viewport` (its own rect when none).
// Content can only scroll where it is larger than the view. Elastic movement lets a drag pull it past
// the ends with growing resistance and springs it back; clamped movement stops it at the ends. After a
// drag the content glides on and slows by decelerationRate per second. Scrollbars follow the position
// and move it; onValueChanged reports the normalised position (0 left/bottom .. 1 right/top).
// Motion runs in the late step on unscaled time.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return content_.Get(); }
    // Replaces the reference only: velocity_, the stored bounds and the drag start positions keep
    // the values they had with the former content.
    void setContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const { return viewport_.Get(); }
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void setVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    // Stored as given, without clamping; the same holds for decelerationRate and
    // scrollSensitivity, so a sensible range is up to the caller.
    void setElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void setInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float value) { decelerationRate_ = value; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float value) { scrollSensitivity_ = value; }
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.Get(); }
    void setHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.Get(); }
    void setVerticalScrollbar(Scrollbar* scrollbar);
    glm::vec2 velocity() const { return velocity_; }
    void setVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    UIEvent<glm::vec2>& onValueChanged() { return onValueChanged_; }

    // Not const, unlike velocity(), so reading the position needs a mutable ScrollRect.
    glm::vec2 normalizedPosition();
    void setNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition();
    // The second argument is a glm::vec2 index: 0 is x here, and the vertical setter passes 1 for
    // y.
    void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Clears the velocity alone. dragging_ and the content's position stay as they are, so this
    // does not end a drag.
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend struct UITypes;
    // An axis-aligned box kept as two corners. With min (-50, 0) and max (150, 80), size() is
    // (200, 80) and center() is (50, 40). A default box has zero size and lies at the origin.
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 size() const { return max - min; }
        glm::vec2 center() const { return (min + max) * 0.5f; }
        // Compares all four floats exactly, with no tolerance, so even a tiny shift makes two
        // boxes unequal.
        bool operator==(const Bounds&) const = default;
    };

    RectTransform* viewRect() const;
    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(glm::vec2 offset);
    void EnsureLayoutHasRebuilt();
    void ListenToScrollbars(bool listen);
    // Static: the result can depend on the two arguments but on no setting of a particular scroll
    // view.
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> content_;
    // May be empty. viewport() returns it as it stands, so a caller of that getter has to handle
    // null itself.
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    UIEvent<glm::vec2> onValueChanged_;

    glm::vec2 pointerStartLocalCursor_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
    Bounds viewBounds_;
    Bounds contentBounds_;
    // Same type as the current bounds, so a change of either box can be found with one comparison.
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    glm::vec2 prevPosition_{0.0f};
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    bool scrolling_ = false;
    bool hasRebuiltLayout_ = false;
    // One id per scrollbar, since the two bars raise separate events and a listener on one is
    // unknown to the other.
    std::uint64_t horizontalListener_ = 0;
    std::uint64_t verticalListener_ = 0;
};

}  // namespace engine
