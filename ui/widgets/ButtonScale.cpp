#include "ui/widgets/ButtonScale.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITypes.h"
#include "framework/timer/TimerManager.h"

namespace MorvaneUI {

namespace {
constexpr float kScaleSeconds = 0.05f;
constexpr int kLockFrames = 2;
}  // namespace

void ButtonScale::Awake() {
    Button::Awake();
    _rectTransform = GetComponent<engine::RectTransform>();
    const glm::vec3 s = transform()->localScale();
    _startScaleX = s.x;
    _startScaleY = s.y;
    _startScaleZ = s.z;
}

void ButtonScale::ForbidEvent() {
    _forbidEventFlag = true;
    engine::Ref<ButtonScale> self(this);
    MorvaneUtils::TimerManager::Instance()->WaitFrameToDo(kLockFrames, [self] {
        if (ButtonScale* b = self.Get()) b->_forbidEventFlag = false;
    });
}

void ButtonScale::ScaleTo(glm::vec3 target, engine::Ease ease) {
    engine::Tweens::LocalScale(transform(), target, kScaleSeconds).SetEase(ease);
}

void ButtonScale::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    if (!gameObject() || !gameObject()->activeInHierarchy() || transition() != Transition::None) return;
    const engine::Ref<engine::Object> target(transform());
    switch (state) {
        case SelectionState::Highlighted:
        case SelectionState::Selected:
            engine::Tweens::Kill(target, false);
            ScaleTo(startScale(), engine::Ease::OutCirc);
            _isPress = false;
            break;
        case SelectionState::Pressed:
            if (_forbidEventFlag) break;
            ForbidEvent();
            engine::Tweens::Kill(target, false);
            if (_isPress) {
                ScaleTo(startScale(), engine::Ease::OutCirc);
                _isPress = false;
            } else {
                ScaleTo(startScale() * scaleRate, engine::Ease::InCirc);
                _isPress = true;
            }
            break;
        case SelectionState::Normal:
        case SelectionState::Disabled: break;
    }
}

void ButtonScale::Register() {
    auto b = engine::RegisterComponent<ButtonScale>("ButtonScale");
    engine::UITypes::SelectableFields(b);
    b.Field("scaleRate", &ButtonScale::scaleRate);
}

}  // namespace MorvaneUI
