#pragma once
// Interface of the generated views: a view reads node i of a template's node list into its field i.

namespace MorvaneUI {

class UIObject;

class IInitializeView {
public:
    virtual ~IInitializeView() = default;
    virtual void InitializeView(UIObject* uiObject) = 0;
};

}  // namespace MorvaneUI
