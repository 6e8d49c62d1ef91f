#pragma once
// What a virtualised list asks of a cell: show the data item of an index, visibility, its root, and
// placement as the list scrolls. Every UIComponent is one.
#include <any>

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace MorvaneUI {

class UIScrollView;

class IScrollCell {
public:
    virtual ~IScrollCell() = default;
    virtual void UpdateContent(int index, const std::any& data) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual engine::Transform* Root() = 0;
    virtual void OnCellInitialize() = 0;
    virtual void OnUpdatePosition(float scrollPosition, glm::vec3 localPosition, UIScrollView* scrollView) = 0;
};

}  // namespace MorvaneUI
