// The binding registry, the one-shot callback holders and the hierarchy helpers.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "ui/AbstractBinding.h"
#include "ui/ActionHandler.h"
#include "ui/Extension.h"
#include "ui/UIPanel.h"

namespace uibindingtest {

// Pins down how UI classes are registered and looked up, when callbacks are released and how scene
// objects are ordered, with empty panel and card classes as subjects. Table takes its
// registrations from a function object that runs during Initialize, so a test sets rows first,
// initializes, and then queries by class. Expected names spell namespace and class joined by a
// dot, so renaming or moving these classes changes the expected texts. Priorities and the scene
// are shared by the whole process, which is why priorities are compared relatively and the path
// test resets the scene.
class HomePanel : public MorvaneUI::UIPanel {
protected:
    void OnInitialize() override {}
};
class ShopPanel : public HomePanel {};
class Card : public MorvaneUI::UIComponent {
protected:
    void OnInitialize() override {}
};

namespace {

using MorvaneUI::CanvasLayer;

// Returns the text of the std::exception that fn throws, or an empty string when it throws
// nothing. A comparison with a non-empty text therefore also fails if fn returns normally.
template <class F>
std::string ThrownText(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Lets a test state its registrations in place. Both templates forward to Bind; the extra layer
// argument is what makes a row a panel.
class Table : public MorvaneUI::AbstractBinding {
public:
    std::function<void(Table&)> rows;
    void Binding() override {
        // Calling an empty std::function would throw std::bad_function_call, so a table without
        // rows registers nothing.
        if (rows) rows(*this);
    }
    template <class T>
    void Component(const std::string& package, const std::string& source) {
        Bind<T>(package, source);
    }
    template <class T>
    void Panel(const std::string& package, const std::string& source, CanvasLayer layer) {
        Bind<T>(package, source, layer);
    }
};

// The component sits between two panels of one layer, so a layer listing of Home, Shop shows both
// that it is left out and that the order is kept.
void Standard(Table& t) {
    t.Panel<HomePanel>("Home_UIPackage", "Home", CanvasLayer::Bottom);
    t.Component<Card>("Shop_UIPackage", "Card");
    t.Panel<ShopPanel>("Shop_UIPackage", "Shop", CanvasLayer::Bottom);
}

TEST(BindingTest, LookUpsBeforeInitializeFail) {
    Table table;
    table.rows = Standard;
    const std::string text = "UIBinding未完成初始化";
    EXPECT_EQ(ThrownText([&] { table.GetComponentBinding<Card>(); }), text);
    EXPECT_EQ(ThrownText([&] { table.GetPanelBinding<HomePanel>(); }), text);
    EXPECT_EQ(ThrownText([&] { table.GetLayerPanelBindingItems(CanvasLayer::Bottom); }), text);
    // The look-up by name answers null where the look-ups by type throw.
    EXPECT_EQ(table.GetPanelBinding("uibindingtest.HomePanel"), nullptr);
}

TEST(BindingTest, PanelsAndComponentsAreFoundByClassName) {
    Table table;
    table.rows = Standard;
    table.Initialize();

    const auto [home, layer] = table.GetPanelBinding<HomePanel>();
    EXPECT_EQ(home.Script, "uibindingtest.HomePanel");
    EXPECT_EQ(home.Package, "Home_UIPackage");
    EXPECT_EQ(home.SourceName, "Home");
    EXPECT_EQ(layer, CanvasLayer::Bottom);
    EXPECT_EQ(table.GetComponentBinding<HomePanel>().SourceName, "Home") << "a panel binding is also found as component";

    EXPECT_EQ(table.GetComponentBinding<Card>().SourceName, "Card");
    // The reverse does not hold: a class bound as a component is not found as a panel.
    EXPECT_EQ(ThrownText([&] { table.GetPanelBinding<Card>(); }), "未绑定面板类：uibindingtest.Card");
    // Only the exact class counts. UIPanel is the base of two bound panels and is still unbound
    // itself.
    EXPECT_EQ(ThrownText([&] { table.GetComponentBinding<MorvaneUI::UIPanel>(); }), "未绑定组件类：MorvaneUI.UIPanel");

    std::vector<std::string> bottom;
    for (const auto& item : table.GetLayerPanelBindingItems(CanvasLayer::Bottom)) bottom.push_back(item.SourceName);
    EXPECT_EQ(bottom, (std::vector<std::string>{"Home", "Shop"})) << "panels only, in registration order";
    EXPECT_TRUE(table.GetLayerPanelBindingItems(CanvasLayer::Top).empty());
}

// Earlier tests in the same process may have taken numbers already, so only differences are
// checked. If the first row got 4, the table holds 4, 5, 6 and the next table starts at 7.
TEST(BindingTest, PrioritiesCountEveryBindingOfTheProcess) {
    Table first;
    first.rows = Standard;
    first.Initialize();
    Table second;
    second.rows = [](Table& t) { t.Component<Card>("Other_UIPackage", "Card"); };
    second.Initialize();
    const auto& a = first.RegisterBindings();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1].Priority, a[0].Priority + 1);
    EXPECT_EQ(a[2].Priority, a[0].Priority + 2);
    EXPECT_EQ(second.RegisterBindings().at(0).Priority, a[2].Priority + 1) << "the counter goes on across registries";
}

// The class alone is the key: another package, source or layer does not make a second row
// acceptable.
TEST(BindingTest, AClassBoundTwiceFails) {
    Table twicePanel;
    twicePanel.rows = [](Table& t) {
        t.Panel<HomePanel>("A", "A", CanvasLayer::Bottom);
        t.Panel<HomePanel>("B", "B", CanvasLayer::Top);
    };
    EXPECT_EQ(ThrownText([&] { twicePanel.Initialize(); }), "panel class bound twice: uibindingtest.HomePanel");

    Table panelAndComponent;
    panelAndComponent.rows = [](Table& t) {
        t.Component<Card>("A", "A");
        t.Component<Card>("B", "B");
    };
    EXPECT_EQ(ThrownText([&] { panelAndComponent.Initialize(); }), "class bound twice: uibindingtest.Card");
    // A registration that fails part way must not leave the table marked as ready.
    EXPECT_FALSE(panelAndComponent.IsInitialized());

    Table again;
    again.rows = Standard;
    again.Initialize();
    EXPECT_THROW(again.Initialize(), std::invalid_argument) << "a second Initialize registers everything again";
}

TEST(ActionHandlerTest, AnAutoReleasedHandlerRunsOnce) {
    int calls = 0;
    // The second argument chooses release after the first call. The shared count reaches 1 here, 3
    // after the two calls of the kept handler, and stays there once Clear has dropped the
    // callback.
    MorvaneUI::ActionHandler<> once([&] { ++calls; }, true);
    once.Invoke();
    once.Invoke();
    EXPECT_EQ(calls, 1);

    MorvaneUI::ActionHandler<> kept([&] { ++calls; }, false);
    kept.Invoke();
    kept.Invoke();
    EXPECT_EQ(calls, 3);
    kept.Clear();
    kept.Invoke();
    EXPECT_EQ(calls, 3);

    std::vector<int> seen;
    // Built without a callback because the lambda assigned below captures the holder itself.
    MorvaneUI::ActionHandler<int> answer(nullptr, true);
    // A handler that delivers again from inside its own call still runs once.
    answer.Handler = [&](int v) {
        seen.push_back(v);
        answer.Invoke(v + 1);
    };
    // Invoke(5) records 5 and calls Invoke(6) from inside, which must find the handler already
    // released. Releasing it after the call instead would recurse without end.
    answer.Invoke(5);
    EXPECT_EQ(seen, std::vector<int>{5});
}

TEST(HierarchyTest, IndicesCompareAsTheHierarchyIsListed) {
    using MorvaneUI::HierarchyIndex;
    struct Case {
        std::vector<int> a, b;
        int sign;
    };
    // The first differing index decides, whatever the lengths: {1} follows {0, 9, 9}. When one
    // list is the start of the other, the shorter comes first, so a parent precedes its children.
    const Case cases[] = {
        {{0, 2}, {0, 2, 1}, -1}, {{0, 3}, {0, 2, 1}, 1}, {{0, 2, 1}, {0, 2, 1}, 0}, {{}, {0}, -1}, {{1}, {0, 9, 9}, 1},
    };
    for (const Case& c : cases) {
        const int r = HierarchyIndex(c.a).CompareTo(HierarchyIndex(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        // Swapping the sides must flip the sign; only the sign of CompareTo is relied on, not its
        // size.
        EXPECT_EQ((HierarchyIndex(c.b).CompareTo(HierarchyIndex(c.a)) > 0) - (HierarchyIndex(c.b).CompareTo(HierarchyIndex(c.a)) < 0), -c.sign);
    }
}

TEST(HierarchyTest, PathsIndicesAndComponentPositions) {
    // Roots left by another test would shift the root indices, so the scene starts empty and the
    // last root made, Root12, stands at index 12.
    engine::SceneManager::ResetAll();
    engine::SceneObject* root = nullptr;
    for (int i = 0; i <= 12; ++i) root = engine::SceneObject::Create("Root" + std::to_string(i));
    engine::SceneObject* target = nullptr;
    // The loop leaves target at the fourth child, sibling index 3.
    for (int i = 0; i <= 3; ++i) {
        target = engine::SceneObject::Create(i == 3 ? "" : "Child" + std::to_string(i));
        target->transform()->SetParent(root->transform(), false);
    }
    engine::SceneObject* leaf = engine::SceneObject::Create("Leaf");
    leaf->transform()->SetParent(target->transform(), false);

    // The string puts the object's own index first and its root last, four digits each: 0003 then
    // 0012. The index list below runs the other way, from the root 12 through 3 to the leaf's 0.
    EXPECT_EQ(MorvaneUI::Extension::GetHierarchyIndexString(target), "00030012");
    EXPECT_EQ(MorvaneUI::Extension::GetHierarchySiblingIndices(leaf).Indices(), (std::vector<int>{12, 3, 0}));
    EXPECT_EQ(MorvaneUI::Extension::GetHierarchyPath(leaf), "Root12//Leaf") << "a nameless object counts as empty text";
    EXPECT_EQ(MorvaneUI::Extension::GetHierarchyPath(root), "Root12");

    auto* second = leaf->AddComponent<Card>();
    EXPECT_EQ(MorvaneUI::Extension::GetComponentIndex(second), 1) << "after the transform";
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

}  // namespace
}  // namespace uibindingtest
