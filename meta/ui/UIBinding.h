#pragma once
// The game's binding table: every panel and item mediator with its UI package, template and, for
// panels, canvas layer. The UI manager creates it by its full name, "MorvaneUI.UIBinding", so the
// game registers the class with RegisterUIBinding() at start-up.
//
// The table names the mediators by class name ("Brivo.MainPanelMediator"), the key every look-up
// uses, so it stands whether or not a mediator class is linked in yet.
#include <string>

#include "meta/ui/UIPanelType.h"
#include "ui/AbstractBinding.h"

namespace MorvaneUI {

class UIBinding : public AbstractBinding {
public:
    static std::string GetPackageName(Brivo::UIPanelType type);
    static std::string GetSourceName(Brivo::UIPanelType type);

    void Binding() override;
};

// Makes "MorvaneUI.UIBinding" creatable by name.
void RegisterUIBinding();

}  // namespace MorvaneUI
