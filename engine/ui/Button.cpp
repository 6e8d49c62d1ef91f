/*
 * Left clicks and submits both raise onClick through Press, which ignores them unless the button
 * is active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because an onClick listener may have disabled the button.
    if (IsActive() && IsInteractable()) DoStateTransition(SelectionState::Pressed, false);
}

}  // namespace engine
