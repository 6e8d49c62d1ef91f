/*
 * Collects bindings in registration order, then files them by class name for look-up. Panels have
 * a second entry, their layer, under the same name, and that entry is what tells a panel from a
 * component. Initialize must run before the look-ups that throw, since it builds the map they
 * read.
 */
#include "ui/AbstractBinding.h"

#include "framework/common/Errors.h"

namespace MorvaneUI {

void AbstractBinding::BindScript(const std::string& script, const std::string& package, const std::string& sourceName) {
    registerBindings_.push_back({package, script, sourceName, ++_priorityCounter});
}

void AbstractBinding::BindScript(const std::string& script, const std::string& package, const std::string& sourceName,
                                 CanvasLayer layer) {
    // Checked before anything is stored, so a refused panel leaves the list and the priority
    // counter unchanged.
    if (panelLayers_.count(script))
        throw MorvaneUtils::DuplicateKeyError("panel class bound twice: " + script);
    BindScript(script, package, sourceName);
    panelLayers_.emplace(script, layer);
}

void AbstractBinding::Initialize() {
    Binding();
    std::map<std::string, BindingItem> bindings;
    for (const BindingItem& item : registerBindings_)
        if (!bindings.emplace(item.Script, item).second)
            throw MorvaneUtils::DuplicateKeyError("class bound twice: " + item.Script);
    // Stored last, so a duplicate found above leaves the registry as uninitialised as it was.
    bindings_ = std::move(bindings);
}

void AbstractBinding::RequireInitialized() const {
    if (!bindings_) throw MorvaneUtils::InvalidOperationError("UIBinding未完成初始化");
}

const BindingItem& AbstractBinding::GetComponentBinding(const std::string& script) const {
    RequireInitialized();
    auto it = bindings_->find(script);
    if (it == bindings_->end()) throw MorvaneUtils::KeyNotFoundError("未绑定组件类：" + script);
    return it->second;
}

std::pair<BindingItem, CanvasLayer> AbstractBinding::GetPanelBindingOf(const std::string& script) const {
    RequireInitialized();
    auto it = bindings_->find(script);
    auto layer = panelLayers_.find(script);
    if (it == bindings_->end() || layer == panelLayers_.end())
        throw MorvaneUtils::KeyNotFoundError("未绑定面板类：" + script);
    return {it->second, layer->second};
}

const BindingItem* AbstractBinding::GetPanelBinding(const std::string& panelScript) const {
    // Unlike the other look-ups, this one answers nullptr before Initialize instead of throwing.
    // It does not consult the layers, so a component's binding is found too.
    if (!bindings_) return nullptr;
    auto it = bindings_->find(panelScript);
    return it == bindings_->end() ? nullptr : &it->second;
}

std::vector<BindingItem> AbstractBinding::GetLayerPanelBindingItems(CanvasLayer layer) const {
    RequireInitialized();
    std::vector<BindingItem> out;
    // Walks the list, not the map, because the map is sorted by class name and would lose the
    // registration order.
    for (const BindingItem& item : registerBindings_) {
        auto it = panelLayers_.find(item.Script);
        if (it != panelLayers_.end() && it->second == layer) out.push_back(item);
    }
    return out;
}

}  // namespace MorvaneUI
