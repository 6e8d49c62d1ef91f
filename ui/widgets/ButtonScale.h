#pragma once
// A button that answers a press by scaling instead of tinting: with the transition set to none, a
// press grows it to scaleRate times its start scale and the next press (or a highlight or select)
// brings it back, each in 0.05 s. After a press the scaling is locked for two timer frames, so a
// double-delivered press does not restart it; the click itself is never held back.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace MorvaneUI {

class ButtonScale : public engine::Button {
public:
    float scaleRate = 1.1f;

    // Sets the press lock; the timer service clears it after two frames.
    void ForbidEvent();

    bool isPress() const { return _isPress; }
    bool forbidEventFlag() const { return _forbidEventFlag; }
    glm::vec3 startScale() const { return {_startScaleX, _startScaleY, _startScaleZ}; }

    void Awake() override;

    static void Register();

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void ScaleTo(glm::vec3 target, engine::Ease ease);

    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _startScaleZ = 1.0f;
    bool _isPress = false;
    bool _forbidEventFlag = false;
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace MorvaneUI
