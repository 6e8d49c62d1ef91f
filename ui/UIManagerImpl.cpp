/*
 * Builds the UI manager on first demand and turns class-name keys into live panels and components.
 * A key leads to its binding, the binding to a package template (and for a panel to a layer
 * canvas), and the instance gets its class and view before it is handed out. A package must
 * therefore be loaded before anything bound to it is created. panels_ holds the panels in creation
 * order and layerPanels_ the same keys grouped by layer; CreatePanel and Forget change the two
 * together.
 */
#include "ui/UIManagerImpl.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/Errors.h"
#include "ui/AbstractBinding.h"
#include "ui/CoreSource.h"
#include "ui/UICamera.h"
#include "ui/UICanvas.h"
#include "ui/UIComponent.h"
#include "ui/UIOperationQueue.h"
#include "ui/UIPackage.h"
#include "ui/UIPanel.h"

namespace MorvaneUI {

using MorvaneUtils::FrameworkError;
using MorvaneUtils::KeyNotFoundError;

namespace {

// A function-local static is constructed on first use, so the lock does not depend on the
// initialisation order of other statics.
std::mutex& CreationLock() {
    static std::mutex lock;
    return lock;
}

// Fills the first "{0}" and no later one: "{0} 未配置UICamera" with "Core" gives "Core 未配置UICamera".
// A text without the mark comes back unchanged.
std::string Replace0(std::string format, const std::string& value) {
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

// How error texts show a template: its name and key.
std::string TemplateText(const engine::TemplateAsset& source) {
    return UIPackage::TemplateName(source) + " (" + source.key() + ")";
}

// Turns a null instance into an exception, so callers can use the result without a check of their
// own.
engine::SceneObject* InstantiateOrThrow(const engine::TemplateAsset& source, engine::Transform* parent) {
    engine::SceneObject* made = source.Instantiate(parent, false);
    if (!made) throw FrameworkError(TemplateText(source) + " could not be instantiated (see the log)");
    return made;
}

}  // namespace

// Defined here because the header just forward-declares AbstractBinding, and the unique_ptr needs
// the complete type to delete it.
UIManagerImpl::~UIManagerImpl() = default;

UIManagerImpl* UIManagerImpl::Existing() { return instance_.Get(); }

UIManagerImpl& UIManagerImpl::Obtain() {
    // A manager still in SettingUp counts as present. A call made from within the set-up returns
    // here, before the lock, which is not recursive and would otherwise be taken twice by the same
    // thread.
    if (UIManagerImpl* present = instance_.Get(); present && present->state_ != State::Failed) return *present;
    std::lock_guard lock(CreationLock());
    // Looked up again under the lock, since another caller may have finished a manager while this
    // one waited.
    UIManagerImpl* present = instance_.Get();
    if (present && present->state_ != State::Failed) return *present;
    if (present) present->TearDown();

    engine::SceneObject* object = engine::SceneObject::Create("UIManager");
    UIManagerImpl* created = object->AddComponent<UIManagerImpl>();
    // Stored before the set-up runs: whatever the set-up calls finds this manager.
    instance_ = created;
    try {
        created->SetUp();
        created->state_ = State::Ready;
    } catch (...) {
        // Failed is what makes the next Obtain tear this manager down; the caller of this one gets
        // the original exception.
        created->state_ = State::Failed;
        throw;
    }
    return *created;
}

void UIManagerImpl::SetUp() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());

    // The queue comes first, so binding code that reaches the manager during Initialize already
    // finds it.
    UIOperationQueue* queue = gameObject()->AddComponent<UIOperationQueue>();
    queue->Initialize();
    operationQueue_ = queue;

    const engine::TypeInfo* type = engine::TypeRegistry::Find(kBindingClass);
    // A hit registered under a different full name counts as missing too.
    if (!type || type->fullName != kBindingClass)
        throw FrameworkError("未找到MorvaneUI.UIBinding,请先执行MorvaneUI/安装,生成资源绑定类UIBinding");
    std::unique_ptr<engine::Object> made = type->create();
    auto* binding = dynamic_cast<AbstractBinding*>(made.get());
    if (!binding) throw FrameworkError(std::string(kBindingClass) + " does not derive from MorvaneUI.AbstractBinding");
    // Ownership moves over once the cast has succeeded. Until then made still owns the object, so
    // the throw above frees it.
    made.release();
    binding_.reset(binding);
    binding_->Initialize();

    SetUpCanvases();
}

// The camera is made before the canvases because they are pointed at it as they are created. A
// missing camera or event system template is reported before anything is instantiated.
void UIManagerImpl::SetUpCanvases() {
    const std::shared_ptr<CoreSource> core = CoreSource::Default();
    if (!core->UICamera) throw FrameworkError(Replace0("{0} 未配置UICamera", core->TextForm()));
    if (!core->EventSystem) throw FrameworkError(Replace0("{0} 未配置EventSystem", core->TextForm()));

    engine::SceneObject* camera = InstantiateOrThrow(*core->UICamera, nullptr);
    // Recorded before the component check, so that if the check throws, TearDown still finds the
    // object. The event system and the canvases below keep the same order.
    madeObjects_.push_back(camera);
    uiCamera_ = camera->GetComponent<MorvaneUI::UICamera>();
    if (!uiCamera_) throw FrameworkError(Replace0("{0}缺少UICamera组件", TemplateText(*core->UICamera)));
    engine::SceneObject::DontDestroyOnLoad(camera);

    engine::SceneObject* events = InstantiateOrThrow(*core->EventSystem, nullptr);
    madeObjects_.push_back(events);
    eventSystem_ = events->GetComponent<engine::EventSystem>();
    if (!eventSystem_) throw FrameworkError(Replace0("{0}缺少EventSystem组件", TemplateText(*core->EventSystem)));
    engine::SceneObject::DontDestroyOnLoad(events);

    for (const auto& source : core->Canvases) {
        if (!source) throw MorvaneUtils::NullEntryError(core->TextForm() + ": an empty canvas template");
        engine::SceneObject* made = InstantiateOrThrow(*source, nullptr);
        madeObjects_.push_back(made);
        made->setName(UIPackage::TemplateName(*source));
        UICanvas* canvas = made->GetComponent<UICanvas>();
        if (!canvas) throw FrameworkError(Replace0("{0}缺少组件：UICanvas", TemplateText(*source)));
        // Camera() may be null here; the canvas then lays itself over the screen instead of being
        // placed by a camera.
        if (engine::Canvas* c = canvas->Canvas.Get()) c->setWorldCamera(uiCamera_->Camera());
        engine::SceneObject::DontDestroyOnLoad(made);
        // One canvas per layer: with two templates set to Bottom, the second throws and the whole
        // set-up fails.
        if (canvases_.count(canvas->Layer))
            throw MorvaneUtils::DuplicateKeyError("a second canvas for the layer " + CanvasLayerName(canvas->Layer) +
                                                  ": " + TemplateText(*source));
        canvases_.emplace(canvas->Layer, canvas);
        // The empty list marks the layer as known, which CloseAll relies on to tell a layer
        // without panels from one without a canvas.
        layerPanels_.emplace(canvas->Layer, std::vector<std::string>{});
    }
}

void UIManagerImpl::TearDown() {
    // Moved into a local, so the loop does not read a member while destruction hooks run.
    std::vector<engine::Ref<engine::SceneObject>> made = std::move(madeObjects_);
    engine::SceneObject* own = gameObject();
    for (const auto& object : made)
        if (engine::SceneObject* o = object.Get()) engine::SceneObject::DestroyImmediate(o);
    // Comes last, as the manager is a component of this object and ends with it; no member may be
    // touched after this.
    engine::SceneObject::DestroyImmediate(own);
}

IOperationQueue* UIManagerImpl::OperationQueue() const { return operationQueue_.Get(); }

// Throws for a layer that was never set up and also for one whose canvas has been destroyed since,
// so the result is not null.
UICanvas* UIManagerImpl::GetCanvas(CanvasLayer layer) const {
    auto it = canvases_.find(layer);
    UICanvas* canvas = it == canvases_.end() ? nullptr : it->second.Get();
    if (!canvas) throw KeyNotFoundError("no canvas for the layer " + CanvasLayerName(layer));
    return canvas;
}

// The two errors differ: the first means the package was not loaded, the second that it is loaded
// but has no template of that name.
std::shared_ptr<engine::TemplateAsset> UIManagerImpl::GetSourceTemplate(const std::string& package,
                                                                        const std::string& sourceName) const {
    auto it = packages_.find(package);
    if (it == packages_.end()) throw KeyNotFoundError("未注入UIPackage:" + package);
    std::shared_ptr<engine::TemplateAsset> source;
    if (!it->second->TryGet(sourceName, source)) throw KeyNotFoundError("UIPackage不存在资源：" + sourceName);
    return source;
}

void UIManagerImpl::LoadPackage(std::shared_ptr<UIPackage> package) {
    if (!package) throw MorvaneUtils::NullEntryError("LoadPackage: no package");
    // The name is read before package is moved into the map. A package of the same name is
    // replaced.
    std::string name = package->name();
    packages_[std::move(name)] = std::move(package);
}

void UIManagerImpl::UnloadPackage(const std::string& packageName) {
    auto it = packages_.find(packageName);
    if (it == packages_.end()) return;
    // Copied first, because erasing the entry may release the last reference to the package.
    const std::string key = it->second->key();
    packages_.erase(it);
    // Evicting drops the asset from the store as well, so that a later load does not get the
    // cached one. A package without a key has nothing to evict.
    if (!key.empty()) engine::AssetStore::Evict(key);
}

std::shared_ptr<UIPackage> UIManagerImpl::GetPackage(const std::string& packageName) const {
    auto it = packages_.find(packageName);
    if (it == packages_.end()) throw KeyNotFoundError("未注入UIPackage:" + packageName);
    return it->second;
}

// Returns null both for an unknown key and for a panel that has been destroyed. Being const, it
// leaves a dead entry in place; LivePanel removes it.
UIPanel* UIManagerImpl::GetPanel(const std::string& panelScript) const {
    for (const auto& [key, panel] : panels_)
        if (key == panelScript) return panel.Get();
    return nullptr;
}

UIPanel* UIManagerImpl::LivePanel(const std::string& key) {
    for (const auto& [k, panel] : panels_)
        if (k == key) {
            if (UIPanel* live = panel.Get()) return live;
            // Forget erases from the list this loop walks, so the function has to return right
            // after it.
            Forget(key);
            return nullptr;
        }
    return nullptr;
}

// Removes the key from both lists; a key left in one would make the layer view and the panel list
// disagree.
void UIManagerImpl::Forget(const std::string& key) {
    std::erase_if(panels_, [&](const auto& entry) { return entry.first == key; });
    for (auto& [layer, keys] : layerPanels_) std::erase(keys, key);
}

// Returns the existing panel if it is alive. Otherwise binding, template and canvas are resolved
// before the instance is made, so a failure there leaves nothing to undo.
UIPanel* UIManagerImpl::CreatePanel(const std::string& key, const PanelFactory& add) {
    if (UIPanel* present = LivePanel(key)) return present;
    const auto [binding, layer] = binding_->GetPanelBindingOf(key);
    const std::shared_ptr<engine::TemplateAsset> source = GetSourceTemplate(binding.Package, binding.SourceName);
    UICanvas* canvas = GetCanvas(layer);
    // Prefers the transform of the engine canvas, which content may place on another object than
    // the UICanvas component.
    engine::Transform* parent = canvas->Canvas ? canvas->Canvas->transform() : canvas->transform();

    engine::SceneObject* made = InstantiateOrThrow(*source, parent);
    try {
        // Position, rotation and scale are reset, so values saved in the template root do not
        // shift the panel on its layer.
        made->transform()->setLocalPosition(glm::vec3(0.0f));
        made->transform()->setLocalEulerAngles(glm::vec3(0.0f));
        made->transform()->setLocalScale(glm::vec3(1.0f));
        UIPanel* panel = add(made);
        UIObject* view = made->GetComponent<UIObject>();
        if (!view) throw FrameworkError("view为null," + binding.SourceName + "资源根节点不存在UIObject");
        // Runs the subclass's OnInitialize, which may throw; registration therefore waits until
        // after it. PanelScript is assigned later still, so code in OnInitialize cannot count on
        // it.
        panel->Attach(view);
        panel->PanelScript = key;
        detail::HidePanelRoot(panel->RootView());
        auto& keys = layerPanels_[layer];
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        panels_.emplace_back(key, panel);
        return panel;
    } catch (...) {
        engine::SceneObject::DestroyImmediate(made);
        throw;
    }
}

// Closes the layer's other panels first if the layer is in Single mode, then shows the wanted one,
// creating it if needed. With A and B on such a layer, opening B calls Close on A and leaves B
// itself alone. An absent canvas throws before any panel is closed.
void UIManagerImpl::OpenPanel(const std::string& key, const PanelFactory& add, std::any data) {
    const CanvasLayer layer = binding_->GetPanelBindingOf(key).second;
    if (GetCanvas(layer)->Mode == PanelMode::Single) {
        // A copy: a close hook may open or create panels.
        const std::vector<std::string> keys = layerPanels_[layer];
        for (const std::string& other : keys)
            if (other != key)
                if (UIPanel* panel = LivePanel(other)) panel->Close({});
    }
    // Looked up after the closing loop, because a close hook may have created or destroyed this
    // very panel.
    UIPanel* panel = LivePanel(key);
    if (!panel) panel = CreatePanel(key, add);
    panel->Open(std::move(data));
}

// A key without a live panel is ignored, so closing a panel that was never opened does no harm.
void UIManagerImpl::ClosePanel(const std::string& key, std::any data) {
    if (UIPanel* panel = LivePanel(key)) panel->Close(std::move(data));
}

// Collects the spared keys first, from the given panels and from the ignored layers. An unknown
// layer throws at that point, before any panel has been closed.
void UIManagerImpl::CloseAll(const std::vector<CanvasLayer>& ignoreLayers, const std::vector<std::string>& panels) {
    std::unordered_set<std::string> spared(panels.begin(), panels.end());
    for (CanvasLayer layer : ignoreLayers) {
        auto it = layerPanels_.find(layer);
        if (it == layerPanels_.end()) throw KeyNotFoundError("no canvas for the layer " + CanvasLayerName(layer));
        spared.insert(it->second.begin(), it->second.end());
    }
    // A copy, since close hooks may change panels_. The references in it are resolved one at a
    // time, so a panel destroyed by an earlier hook is skipped.
    const PanelList all = panels_;
    for (const auto& [key, panel] : all)
        if (!spared.count(key))
            if (UIPanel* live = panel.Get()) live->Close({});
}

// True means that the key was registered, even if its panel object was already gone. The key is
// forgotten at once, so the next open builds a new panel.
bool UIManagerImpl::DestroyPanel(const std::string& panelScript) {
    if (panelScript.empty()) return false;
    auto it = std::find_if(panels_.begin(), panels_.end(), [&](const auto& entry) { return entry.first == panelScript; });
    if (it == panels_.end()) return false;
    if (UIPanel* panel = it->second.Get()) engine::SceneObject::Destroy(panel->gameObject());
    Forget(panelScript);
    return true;
}

// Lists the layer's live panels in creation order, hidden ones included. Unlike GetCanvas, it
// answers an unknown layer with an empty list.
std::vector<UIPanel*> UIManagerImpl::GetCanvasPanels(CanvasLayer layer) const {
    std::vector<UIPanel*> out;
    auto it = layerPanels_.find(layer);
    if (it == layerPanels_.end()) return out;
    for (const std::string& key : it->second)
        if (UIPanel* panel = GetPanel(key)) out.push_back(panel);
    return out;
}

// Follows the same path as a panel but without a layer, a reset transform or registration: the
// manager keeps no reference, and every call makes a new instance. A failure after instantiation
// destroys the instance.
UIComponent* UIManagerImpl::CreateComponent(const std::string& key, const ComponentFactory& add, engine::Transform* parent) {
    const BindingItem& binding = binding_->GetComponentBinding(key);
    const std::shared_ptr<engine::TemplateAsset> source = GetSourceTemplate(binding.Package, binding.SourceName);
    engine::SceneObject* made = InstantiateOrThrow(*source, parent);
    try {
        UIComponent* component = add(made);
        UIObject* view = made->GetComponent<UIObject>();
        if (!view) throw FrameworkError("view为null," + binding.SourceName + "资源根节点不存在UIObject");
        component->Attach(view);
        return component;
    } catch (...) {
        engine::SceneObject::DestroyImmediate(made);
        throw;
    }
}

// Uses an object that already exists, so no binding or package is consulted. A null root is
// reported by the same error as a root without a UIObject.
UIComponent* UIManagerImpl::CreateComponentOn(engine::SceneObject* viewObjectRoot, const ComponentFactory& add) {
    UIObject* view = viewObjectRoot ? viewObjectRoot->GetComponent<UIObject>() : nullptr;
    // Checked before anything is added, so a wrong object is left as it was.
    if (!view)
        throw FrameworkError(Replace0("{0} 不存在 UIObject",
                                      (viewObjectRoot ? viewObjectRoot->name() : std::string("null")) + " (SceneObject)"));
    UIComponent* component = add(viewObjectRoot);
    component->Attach(view);
    return component;
}

// Orders the layer's panels by ascending priority, so the highest ends up as the last sibling.
// Panels without a binding are left out of the comparison and are not moved themselves.
void UIManagerImpl::SortCanvasPanelsInHierarchy(CanvasLayer layer) {
    std::vector<std::pair<UIPanel*, const BindingItem*>> bound;
    for (UIPanel* panel : GetCanvasPanels(layer))
        if (const BindingItem* item = binding_->GetPanelBinding(panel->PanelScript)) bound.emplace_back(panel, item);
    auto bySibling = bound;
    std::stable_sort(bySibling.begin(), bySibling.end(), [](const auto& a, const auto& b) {
        return a.first->transform()->GetSiblingIndex() < b.first->transform()->GetSiblingIndex();
    });
    // Sorted from the creation order, not from the sibling order, and stable: panels of equal
    // priority end up in the order they were created.
    auto byPriority = bound;
    std::stable_sort(byPriority.begin(), byPriority.end(),
                     [](const auto& a, const auto& b) { return a.second->Priority < b.second->Priority; });
    // Compares the two orders by script name and leaves the hierarchy untouched if they agree.
    bool inOrder = true;
    for (std::size_t i = 0; i < bySibling.size() && i < byPriority.size(); ++i)
        if (bySibling[i].second->Script != byPriority[i].second->Script) inOrder = false;
    if (inOrder) return;
    // Sending each panel to the end in turn reproduces the sorted order: siblings A(5), B(1), C(3)
    // become B, C, A. Unbound siblings end up in front of them.
    for (const auto& [panel, item] : byPriority) panel->transform()->SetAsLastSibling();
}

void UIManagerImpl::NoticeLanguageChanged() {
    // Copied because a language hook may open or destroy panels. Hidden panels are told as well,
    // so they show the new language when they are next opened.
    const PanelList all = panels_;
    for (const auto& [key, panel] : all)
        if (UIPanel* live = panel.Get()) live->OnLanguageChanged();
}

}  // namespace MorvaneUI
