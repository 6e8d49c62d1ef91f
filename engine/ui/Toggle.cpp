/*
 * Keeps an on/off value in step with its group and check graphic. User input passes
 * InternalToggle's checks and meets the public setters in Set, which stores the value, lets the
 * group react, fades the graphic and then raises the event. Enabling joins the group and disabling
 * leaves it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect(true);
}

void Toggle::setGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect(true);
}

// With setMemberValue false only the registration changes, so group_ survives disabling and
// OnEnable can rejoin.
void Toggle::SetToggleGroup(ToggleGroup* group, bool setMemberValue) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    if (setMemberValue) group_ = group;
    if (group && IsActive()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    // Stored before the group is told: the toggles it turns off see this one on through
    // AnyTogglesOn and so stay off.
    isOn_ = value;
    if (ToggleGroup* g = group_.Get(); g && g->IsActive() && IsActive()) {
        // A group that may not be left empty keeps its last toggle on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    if (sendCallback) onValueChanged_.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic_.Get();
    if (!g) return;
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

}  // namespace engine
