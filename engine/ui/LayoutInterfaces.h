#pragma once
// The layout protocol. Elements report minimum, preferred and flexible sizes (a negative value: no
// opinion); controllers set rect sizes and positions. A rebuild runs the horizontal pass (sizes
// bottom-up, then control top-down) and then the vertical pass, so heights may depend on widths.
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Among the elements of one object, the values of the highest priority win.
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sets the rects of its children.
class ILayoutGroup : public ILayoutController {};

// Sets its own rect; runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

// A child that its parent's layout group leaves out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
