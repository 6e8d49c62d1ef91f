/*
 * Joins a throw-away content folder, a binding table and hook-recording panels into one fixture
 * for the manager tests. Start writes a path-to-text map to the folder, points the asset store at
 * it and registers TestBinding under the manager's binding class name. All recording panels append
 * to one shared list, which Start clears and TakeHooks empties between steps. A test that needs
 * other content calls Stop, edits a BaseContent map and calls Start again. Panels open only after
 * LoadTestPackage, because Start does not register the package.
 */
#pragma once
// Shared pieces of the UI manager tests: a throw-away content folder with a core source (Bottom and
// Top Single, Notice Multiple) and one package of small templates, a binding table over test panel
// classes that record every hook, and a fixture that starts each test from a clean engine.
#include <any>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "ui/AbstractBinding.h"
#include "ui/UIFramework.h"
#include "ui/UIManger.h"

namespace uimanagertest {

using json = nlohmann::json;

// The static inside an inline function gives one list for the whole program, so the order of hooks
// across different panels can be compared too.
inline std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

// A panel that writes "<Name>.<hook>" for every hook it sees, running the base behaviour too.
template <const char* Name>
class RecordingPanel : public MorvaneUI::UIPanel {
public:
    void LoadStaticLocalizeInfo() override { Note("LoadStaticLocalizeInfo"); }

protected:
    void OnInitialize() override { Note("OnInitialize"); }
    void BeforeShow() override { Note("BeforeShow"); }
    // The note is pushed before the base step runs, so any hook that step leads to is listed after
    // this one. Of the recorded hooks, only this one and OnHiding call the base version.
    void OnShowing() override {
        Note("OnShowing");
        UIPanel::OnShowing();
    }
    void AfterShow() override { Note("AfterShow"); }
    void OnShowDone() override { Note("OnShowDone"); }
    void BeforeHide() override { Note("BeforeHide"); }
    void OnHiding() override {
        Note("OnHiding");
        UIPanel::OnHiding();
    }
    void AfterHide() override { Note("AfterHide"); }
    void OnHideDone() override { Note("OnHideDone"); }

    void Note(const char* hook) { Hooks().push_back(std::string(Name) + "." + hook); }
};

// The names are arrays with linkage because a string literal cannot be a template argument. Being
// inline, they have one address, so RecordingPanel<kA> is the same type in each translation unit.
inline constexpr char kA[] = "A";
inline constexpr char kB[] = "B";
inline constexpr char kC[] = "C";
inline constexpr char kD[] = "D";
inline constexpr char kLoading[] = "Loading";
class PanelA : public RecordingPanel<kA> {};
class PanelB : public RecordingPanel<kB> {};
class PanelC : public RecordingPanel<kC> {};
class PanelD : public RecordingPanel<kD> {};
class LoadingPanel : public RecordingPanel<kLoading> {};
// This class and the next three reuse kA, so a hook they record would read "A.". What sets them
// apart is their own class name, which the binding table and the error texts go by.
class NoViewPanel : public RecordingPanel<kA> {};
class UnboundPanel : public RecordingPanel<kA> {};
class MissingPackagePanel : public RecordingPanel<kA> {};
class MissingTemplatePanel : public RecordingPanel<kA> {};

// A view of two nodes, as a generated view reads them.
struct TwoNodeView : MorvaneUI::IInitializeView {
    engine::RectTransform* First = nullptr;
    engine::Button* Second = nullptr;
    void InitializeView(MorvaneUI::UIObject* ui) override {
        // The indices follow the order of Nodes in PanelTemplate: 0 is the root's RectTransform
        // and 1 is the button.
        First = ui->Node<engine::RectTransform>(0);
        Second = ui->Node<engine::Button>(1);
    }
};

class ShortViewPanel : public MorvaneUI::UIPanel {
protected:
    // Filling the view reads node 1, which the ShortView template does not list, so creation fails
    // here, after the template has been instantiated.
    void OnInitialize() override { ViewObject()->CreateView(view_); }

private:
    std::unique_ptr<TwoNodeView> view_;
};

class ItemComponent : public MorvaneUI::UIComponent {
public:
    // Counts instead of flagging, so a second initialization of the same component shows up as 2.
    int initialized = 0;

protected:
    void OnInitialize() override { ++initialized; }
};

// Deriving from a bound class does not bind this one; creating it fails as unbound.
class UnboundComponent : public ItemComponent {};
// Bound as a component (without layer), so it cannot be made as a panel.
class ItemComponentPanel : public RecordingPanel<kA> {};

class TestBinding : public MorvaneUI::AbstractBinding {
public:
    void Binding() override {
        using MorvaneUI::CanvasLayer;
        // The order of these calls matters: restacking a layer puts later bound panels above
        // earlier ones, so PanelD goes above PanelC.
        Bind<PanelA>("Test_UIPackage", "PanelA", CanvasLayer::Bottom);
        Bind<PanelB>("Test_UIPackage", "PanelB", CanvasLayer::Bottom);
        Bind<PanelC>("Test_UIPackage", "PanelC", CanvasLayer::Notice);
        Bind<PanelD>("Test_UIPackage", "PanelD", CanvasLayer::Notice);
        Bind<LoadingPanel>("Test_UIPackage", "Loading", CanvasLayer::Top);
        Bind<NoViewPanel>("Test_UIPackage", "NoView", CanvasLayer::Bottom);
        Bind<ShortViewPanel>("Test_UIPackage", "ShortView", CanvasLayer::Bottom);
        // The next two rows are bound properly but lead nowhere: the first names a package that is
        // never loaded, the second a template that the package does not list.
        Bind<MissingPackagePanel>("Missing_UIPackage", "PanelA", CanvasLayer::Bottom);
        Bind<MissingTemplatePanel>("Test_UIPackage", "Nope", CanvasLayer::Bottom);
        // Without a layer the class is bound as a component, which CreateComponent accepts and
        // CreatePanel refuses.
        Bind<ItemComponent>("Test_UIPackage", "Item");
        Bind<ItemComponentPanel>("Test_UIPackage", "PanelA");
    }
};

// A full-screen panel template with a node list of its root and one button.
inline json PanelTemplate(const std::string& name, bool withView = true) {
    json root = {{"name", name},
                 {"components", json::array({{{"type", "RectTransform"},
                                              {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}})},
                 {"children", json::array({{{"name", "Button"},
                                            {"components", json::array({{{"type", "RectTransform"},
                                                                         {"fields", {{"anchoredPosition", {0, 0}}, {"sizeDelta", {200, 100}}}}},
                                                                        {{"type", "Image"}},
                                                                        {{"type", "Button"}}})}}})}};
    // Pushed after RectTransform, so the UIObject is components[1]; BaseContent relies on that
    // index when it shortens a node list. The empty path stands for the root itself.
    if (withView)
        root["components"].push_back({{"type", "UIObject"},
                                      {"fields", {{"Nodes", json::array({{{"path", ""}, {"component", "RectTransform"}},
                                                                         {{"path", "Button"}, {"component", "Button"}}})}}}});
    return root;
}

inline json CanvasTemplate(const std::string& name, int layer, int mode, int order) {
    return {{"name", name},
            {"components", json::array({{{"type", "RectTransform"}},
                                        {{"type", "Canvas"}, {"fields", {{"renderMode", 1}, {"sortingOrder", order}}}},
                                        {{"type", "GraphicRaycaster"}},
                                        {{"type", "UICanvas"}, {"fields", {{"Layer", layer}, {"Mode", mode}}}}})}};
}

// The files of a sound content folder; tests change entries to break it.
inline std::map<std::string, std::string> BaseContent() {
    std::map<std::string, std::string> files;
    files["UI/Core/UICamera.prefab"] = json{{"name", "UICamera"}, {"components", json::array({{{"type", "UICamera"}}})}}.dump();
    files["UI/Core/EventSystem.prefab"] =
        json{{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}, {{"type", "PointerInputModule"}}})}}.dump();
    // The second argument is the layer value: 900 is Bottom, 300 Top and 100 Notice. The third is
    // the mode, 0 for Single and 1 for Multiple, and the last is the sorting order.
    files["UI/Core/Canvas_Bottom.prefab"] = CanvasTemplate("Canvas_Bottom", 900, 0, 10).dump();
    files["UI/Core/Canvas_Top.prefab"] = CanvasTemplate("Canvas_Top", 300, 0, 70).dump();
    files["UI/Core/Canvas_Notice.prefab"] = CanvasTemplate("Canvas_Notice", 100, 1, 90).dump();
    files["UI/MORVANE_UI_CORE_SOURCE.asset"] =
        json{{"$type", "CoreSource"},
             {"UICamera", "UI/Core/UICamera.prefab"},
             {"EventSystem", "UI/Core/EventSystem.prefab"},
             {"Canvases", {"UI/Core/Canvas_Bottom.prefab", "UI/Core/Canvas_Top.prefab", "UI/Core/Canvas_Notice.prefab"}}}
            .dump();
    for (const char* name : {"PanelA", "PanelB", "PanelC", "PanelD", "Loading", "Item"})
        files[std::string("UI/Test/") + name + ".prefab"] = PanelTemplate(name).dump();
    files["UI/Test/NoView.prefab"] = PanelTemplate("NoView", false).dump();
    json shortView = PanelTemplate("ShortView");
    // Drops the button entry and leaves one node, so TwoNodeView finds node 0 but not node 1.
    shortView["components"][1]["fields"]["Nodes"].erase(1);
    files["UI/Test/ShortView.prefab"] = shortView.dump();
    json components = json::array();
    for (const char* name : {"PanelA", "PanelB", "PanelC", "PanelD", "Loading", "Item", "NoView", "ShortView"})
        components.push_back(std::string("UI/Test/") + name + ".prefab");
    files["UI/Packages/Test_UIPackage.asset"] = json{{"$type", "UIPackage"}, {"Components", components}}.dump();
    return files;
}

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Start(BaseContent()); }
    void TearDown() override { Stop(); }

    // A clean engine over `files`, with the test binding table registered.
    void Start(const std::map<std::string, std::string>& files, bool registerBinding = true) {
        engine::Log::SetEchoToStderr(false);
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.02);
        engine::Canvas::SetScreenSize({1080.0f, 1920.0f});
        engine::AssetStore::Reset();
        content_ = std::make_unique<assettest::TempContent>(files);
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(2);
        MorvaneUI::RegisterUIFramework();
        MorvaneUI::RegisterUIContent();
        // The name is freed first, so the test table can take it. With registerBinding false it
        // stays free, and set-up fails for want of a binding class.
        engine::TypeRegistry::Unregister(MorvaneUI::UIManagerImpl::kBindingClass);
        if (registerBinding) engine::RegisterType<TestBinding>(MorvaneUI::UIManagerImpl::kBindingClass);
        Hooks().clear();
    }
    void Stop() {
        // Objects go first, including those still queued for destruction, then the loaded assets,
        // and the folder last, so nothing outlives what it was made from. Tests that call Stop
        // themselves get a second call from TearDown after their own Start.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        engine::TypeRegistry::Unregister(MorvaneUI::UIManagerImpl::kBindingClass);
        content_.reset();
    }
    // Registers the test package the way the panel-type opening does once it has loaded.
    static void LoadTestPackage() {
        std::string error;
        auto package = engine::AssetStore::LoadBuiltin<MorvaneUI::UIPackage>("Test_UIPackage", &error);
        // A failed ASSERT leaves this function but not the calling test, which then runs on
        // without the package.
        ASSERT_TRUE(package) << error;
        MorvaneUI::UIManger::LoadPackage(package);
    }
    // Returns the hooks recorded since the last call and leaves the list empty, so each
    // expectation covers one step.
    static std::vector<std::string> TakeHooks() { return std::exchange(Hooks(), {}); }

    std::unique_ptr<assettest::TempContent> content_;
};

// The text of what `fn` throws; empty when it does not throw.
template <class F>
std::string ThrownText(F&& fn) {
    // Anything not derived from std::exception passes through and fails the test.
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace uimanagertest
