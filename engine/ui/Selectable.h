#pragma once
// Base of the controls a pointer interacts with. Its selection state follows the pointer and the
// selection: Disabled when it is not interactable (itself, or a canvas group above says no), else
// Pressed while pressed, Selected while selected, Highlighted while hovered, else Normal. Every change
// goes through DoStateTransition, which tints the target graphic, swaps its sprite or does nothing,
// as the transition says; subclasses extend it (scaling buttons, tinting many graphics).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteInfo.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    glm::vec4 pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    glm::vec4 selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    glm::vec4 disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

struct SpriteState {
    SpriteInfo highlightedSprite;
    SpriteInfo pressedSprite;
    SpriteInfo selectedSprite;
    SpriteInfo disabledSprite;
    bool operator==(const SpriteState&) const = default;
};

// Trigger names an animation transition would fire; kept for content, no animator runs them yet.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
    bool operator==(const AnimationTriggers&) const = default;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    // Whether a press selects the control (None: it never takes the selection).
    enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    Transition transition() const { return transition_; }
    void setTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return spriteState_; }
    void setSpriteState(const SpriteState& state);
    const AnimationTriggers& animationTriggers() const { return animationTriggers_; }
    NavigationMode navigationMode() const { return navigationMode_; }
    void setNavigationMode(NavigationMode mode) { navigationMode_ = mode; }
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void setTargetGraphic(Graphic* graphic);

    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Makes this control the current event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;

protected:
    bool IsPressed() const;
    bool IsHighlighted() const;
    // Shows `state`; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    void InstantClearState();

private:
    friend struct UITypes;

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    AnimationTriggers animationTriggers_;
    NavigationMode navigationMode_ = NavigationMode::Automatic;
    Ref<Graphic> targetGraphic_;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
