#pragma once
// An on/off control. A click flips it; onValueChanged gets the new value whenever it changes (not on
// SetIsOnWithoutNotify). The check graphic fades in and out with the value. In a toggle group,
// turning one on turns the others off, and the group may keep the last one from going off.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    ToggleTransition toggleTransition() const { return toggleTransition_; }
    void setToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }
    // The check mark.
    Graphic* graphic() const { return graphic_.Get(); }
    void setGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.Get(); }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { PlayEffect(true); }

private:
    friend struct UITypes;
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* group, bool setMemberValue);
    void InternalToggle();
    void PlayEffect(bool instant);

    bool isOn_ = true;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    UIEvent<bool> onValueChanged_;
};

}  // namespace engine
