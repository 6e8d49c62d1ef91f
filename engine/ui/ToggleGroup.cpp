/*
 * Keeps a list of registered toggles and switches the others off when one goes on. NotifyToggleOn
 * works through the toggles' own setters, whose Set asks back through AnyTogglesOn and
 * allowSwitchOff whether going off is permitted. The toggle to keep must therefore be on before
 * the others are switched off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    if (!toggle || std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) {
        Log::Error("Toggle " + (toggle ? toggle->gameObject()->name() : std::string("(none)")) +
                       " is not part of ToggleGroup " + gameObject()->name(),
                   this);
        return;
    }
    // Toggles() returns a separate list, so change handlers may alter toggles_ during the loop.
    for (Toggle* t : Toggles()) {
        if (t == toggle) continue;
        if (sendCallback)
            t->setIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle && std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose reference has gone empty are swept out too.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r.Get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Without this, Toggle::Set would turn the last toggle back on while it and the group are
    // active.
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback)
            t->setIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    const auto toggles = Toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->setIsOn(true);
        // setIsOn notifies the group only while both are active; this call covers the other case.
        NotifyToggleOn(toggles.front());
    }
    // Read afresh, since the step above may have changed the values.
    const auto on = ActiveToggles();
    // More than one on (authored so): the first one stays.
    if (on.size() > 1)
        for (std::size_t i = 1; i < on.size(); ++i) on[i]->setIsOn(false);
}

}  // namespace engine
