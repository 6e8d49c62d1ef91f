// The UI manager: set-up from the core source and its failures, panel creation and the fixed hook
// order, Single and Multiple layers, closing, destroying, components, restacking and packages.
#include <algorithm>

#include "ManagerTestKit.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "ui/UICanvas.h"
#include "framework/common/Errors.h"
#include "ui/UIManagerMonitor.h"
#include "ui/UIPackage.h"

namespace uimanagertest {
namespace {

using MorvaneUI::CanvasLayer;
using MorvaneUI::UIManagerImpl;
using MorvaneUI::UIManger;
using MorvaneUI::UIPanel;
using Strings = std::vector<std::string>;

// The panel's flag and its canvas group must agree. A panel caught half way, say visible by flag
// but with alpha 0, is neither Shown nor Hidden, so both helpers reject it.
bool Shown(const UIPanel* panel) {
    const engine::CanvasGroup* g = panel->RootView();
    return panel->IsVisible && g->alpha() == 1.0f && g->blocksRaycasts();
}
bool Hidden(const UIPanel* panel) {
    const engine::CanvasGroup* g = panel->RootView();
    return !panel->IsVisible && g->alpha() == 0.0f && !g->blocksRaycasts();
}

TEST_F(ManagerTest, FirstUseBuildsCameraEventSystemAndOneCanvasPerLayer) {
    // Asked before any other call on the manager, because GetCanvas below sets the manager up as a
    // side effect.
    EXPECT_FALSE(UIManger::HasInstance());
    EXPECT_EQ(engine::SceneObject::Find("UIManager"), nullptr) << "HasInstance created the manager";

    MorvaneUI::UICanvas* bottom = UIManger::GetCanvas(CanvasLayer::Bottom);
    ASSERT_TRUE(UIManger::HasInstance());
    EXPECT_EQ(bottom->gameObject()->name(), "Canvas_Bottom");
    EXPECT_EQ(bottom->Mode, MorvaneUI::PanelMode::Single);
    ASSERT_TRUE(bottom->Canvas) << "the canvas's engine components come from its object";

    // The core source lists Bottom, Top, Notice, but the map comes out by layer value: 100, 300,
    // 900, which is Notice, Top, Bottom.
    Strings layers;
    for (const auto& [layer, canvas] : UIManger::Canvases()) layers.push_back(MorvaneUI::CanvasLayerName(layer));
    EXPECT_EQ(layers, (Strings{"Notice", "Top", "Bottom"}));
    // Each layer has an entry even before it holds a panel, so other tests can look a layer up
    // with at() and expect an empty list.
    for (const auto& [layer, keys] : UIManger::LayerPanels()) EXPECT_TRUE(keys.empty());
    ASSERT_NE(UIManger::UICamera(), nullptr);
    ASSERT_NE(UIManger::EventSystem(), nullptr);
    EXPECT_NE(UIManger::Impl().OperationQueue(), nullptr);
    EXPECT_EQ(UIManger::EventSystem(), engine::EventSystem::current()) << "the only event system is the current one";

    // Everything the manager made survives a scene load.
    engine::SceneManager::ReplaceScenes("Next", "Scenes/Next.scene");
    // Objects queued for destruction by the scene change go now, so the checks below would notice
    // a manager, canvas or camera that had not been kept.
    engine::Frame::FlushDestroyed();
    EXPECT_EQ(&UIManger::Impl(), UIManagerImpl::Existing());
    EXPECT_TRUE(UIManger::GetCanvas(CanvasLayer::Notice));
    EXPECT_TRUE(UIManger::UICamera());
    EXPECT_TRUE(UIManger::EventSystem());
}

TEST_F(ManagerTest, SetUpFailuresCarryTheirFixedTexts) {
    const std::string core = "UI/MORVANE_UI_CORE_SOURCE.asset";
    const std::string coreText = "MORVANE_UI_CORE_SOURCE (MorvaneUI.CoreSource)";
    struct Case {
        const char* name;
        std::function<void(std::map<std::string, std::string>&)> breakIt;
        bool registerBinding;
        std::string text;
    };
    // Builds a step that parses the core source, removes one member and writes it back, which
    // leaves the rest of the file sound. The captured pointer is to a string literal, so it stays
    // valid until the case runs.
    auto coreWithout = [core](const char* member) {
        return [core, member](std::map<std::string, std::string>& files) {
            json j = json::parse(files[core]);
            j.erase(member);
            files[core] = j.dump();
        };
    };
    const Case cases[] = {
        {"no core source", [core](auto& files) { files.erase(core); }, true,
         "找不到 Assets/Morvane_Gen/MorvaneUI/Resources/MORVANE_UI_CORE_SOURCE.asset 请先执行 MorvaneUI/安装 生成核心资源"},
        {"no binding class", [](auto&) {}, false, "未找到MorvaneUI.UIBinding,请先执行MorvaneUI/安装,生成资源绑定类UIBinding"},
        {"no camera template", coreWithout("UICamera"), true, coreText + " 未配置UICamera"},
        {"no event-system template", coreWithout("EventSystem"), true, coreText + " 未配置EventSystem"},
        {"a camera without UICamera",
         [](auto& files) { files["UI/Core/UICamera.prefab"] = R"({"name": "UICamera"})"; }, true,
         "UICamera (UI/Core/UICamera.prefab)缺少UICamera组件"},
        {"an event system without EventSystem",
         [](auto& files) { files["UI/Core/EventSystem.prefab"] = R"({"name": "EventSystem"})"; }, true,
         "EventSystem (UI/Core/EventSystem.prefab)缺少EventSystem组件"},
        {"a canvas without UICanvas",
         [](auto& files) { files["UI/Core/Canvas_Top.prefab"] = R"({"name": "Canvas_Top", "components": [{"type": "Canvas"}]})"; },
         true, "Canvas_Top (UI/Core/Canvas_Top.prefab)缺少组件：UICanvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already started the sound content, and the previous case its broken one;
        // either must be taken down before the changed files are used.
        Stop();
        auto files = BaseContent();
        c.breakIt(files);
        Start(files, c.registerBinding);
        // The text is compared whole, so a changed wording or asset path fails the case. An empty
        // result would mean that set-up went through.
        EXPECT_EQ(ThrownText([] { UIManger::Initialize(); }), c.text);
        // Every later call sets up again and fails the same way while the cause remains.
        EXPECT_EQ(ThrownText([] { UIManger::GetCanvas(CanvasLayer::Bottom); }), c.text);
    }
}

TEST_F(ManagerTest, ASecondCanvasOfOneLayerFailsTheSetUpAndTheNextCallHealsOnceFixed) {
    Stop();
    auto files = BaseContent();
    // The file keeps its name but takes 900, the value of Bottom. Canvases are made in the order
    // of the core source, so Canvas_Bottom is registered, this one collides with it, and Notice is
    // not reached.
    files["UI/Core/Canvas_Top.prefab"] = CanvasTemplate("Canvas_Top", 900, 0, 70).dump();
    Start(files);
    EXPECT_EQ(ThrownText([] { UIManger::Initialize(); }),
              "a second canvas for the layer Bottom: Canvas_Top (UI/Core/Canvas_Top.prefab)");
    // Existing returns the half-built manager as it is, whereas the static calls on UIManger would
    // start a new set-up and hide the state being checked.
    ASSERT_NE(UIManagerImpl::Existing(), nullptr);
    EXPECT_EQ(UIManagerImpl::Existing()->Canvases().size(), 1u) << "the first canvas stays registered";

    // Writing the file is not enough while loaded assets are cached. The canvas template and the
    // core source that refers to it are both evicted, so the next call reads the mended file.
    content_->Write("UI/Core/Canvas_Top.prefab", CanvasTemplate("Canvas_Top", 300, 0, 70).dump());
    engine::AssetStore::Evict("UI/Core/Canvas_Top.prefab");
    engine::AssetStore::Evict("UI/MORVANE_UI_CORE_SOURCE.asset");
    EXPECT_EQ(UIManger::Canvases().size(), 3u);
    // Each comparison adds 1 or 0. Objects left over from the failed attempt would raise a count
    // to 2.
    int managers = 0, cameras = 0, bottoms = 0;
    for (engine::SceneObject* o : engine::SceneObject::AllObjects()) {
        managers += o->name() == "UIManager";
        cameras += o->name() == "UICamera";
        bottoms += o->name() == "Canvas_Bottom";
    }
    EXPECT_EQ(managers, 1) << "the half-built manager is taken down before the new set-up";
    EXPECT_EQ(cameras, 1);
    EXPECT_EQ(bottoms, 1);
}

TEST_F(ManagerTest, OpenAndCloseRunTheHooksInTheirFixedOrder) {
    LoadTestPackage();
    // The data is passed as a std::string on purpose: any_cast needs the exact stored type, and a
    // bare literal would be held as a const char*.
    UIManger::OpenPanel<PanelA>(std::string("first"));
    PanelA* a = UIManger::GetPanel<PanelA>();
    ASSERT_NE(a, nullptr);
    // On the first open the panel is initialized before anything else, and its fixed texts load
    // between BeforeShow and OnShowing, so they are in place before the panel appears.
    EXPECT_EQ(TakeHooks(), (Strings{"A.OnInitialize", "A.BeforeShow", "A.LoadStaticLocalizeInfo", "A.OnShowing",
                                    "A.AfterShow", "A.OnShowDone"}));
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(std::any_cast<std::string>(a->DataOpen), "first");
    EXPECT_EQ(a->PanelScript, "uimanagertest.PanelA");
    EXPECT_EQ(a->transform()->parent(), UIManger::GetCanvas(CanvasLayer::Bottom)->transform());

    // Opening an open panel changes nothing on it.
    UIManger::OpenPanel<PanelA>(std::string("second"));
    EXPECT_TRUE(TakeHooks().empty());
    EXPECT_EQ(std::any_cast<std::string>(a->DataOpen), "first");

    UIManger::ClosePanel<PanelA>(7);
    EXPECT_EQ(TakeHooks(), (Strings{"A.BeforeHide", "A.OnHiding", "A.AfterHide", "A.OnHideDone"}));
    EXPECT_TRUE(Hidden(a));
    EXPECT_EQ(std::any_cast<int>(a->DataClose), 7);
    // A second close must not overwrite the data of the first: 7 stays although 8 is passed.
    UIManger::ClosePanel<PanelA>(8);
    EXPECT_TRUE(TakeHooks().empty()) << "closing a closed panel runs no hook";
    EXPECT_EQ(std::any_cast<int>(a->DataClose), 7);

    // The fixed texts load again only after a language change, at the next open.
    UIManger::OpenPanel<PanelA>();
    // Reopening uses the same panel, so OnInitialize is gone from the list, and so is the text
    // load, since the language has not changed.
    EXPECT_EQ(TakeHooks(), (Strings{"A.BeforeShow", "A.OnShowing", "A.AfterShow", "A.OnShowDone"}));
    // The change is only remembered here. The close runs its usual hooks, and the texts load again
    // in the open that follows.
    UIManger::NoticeLanguageChanged();
    EXPECT_TRUE(TakeHooks().empty()) << "an open panel keeps its texts";
    UIManger::ClosePanel<PanelA>();
    UIManger::OpenPanel<PanelA>();
    EXPECT_EQ(TakeHooks(), (Strings{"A.BeforeHide", "A.OnHiding", "A.AfterHide", "A.OnHideDone", "A.BeforeShow",
                                    "A.LoadStaticLocalizeInfo", "A.OnShowing", "A.AfterShow", "A.OnShowDone"}));
    EXPECT_EQ(UIManger::Panels().size(), 1u) << "one panel per class";
}

TEST_F(ManagerTest, ASingleLayerHidesItsOtherPanelsAMultipleLayerKeepsThem) {
    LoadTestPackage();
    UIManger::OpenPanel<PanelA>();
    UIManger::OpenPanel<PanelC>();
    // Drops the hooks of the preparation, so the next list starts with the opening of B.
    TakeHooks();

    UIManger::OpenPanel<PanelB>(1);
    // The layer is cleared before the new panel exists: all four hide hooks of A come ahead of
    // B.OnInitialize.
    EXPECT_EQ(TakeHooks(), (Strings{"A.BeforeHide", "A.OnHiding", "A.AfterHide", "A.OnHideDone", "B.OnInitialize",
                                    "B.BeforeShow", "B.LoadStaticLocalizeInfo", "B.OnShowing", "B.AfterShow",
                                    "B.OnShowDone"}));
    PanelA* a = UIManger::GetPanel<PanelA>();
    EXPECT_TRUE(Hidden(a));
    EXPECT_FALSE(a->DataClose.has_value()) << "the layer closes its other panels without close data";
    EXPECT_TRUE(Shown(UIManger::GetPanel<PanelB>()));
    EXPECT_TRUE(Shown(UIManger::GetPanel<PanelC>())) << "another layer is left alone";

    UIManger::OpenPanel<PanelD>();
    EXPECT_TRUE(Shown(UIManger::GetPanel<PanelC>())) << "a Multiple layer keeps its panels side by side";
    EXPECT_TRUE(Shown(UIManger::GetPanel<PanelD>()));

    // Opening the already visible B still closes the other visible panels of its layer.
    UIManger::OpenPanel<PanelA>();
    // Opening the panel directly skips the layer rule, which leaves A and B visible together on a
    // Single layer. OpenPanel alone would not give this state.
    UIManger::GetPanel<PanelB>()->Open({});
    ASSERT_TRUE(UIManger::GetPanel<PanelA>()->IsVisible);
    TakeHooks();
    UIManger::OpenPanel<PanelB>();
    // B is already visible and runs no hook of its own, so the list holds just the closing of A.
    EXPECT_EQ(TakeHooks(), (Strings{"A.BeforeHide", "A.OnHiding", "A.AfterHide", "A.OnHideDone"}));

    std::vector<UIPanel*> notice = UIManger::GetCanvasPanels(CanvasLayer::Notice);
    ASSERT_EQ(notice.size(), 2u);
    EXPECT_EQ(notice[0], UIManger::GetPanel<PanelC>());
    EXPECT_EQ(notice[1], UIManger::GetPanel<PanelD>());
}

TEST_F(ManagerTest, CloseAllSparesTheIgnoredLayersAndNamedPanels) {
    LoadTestPackage();
    // Bottom gets one panel, Notice two and Top one. Since Notice is Multiple, no panel here
    // pushes out another and all four are visible together.
    auto openAll = [] {
        UIManger::OpenPanel<PanelA>();
        UIManger::OpenPanel<PanelC>();
        UIManger::OpenPanel<PanelD>();
        UIManger::OpenPanel<LoadingPanel>();
    };
    auto visible = [] {
        Strings out;
        // Keys are full class names, so "uimanagertest.PanelA" is cut after its first dot to
        // "PanelA".
        for (const auto& [key, panel] : UIManger::Panels())
            if (panel->IsVisible) out.push_back(key.substr(key.find('.') + 1));
        return out;
    };
    openAll();
    TakeHooks();
    UIManger::CloseAll();
    EXPECT_TRUE(visible().empty());
    EXPECT_EQ(TakeHooks(), (Strings{"A.BeforeHide", "A.OnHiding", "A.AfterHide", "A.OnHideDone", "C.BeforeHide",
                                    "C.OnHiding", "C.AfterHide", "C.OnHideDone", "D.BeforeHide", "D.OnHiding",
                                    "D.AfterHide", "D.OnHideDone", "Loading.BeforeHide", "Loading.OnHiding",
                                    "Loading.AfterHide", "Loading.OnHideDone"}))
        << "in creation order";
    EXPECT_EQ(UIManger::Panels().size(), 4u) << "closed panels stay registered";

    openAll();
    // C and D are spared through their layer and the loading panel through its full class name, so
    // A is the one that closes.
    UIManger::CloseAll({CanvasLayer::Notice}, {"uimanagertest.LoadingPanel"});
    EXPECT_EQ(visible(), (Strings{"PanelC", "PanelD", "LoadingPanel"}));
    // The content has no canvas for Middle, and ignoring a layer that does not exist is an error,
    // not a silent no-op.
    EXPECT_THROW(UIManger::CloseAll({CanvasLayer::Middle}), MorvaneUtils::KeyNotFoundError);
}

TEST_F(ManagerTest, DestroyedPanelsAreBuiltAgainFromTheirTemplate) {
    LoadTestPackage();
    // An empty name and a panel that was never opened both give false instead of throwing.
    EXPECT_FALSE(UIManger::DestroyPanel(""));
    EXPECT_FALSE(UIManger::DestroyPanel<PanelA>());
    UIManger::ClosePanel<PanelA>();
    EXPECT_FALSE(UIManger::HasPanel<PanelA>()) << "closing a panel never opened creates nothing";

    UIManger::OpenPanel<PanelA>();
    // A Ref turns false once its object is destroyed, so it can be tested after the flush, where a
    // raw pointer would dangle.
    engine::Ref<engine::SceneObject> first = UIManger::GetPanel<PanelA>()->gameObject();
    // The manager forgets the panel at once: the second call returns false and the layer list is
    // empty, although the object itself is checked as gone only after the flush.
    EXPECT_TRUE(UIManger::DestroyPanel("uimanagertest.PanelA"));
    EXPECT_FALSE(UIManger::DestroyPanel<PanelA>());
    EXPECT_FALSE(UIManger::HasPanel("uimanagertest.PanelA"));
    EXPECT_TRUE(UIManger::LayerPanels().at(CanvasLayer::Bottom).empty());
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(first) << "the destroyed panel's object is gone";

    TakeHooks();
    UIManger::OpenPanel<PanelA>();
    // Reopening a kept panel starts with BeforeShow, so OnInitialize at the front proves that a
    // new panel was built.
    EXPECT_EQ(TakeHooks().front(), "A.OnInitialize");

    // A panel destroyed behind the manager's back is forgotten and made anew.
    engine::SceneObject::DestroyImmediate(UIManger::GetPanel<PanelA>()->gameObject());
    UIManger::OpenPanel<PanelA>();
    EXPECT_TRUE(Shown(UIManger::GetPanel<PanelA>()));
    // The key of the dead panel must leave the layer list before the new one is added; otherwise
    // the layer would list two entries for a single panel.
    EXPECT_EQ(UIManger::LayerPanels().at(CanvasLayer::Bottom).size(), 1u);

    UIManger::GetPanel<PanelA>()->Destroy();
    EXPECT_FALSE(UIManger::HasPanel<PanelA>()) << "a panel's Destroy goes through the manager";
}

// What a failing creation throws, and that it leaves nothing behind.
TEST_F(ManagerTest, AFailingCreationRegistersNothingAndLeavesNothing) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string text;
    };
    const Case cases[] = {
        {"an unbound class", [] { UIManger::OpenPanel<UnboundPanel>(); }, "未绑定面板类：uimanagertest.UnboundPanel"},
        {"a component bound without layer", [] { UIManger::CreatePanel<ItemComponentPanel>(); },
         "未绑定面板类：uimanagertest.ItemComponentPanel"},
        {"a package not registered", [] { UIManger::OpenPanel<MissingPackagePanel>(); }, "未注入UIPackage:Missing_UIPackage"},
        {"a template the package lacks", [] { UIManger::OpenPanel<MissingTemplatePanel>(); }, "UIPackage不存在资源：Nope"},
        {"a root without node list", [] { UIManger::OpenPanel<NoViewPanel>(); }, "view为null,NoView资源根节点不存在UIObject"},
        {"a node list shorter than the view", [] { UIManger::OpenPanel<ShortViewPanel>(); },
         "UIObject of \"ShortView\" has 1 nodes; the view reads node 1"},
    };
    // Test_UIPackage is loaded and Missing_UIPackage is not, which gives the third case its cause.
    LoadTestPackage();
    // Fetched before the failures, so the child count below is read from the canvas that the
    // broken panels would be placed under.
    engine::Transform* bottom = UIManger::GetCanvas(CanvasLayer::Bottom)->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThrownText(c.open), c.text);
        EXPECT_TRUE(UIManger::Panels().empty());
        EXPECT_TRUE(UIManger::LayerPanels().at(CanvasLayer::Bottom).empty());
        // No flush comes before this check, so a failed creation must take its object off the
        // canvas immediately. The last two cases get as far as having one; the earlier ones stop
        // at the look-up.
        EXPECT_EQ(bottom->childCount(), 0u) << "the instantiated template is gone";
    }
}

TEST_F(ManagerTest, ComponentsAreMadeFromTheirTemplateOrOnAnExistingNodeList) {
    LoadTestPackage();
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    // Given a transform, CreateComponent instantiates the bound template under it. Given a scene
    // object, as further down, it adds the component to that object, which must already carry a
    // UIObject.
    ItemComponent* item = UIManger::CreateComponent<ItemComponent>(holder->transform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->initialized, 1);
    EXPECT_EQ(item->transform()->parent(), holder->transform());
    EXPECT_EQ(item->ViewObject(), item->GetComponent<MorvaneUI::UIObject>());
    EXPECT_TRUE(UIManger::Panels().empty()) << "components are never registered";

    // The object now carries two ItemComponents, each with its own count, so 1 here shows that the
    // new one was initialized once.
    ItemComponent* onExisting = UIManger::CreateComponent<ItemComponent>(item->gameObject());
    EXPECT_EQ(onExisting->initialized, 1);
    EXPECT_EQ(ThrownText([&] { UIManger::CreateComponent<ItemComponent>(holder); }), "Holder (SceneObject) 不存在 UIObject");
    // The node list is looked for before the component is added, so the refused call leaves the
    // object as it was.
    EXPECT_EQ(holder->GetComponent<ItemComponent>(), nullptr) << "nothing is added to an object without node list";
    EXPECT_EQ(ThrownText([] { UIManger::CreateComponent<UnboundComponent>(); }),
              "未绑定组件类：uimanagertest.UnboundComponent");
}

TEST_F(ManagerTest, SubPanelsAreHiddenAndUnknownToTheManager) {
    LoadTestPackage();
    ItemComponent* owner = UIManger::CreateComponent<ItemComponent>();
    // The sub panel is built on the owner's node list and starts hidden. The manager has no entry
    // for it, so it is shown through its own Open.
    PanelB* sub = owner->CreateSubPanel<PanelB>(owner->ViewObject());
    EXPECT_TRUE(Hidden(sub));
    EXPECT_FALSE(UIManger::HasPanel<PanelB>());
    sub->Open({});
    EXPECT_TRUE(Shown(sub));
}

TEST_F(ManagerTest, RestackingPutsLaterBoundPanelsAbove) {
    LoadTestPackage();
    // D is opened before C, against the binding order, so that sorting has something to change.
    UIManger::OpenPanel<PanelD>();
    UIManger::OpenPanel<PanelC>();
    engine::Transform* canvas = UIManger::GetCanvas(CanvasLayer::Notice)->transform();
    // Reads the child order of the canvas; a later child draws above an earlier one.
    auto order = [canvas] {
        Strings names;
        for (engine::Transform* t : canvas->children()) names.push_back(t->gameObject()->name());
        return names;
    };
    EXPECT_EQ(order(), (Strings{"PanelD", "PanelC"}));
    UIManger::SortCanvasPanelsInHierarchy(CanvasLayer::Notice);
    EXPECT_EQ(order(), (Strings{"PanelC", "PanelD"})) << "C is bound before D, so D draws above";
    // Sorting an already sorted layer must leave it alone rather than turn the order round.
    UIManger::SortCanvasPanelsInHierarchy(CanvasLayer::Notice);
    EXPECT_EQ(order(), (Strings{"PanelC", "PanelD"}));
}

TEST_F(ManagerTest, PackagesAreReplacedByNameAndUnloaded) {
    LoadTestPackage();
    // The replacement has the same name but no templates, so the failing look-up of PanelA shows
    // that the old package was dropped and not merged.
    auto replacement = std::make_shared<MorvaneUI::UIPackage>();
    replacement->setName("Test_UIPackage");
    UIManger::LoadPackage(replacement);
    EXPECT_EQ(UIManger::GetPackage("Test_UIPackage"), replacement);
    EXPECT_EQ(ThrownText([] { UIManger::GetSourceTemplate("Test_UIPackage", "PanelA"); }), "UIPackage不存在资源：PanelA");

    // Unloading a name that was never loaded is harmless; the call must neither throw nor touch
    // the other package.
    UIManger::UnloadPackage("Other_UIPackage");
    UIManger::UnloadPackage("Test_UIPackage");
    EXPECT_EQ(ThrownText([] { UIManger::GetPackage("Test_UIPackage"); }), "未注入UIPackage:Test_UIPackage");
    EXPECT_TRUE(MorvaneUI::UIManagerMonitor().UIPackages().empty());
}

TEST_F(ManagerTest, APackageWithTwoTemplatesOfOneNameFailsAtItsFirstLookUp) {
    Stop();
    auto files = BaseContent();
    // Listing one path twice is enough for a clash, since both entries yield a template named
    // "PanelA".
    files["UI/Packages/Test_UIPackage.asset"] =
        json{{"$type", "UIPackage"}, {"Components", {"UI/Test/PanelA.prefab", "UI/Test/PanelA.prefab"}}}.dump();
    Start(files);
    LoadTestPackage();
    // The name asked for is PanelB, yet the error is about PanelA: the first look-up checks the
    // names of the whole package, while loading it reported nothing.
    EXPECT_EQ(ThrownText([] { UIManger::GetSourceTemplate("Test_UIPackage", "PanelB"); }),
              "UIPackage Test_UIPackage: two templates named \"PanelA\"");
}

}  // namespace
}  // namespace uimanagertest
