#pragma once
// The binding registry: for each panel or component class, its package, template and (panels
// only) canvas layer. The program supplies one subclass, "MorvaneUI.UIBinding", which the UI manager
// creates by that name and initialises; its Binding() registers everything with the Bind forms.
//
// Priorities number every binding ever made in the process, 1 first, across registry objects.
// Look-ups before Initialize fail with "UIBinding未完成初始化".
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "ui/BindingItem.h"
#include "ui/CanvasLayer.h"
#include "ui/IBinding.h"
#include "ui/ScriptName.h"

namespace MorvaneUI {

class AbstractBinding : public engine::Object, public IBinding {
public:
    const std::vector<BindingItem>& RegisterBindings() const { return registerBindings_; }

    // Runs Binding(), then files every binding by class name; two bindings of one class throw.
    void Initialize();
    bool IsInitialized() const { return bindings_.has_value(); }

    // T's binding, panel or component; throws "未绑定组件类：" + its name when T is not bound.
    template <class T>
    const BindingItem& GetComponentBinding() const {
        return GetComponentBinding(ScriptNameOf<T>());
    }
    // T's binding and layer; throws "未绑定面板类：" + its name when T has no panel binding.
    template <class T>
    std::pair<BindingItem, CanvasLayer> GetPanelBinding() const {
        return GetPanelBindingOf(ScriptNameOf<T>());
    }
    const BindingItem& GetComponentBinding(const std::string& script) const;
    std::pair<BindingItem, CanvasLayer> GetPanelBindingOf(const std::string& script) const;
    // Lookup by class name after Initialize; nullptr when the class is not bound.
    const BindingItem* GetPanelBinding(const std::string& panelScript) const;
    // The bindings of the panels on `layer`, in registration order.
    std::vector<BindingItem> GetLayerPanelBindingItems(CanvasLayer layer) const;

protected:
    // Component binding of T.
    template <class T>
    void Bind(const std::string& package, const std::string& sourceName) {
        BindScript(ScriptNameOf<T>(), package, sourceName);
    }
    // Panel binding of T; a second panel binding of one class throws.
    template <class T>
    void Bind(const std::string& package, const std::string& sourceName, CanvasLayer layer) {
        BindScript(ScriptNameOf<T>(), package, sourceName, layer);
    }
    // The same by class name, for a table written before (or without) its classes.
    void BindScript(const std::string& script, const std::string& package, const std::string& sourceName);
    void BindScript(const std::string& script, const std::string& package, const std::string& sourceName,
                    CanvasLayer layer);

private:
    void RequireInitialized() const;

    static inline int _priorityCounter = 0;
    std::vector<BindingItem> registerBindings_;
    std::map<std::string, CanvasLayer> panelLayers_;
    std::optional<std::map<std::string, BindingItem>> bindings_;
};

}  // namespace MorvaneUI
