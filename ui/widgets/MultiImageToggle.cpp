#include "ui/widgets/MultiImageToggle.h"

#include "engine/ui/UITypes.h"
#include "ui/widgets/GraphicsUnder.h"

namespace MorvaneUI {

const std::vector<engine::Ref<engine::Graphic>>& MultiImageToggle::OnGraphics() {
    if (_onGraphics.empty() && graphic()) _onGraphics = GraphicsUnder(graphic()->gameObject());
    return _onGraphics;
}

const std::vector<engine::Ref<engine::Graphic>>& MultiImageToggle::OffGraphics() {
    if (_offGraphics.empty() && targetGraphic()) _offGraphics = GraphicsUnder(targetGraphic()->gameObject());
    return _offGraphics;
}

void MultiImageToggle::RefreshShow() {
    const bool on = isOn();
    for (const auto& g : OnGraphics())
        if (engine::Graphic* graphic = g.Get()) graphic->setEnabled(on);
}

void MultiImageToggle::OnValueChange(bool) { RefreshShow(); }

void MultiImageToggle::OnEnable() {
    Toggle::OnEnable();
    listener_ = onValueChanged().AddListener([this](bool value) { OnValueChange(value); });
    RefreshShow();
}

void MultiImageToggle::OnDisable() {
    Toggle::OnDisable();
    onValueChanged().RemoveListener(listener_);
    listener_ = 0;
}

void MultiImageToggle::Register() {
    auto b = engine::RegisterComponent<MultiImageToggle>("MultiImageToggle");
    engine::UITypes::ToggleFields(b);
}

}  // namespace MorvaneUI
