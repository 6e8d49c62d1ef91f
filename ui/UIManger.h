#pragma once
// The static face of the UI manager (the name is spelled so). Every operation but HasInstance first
// obtains the manager, creating and setting it up when there is none. T is a panel class (a UIPanel)
// or a component class (a UIComponent); its key is its class name (ScriptName.h).
//
// Misuse and missing authored data throw with the framework's fixed texts: "未注入UIPackage:" + name,
// "UIPackage不存在资源：" + name, "view为null," + name + "资源根节点不存在UIObject", the binding
// registry's texts, and the set-up's texts (see UIManagerImpl.h and CoreSource.h).
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "ui/ScriptName.h"
#include "ui/UIComponent.h"
#include "ui/UIManagerImpl.h"
#include "ui/UIPanel.h"

namespace MorvaneUI {

class UIManger {
public:
    static void Initialize() { Impl(); }
    static bool HasInstance() { return UIManagerImpl::Existing() != nullptr; }
    static UIManagerImpl& Impl() { return UIManagerImpl::Obtain(); }

    static MorvaneUI::UICamera* UICamera() { return Impl().UICamera(); }
    static engine::EventSystem* EventSystem() { return Impl().EventSystem(); }
    static const std::map<CanvasLayer, engine::Ref<UICanvas>>& Canvases() { return Impl().Canvases(); }
    static const std::map<CanvasLayer, std::vector<std::string>>& LayerPanels() { return Impl().LayerPanels(); }
    static const UIManagerImpl::PanelList& Panels() { return Impl().Panels(); }
    static AbstractBinding* Binding() { return Impl().Binding(); }
    static const std::map<std::string, std::shared_ptr<UIPackage>>& UIPackages() { return Impl().UIPackages(); }

    static UICanvas* GetCanvas(CanvasLayer layer) { return Impl().GetCanvas(layer); }
    static std::shared_ptr<engine::TemplateAsset> GetSourceTemplate(const std::string& package, const std::string& sourceName) {
        return Impl().GetSourceTemplate(package, sourceName);
    }
    static void LoadPackage(std::shared_ptr<UIPackage> package) { Impl().LoadPackage(std::move(package)); }
    static void UnloadPackage(const std::string& packageName) { Impl().UnloadPackage(packageName); }
    static std::shared_ptr<UIPackage> GetPackage(const std::string& packageName) { return Impl().GetPackage(packageName); }

    template <class T>
    static T* CreatePanel() {
        return dynamic_cast<T*>(Impl().CreatePanel(ScriptNameOf<T>(), &AddPanel<T>));
    }
    // Closes the layer's other panels first when the layer is Single, creates the panel when needed,
    // then opens it.
    template <class T>
    static void OpenPanel(std::any data = {}) {
        Impl().OpenPanel(ScriptNameOf<T>(), &AddPanel<T>, std::move(data));
    }
    template <class T>
    static void ClosePanel(std::any data = {}) {
        Impl().ClosePanel(ScriptNameOf<T>(), std::move(data));
    }
    // Closes every panel, in creation order, but those on `ignoreLayers` and those named in `panels`.
    static void CloseAll(const std::vector<CanvasLayer>& ignoreLayers = {}, const std::vector<std::string>& panels = {}) {
        Impl().CloseAll(ignoreLayers, panels);
    }
    template <class T>
    static bool DestroyPanel() {
        return Impl().DestroyPanel(ScriptNameOf<T>());
    }
    static bool DestroyPanel(const std::string& panelScript) { return Impl().DestroyPanel(panelScript); }
    template <class T>
    static T* GetPanel() {
        return dynamic_cast<T*>(Impl().GetPanel(ScriptNameOf<T>()));
    }
    static UIPanel* GetPanel(const std::string& panelScript) { return Impl().GetPanel(panelScript); }
    template <class T>
    static bool HasPanel() {
        return Impl().HasPanel(ScriptNameOf<T>());
    }
    static bool HasPanel(const std::string& panelScript) { return Impl().HasPanel(panelScript); }
    static std::vector<UIPanel*> GetCanvasPanels(CanvasLayer layer) { return Impl().GetCanvasPanels(layer); }

    // A bound component from its template, as a root object or under `parent`; its creator owns it.
    template <class T>
    static T* CreateComponent(engine::Transform* parent = nullptr) {
        return static_cast<T*>(Impl().CreateComponent(ScriptNameOf<T>(), &AddComponent<T>, parent));
    }
    // A component on an existing object with a node list; needs no binding.
    template <class T>
    static T* CreateComponent(engine::SceneObject* viewObjectRoot) {
        return static_cast<T*>(Impl().CreateComponentOn(viewObjectRoot, &AddComponent<T>));
    }

    // Restacks the layer's panels so that a panel bound later draws above those bound earlier.
    static void SortCanvasPanelsInHierarchy(CanvasLayer canvasLayer) { Impl().SortCanvasPanelsInHierarchy(canvasLayer); }
    // Every registered panel reloads its fixed texts at its next open.
    static void NoticeLanguageChanged() { Impl().NoticeLanguageChanged(); }

private:
    template <class T>
    static UIPanel* AddPanel(engine::SceneObject* root) {
        static_assert(std::is_base_of_v<UIPanel, T>);
        return root->AddComponent<T>();
    }
    template <class T>
    static UIComponent* AddComponent(engine::SceneObject* root) {
        static_assert(std::is_base_of_v<UIComponent, T>);
        return root->AddComponent<T>();
    }
};

}  // namespace MorvaneUI
