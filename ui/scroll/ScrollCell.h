#pragma once
// Base of list cells made from object templates: the cell is the component's scene object, shown
// while it is active. Subclasses fill it in UpdateContent.
#include "engine/scene/Component.h"
#include "ui/IScrollCell.h"

namespace MorvaneUI {

class ScrollCell : public engine::Component, public IScrollCell {
public:
    void UpdateContent(int index, const std::any& data) override = 0;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    engine::Transform* Root() override { return transform(); }
    void OnCellInitialize() override {}
    void OnUpdatePosition(float, glm::vec3, UIScrollView*) override {}
};

}  // namespace MorvaneUI
