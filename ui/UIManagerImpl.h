#pragma once
// The UI manager: the one object through which panels and reusable UI components come into being.
// It lives on the scene object "UIManager", which survives scene loads, and is reached through the
// facade UIManger. Its set-up builds, in this order: the operation queue, the game's binding table
// (the class registered as "MorvaneUI.UIBinding"), then from the core source the UI camera, the event
// system and one canvas per layer, all surviving scene loads.
//
// Panels are keyed by their class name; there is at most one per class. A created panel starts
// hidden and is afterwards only shown and hidden until it is destroyed. A panel creation that fails
// destroys what it instantiated and registers nothing.
//
// A failed set-up leaves the manager as far as it got (what it registered stays readable through
// Existing()); the next facade call takes that half-built manager down and sets up again, so a
// fixed cause (content, a binding registered late) heals without a restart.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "ui/CanvasLayer.h"
#include "ui/UICamera.h"

namespace engine {
class SceneObject;
class TemplateAsset;
class Transform;
}  // namespace engine

namespace MorvaneUI {

class AbstractBinding;
class IOperationQueue;
class UICanvas;
class UIComponent;
class UIOperationQueue;
class UIPackage;
class UIPanel;

class UIManagerImpl : public engine::Component {
public:
    // Panels in creation order, by key.
    using PanelList = std::vector<std::pair<std::string, engine::Ref<UIPanel>>>;
    // Adds the panel or component class to an instantiated template root.
    using PanelFactory = std::function<UIPanel*(engine::SceneObject*)>;
    using ComponentFactory = std::function<UIComponent*(engine::SceneObject*)>;

    static constexpr const char* kBindingClass = "MorvaneUI.UIBinding";

    ~UIManagerImpl() override;

    // The manager, created and set up when there is none (or its set-up failed before).
    static UIManagerImpl& Obtain();
    // The manager as it is, without creating it; nullptr when there is none.
    static UIManagerImpl* Existing();

    IOperationQueue* OperationQueue() const;
    MorvaneUI::UICamera* UICamera() const { return uiCamera_.Get(); }
    engine::EventSystem* EventSystem() const { return eventSystem_.Get(); }
    const std::map<CanvasLayer, engine::Ref<UICanvas>>& Canvases() const { return canvases_; }
    const std::map<CanvasLayer, std::vector<std::string>>& LayerPanels() const { return layerPanels_; }
    const PanelList& Panels() const { return panels_; }
    AbstractBinding* Binding() const { return binding_.get(); }
    const std::map<std::string, std::shared_ptr<UIPackage>>& UIPackages() const { return packages_; }

    UICanvas* GetCanvas(CanvasLayer layer) const;
    std::shared_ptr<engine::TemplateAsset> GetSourceTemplate(const std::string& package, const std::string& sourceName) const;
    void LoadPackage(std::shared_ptr<UIPackage> package);
    void UnloadPackage(const std::string& packageName);
    std::shared_ptr<UIPackage> GetPackage(const std::string& packageName) const;

    UIPanel* CreatePanel(const std::string& key, const PanelFactory& add);
    void OpenPanel(const std::string& key, const PanelFactory& add, std::any data);
    void ClosePanel(const std::string& key, std::any data);
    void CloseAll(const std::vector<CanvasLayer>& ignoreLayers, const std::vector<std::string>& panels);
    bool DestroyPanel(const std::string& panelScript);
    UIPanel* GetPanel(const std::string& panelScript) const;
    bool HasPanel(const std::string& panelScript) const { return GetPanel(panelScript) != nullptr; }
    std::vector<UIPanel*> GetCanvasPanels(CanvasLayer layer) const;

    UIComponent* CreateComponent(const std::string& key, const ComponentFactory& add, engine::Transform* parent);
    UIComponent* CreateComponentOn(engine::SceneObject* viewObjectRoot, const ComponentFactory& add);

    void SortCanvasPanelsInHierarchy(CanvasLayer layer);
    void NoticeLanguageChanged();

private:
    enum class State { SettingUp, Ready, Failed };

    void SetUp();
    void SetUpCanvases();
    // Destroys this manager and everything its set-up made; `this` is gone afterwards.
    void TearDown();
    // The panel of a key; a key whose panel was destroyed behind the manager's back is forgotten.
    UIPanel* LivePanel(const std::string& key);
    void Forget(const std::string& key);

    static inline engine::Ref<UIManagerImpl> instance_;

    State state_ = State::SettingUp;
    engine::Ref<UIOperationQueue> operationQueue_;
    engine::Ref<MorvaneUI::UICamera> uiCamera_;
    engine::Ref<engine::EventSystem> eventSystem_;
    std::map<CanvasLayer, engine::Ref<UICanvas>> canvases_;
    std::map<CanvasLayer, std::vector<std::string>> layerPanels_;
    PanelList panels_;
    std::unique_ptr<AbstractBinding> binding_;
    std::map<std::string, std::shared_ptr<UIPackage>> packages_;
    // Every root object the set-up instantiated, for a teardown after a failed set-up.
    std::vector<engine::Ref<engine::SceneObject>> madeObjects_;
};

}  // namespace MorvaneUI
