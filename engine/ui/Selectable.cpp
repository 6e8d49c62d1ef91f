/*
 * Tracks hover, press and selection in three flags and shows the resulting state on the target
 * graphic. Event handlers update a flag and ask for a re-evaluation; property setters go to
 * DoStateTransition directly. currentSelectionState works the state out from the flags each time,
 * so no separate copy of it can go stale. Disabling the component clears the flags and the look,
 * and enabling it picks the selection up again from the event system.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::setInteractable(bool interactable) {
    if (!SetProperty(interactable_, interactable)) return;
    // interactable_ is already false here, so an OnDeselect arriving during this call changes the
    // flag but starts no transition; the one below then shows Disabled.
    if (!interactable_)
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    // While inactive nothing is shown; OnEnable applies the state later.
    if (IsActive()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::setTransition(Transition transition) {
    if (SetProperty(transition_, transition) && IsActive()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::setColors(const ColorBlock& colors) {
    if (SetProperty(colors_, colors) && IsActive()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::setSpriteState(const SpriteState& state) {
    if (SetProperty(spriteState_, state) && IsActive()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    // Instant, so a newly assigned graphic takes the current look without fading into it.
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// The order of the tests is the priority. A control that is hovered, selected and pressed reads
// Pressed; after the release it reads Selected, and Highlighted only once the selection has gone
// too.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return IsActive() && IsInteractable() && isPointerDown_; }

bool Selectable::IsHighlighted() const {
    return IsActive() && IsInteractable() && isPointerInside_ && !isPointerDown_ && !hasSelection_;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A request made while the event system is in the middle of a selection change is dropped, not
    // queued.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // With navigation mode None a press still gives the pressed look but leaves the selection
    // where it was.
    if (IsInteractable() && navigationMode_ != NavigationMode::None)
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &eventData);
    // Set even when the control is not interactable. If it becomes interactable with the button
    // still held, it goes straight to Pressed.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    // A graphic assigned beforehand wins; otherwise one on the same object is used, if there is
    // one.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // OnDisable cleared hasSelection_, yet the event system may already have this object selected,
    // in which case no new OnSelect need come.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        hasSelection_ = true;
    // A press from before the enable must not leave the control looking held down.
    isPointerDown_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::OnCanvasGroupChanged() {
    // Skips EvaluateAndTransitionToSelectionState on purpose: that returns early when a group has
    // just blocked interaction, and the Disabled look would never appear.
    if (IsActive()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // Pointer and selection flags make no difference to the Disabled look, so there is nothing to
    // show until interaction is allowed again.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    // Straight back to the resting look; the state hook is not told, as the control is going away.
    switch (transition_) {
        case Transition::ColorTint:
            // White with zero duration removes the tint at once, whatever normalColor is.
            if (Graphic* g = targetGraphic()) g->CrossFadeColor(glm::vec4(1.0f), 0.0f, true, true);
            break;
        case Transition::SpriteSwap:
            if (auto* image = dynamic_cast<Image*>(targetGraphic())) image->setOverrideSprite({});
            break;
        case Transition::None:
        case Transition::Animation: break;
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    glm::vec4 tint{1.0f};
    // Stays empty for Normal, so returning to that state takes the override off again, just as
    // InstantClearState does.
    SpriteInfo sprite;
    switch (state) {
        case SelectionState::Normal: tint = colors_.normalColor; break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            sprite = spriteState_.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            sprite = spriteState_.pressedSprite;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            sprite = spriteState_.selectedSprite;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            sprite = spriteState_.disabledSprite;
            break;
    }
    switch (transition_) {
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic())
                g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
            break;
        case Transition::SpriteSwap:
            // The cast gives null for a missing graphic or one that is not an Image, and the swap
            // then does nothing.
            if (auto* image = dynamic_cast<Image*>(targetGraphic())) image->setOverrideSprite(sprite);
            break;
        case Transition::None:
        case Transition::Animation: break;
    }
}

}  // namespace engine
