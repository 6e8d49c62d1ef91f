// Node lists and the views that read them, and the event group of UI components.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "ui/UIComponent.h"
#include "ui/UIFramework.h"
#include "ui/UIObject.h"

namespace {

using json = nlohmann::json;
using MorvaneUI::UIObject;

// Ping and Pong are separate types because a component's proxies are enabled and disabled by event
// type. One can then be switched off while the other still counts.
struct Ping {
    int value = 0;
};
struct Pong {};

class Listener : public MorvaneUI::UIComponent {
public:
    // The handlers count deliveries and ignore Ping's value, so the differing numbers published
    // below only tell the calls apart.
    int pings = 0;
    int pongs = 0;
    int initialized = 0;
    // Both lambdas capture this, so neither may run once the component is gone. The subscription
    // has to end with the component, which the Attach test checks.
    MorvaneEvent::ProxyArray EventProxies() override {
        return {MorvaneEvent::MakeProxy<Ping>([this](const Ping&) { ++pings; }),
                MorvaneEvent::MakeProxy<Pong>([this](const Pong&) { ++pongs; })};
    }

protected:
    void OnInitialize() override { ++initialized; }
};

// Declares no EventProxies of its own, so Attach has nothing to subscribe for it.
class Quiet : public MorvaneUI::UIComponent {
protected:
    void OnInitialize() override {}
};

// Three nodes, as a generated view declares them.
struct ThreeNodeView : MorvaneUI::IInitializeView {
    // Static, so the count carries over between views and tests. A test that reads it sets it to 0
    // first.
    static inline int built = 0;
    engine::RectTransform* Rect = nullptr;
    engine::Button* Btn = nullptr;
    engine::Text* Label = nullptr;
    // Slots are read by position, so the node list must keep the order rect, button, text. A slot
    // holding another kind gives null, while a slot past the end of the list throws.
    void InitializeView(UIObject* ui) override {
        ++built;
        Rect = ui->Node<engine::RectTransform>(0);
        Btn = ui->Node<engine::Button>(1);
        Label = ui->Node<engine::Text>(2);
    }
};

class ComponentTest : public ::testing::Test {
protected:
    // The framework is registered before a tree is built, because the trees name UIObject in JSON.
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::SceneManager::ResetAll();
        MorvaneUI::RegisterUIFramework();
    }
    void TearDown() override {
        // The flush follows the reset, so destruction still pending after the reset is carried out
        // before the next test starts.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    // Returns null when the template fails to build, so callers check the result before using it.
    static engine::SceneObject* Build(const json& node) {
        return engine::TemplateFormat::Instantiate(node, "test", nullptr, false);
    }
    // A root with a button child and a label grandchild, and the node list given.
    static json Tree(json nodes) {
        // The order of Btn's components matters: one test picks the Button by number, and another
        // uses a number past the end. Label carries the only Text in the tree.
        return {{"name", "Root"},
                {"components", json::array({{{"type", "RectTransform"}}, {{"type", "UIObject"}, {"fields", {{"Nodes", nodes}}}}})},
                {"children", json::array({{{"name", "Btn"},
                                           {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}})},
                                           {"children", json::array({{{"name", "Label"},
                                                                      {"components", json::array({{{"type", "Text"}}})}}})}}})}};
    }
};

TEST_F(ComponentTest, NodesNameObjectsAndComponentsAndSurviveACopy) {
    // The list mixes the accepted forms of an entry: an object with a path and a component type
    // name, a bare path that names the object itself, null for an empty slot, and a component
    // given by its number.
    engine::SceneObject* root = Build(Tree(json::array({{{"path", ""}, {"component", "RectTransform"}},
                                                       {{"path", "Btn"}, {"component", "Button"}},
                                                       "Btn/Label",
                                                       nullptr,
                                                       {{"path", "Btn"}, {"component", 3}}})));  // after transform, rect, image
    ASSERT_NE(root, nullptr);
    // Each tree is compared with its own children. A copy whose nodes still pointed into the first
    // tree would pass the size check and fail the pointer checks.
    for (engine::SceneObject* tree : {root, engine::SceneObject::Instantiate(*root)}) {
        SCOPED_TRACE(tree == root ? "built" : "copied");
        const UIObject* ui = tree->GetComponent<UIObject>();
        ASSERT_EQ(ui->Nodes.size(), 5u);
        engine::SceneObject* btn = tree->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(ui->Node<engine::RectTransform>(0), tree->GetComponent<engine::RectTransform>());
        EXPECT_EQ(ui->Node<engine::Button>(1), btn->GetComponent<engine::Button>());
        EXPECT_EQ(ui->Node<engine::SceneObject>(2), btn->transform()->GetChild(0)->gameObject());
        // A null entry keeps its place in the list, so the entry after it is still read as slot 4.
        EXPECT_EQ(ui->NodeObject(3), nullptr);
        EXPECT_EQ(ui->Node<engine::Button>(4), btn->GetComponent<engine::Button>());
    }
}

TEST_F(ComponentTest, BrokenNodeListsDoNotBuild) {
    // Each list is wrong in one way: no such child, a component Btn lacks, an unknown type, a
    // number past Btn's components, an entry that is a plain number, and a list that is not an
    // array. Text exists on Btn's child Label, so the second case also shows that children are not
    // searched.
    const json broken[] = {
        json::array({{{"path", "Nowhere"}}}),
        json::array({{{"path", "Btn"}, {"component", "Text"}}}),
        json::array({{{"path", "Btn"}, {"component", "NoSuchType"}}}),
        json::array({{{"path", "Btn"}, {"component", 9}}}),
        json::array({42}),
        json::object(),
    };
    for (const json& nodes : broken) {
        SCOPED_TRACE(nodes.dump());
        EXPECT_EQ(Build(Tree(nodes)), nullptr);
    }
    // Checked after all the failed builds, so an object left behind by an earlier one would show
    // up here too.
    EXPECT_TRUE(engine::SceneManager::GetActiveScene()->objects().empty()) << "a broken tree leaves nothing";
}

TEST_F(ComponentTest, AViewIsBuiltOncePerCacheAndReadsNodesByKind) {
    // Node 2 is the button where the view wants a text: that field stays empty.
    engine::SceneObject* root = Build(Tree(json::array({{{"path", ""}, {"component", "RectTransform"}},
                                                       {{"path", "Btn"}, {"component", "Button"}},
                                                       {{"path", "Btn"}, {"component", "Button"}}})));
    auto* ui = root->GetComponent<UIObject>();
    std::unique_ptr<ThreeNodeView> cache;
    ThreeNodeView::built = 0;
    // The first call builds the view into the cache. The second finds it there and returns the
    // same pointer without running InitializeView again.
    ThreeNodeView* view = ui->CreateView(cache);
    EXPECT_EQ(ui->CreateView(cache), view);
    EXPECT_EQ(ThreeNodeView::built, 1);
    EXPECT_NE(view->Rect, nullptr);
    EXPECT_NE(view->Btn, nullptr);
    EXPECT_EQ(view->Label, nullptr);

    // Leaves slots 0 and 1, so the view's read of slot 2 runs past the end.
    ui->Nodes.pop_back();
    // An empty cache is needed here: the filled one would return its view without reading the
    // shortened list.
    std::unique_ptr<ThreeNodeView> fresh;
    try {
        ui->CreateView(fresh);
        ADD_FAILURE() << "a two-node list read by a three-node view must fail";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "UIObject of \"Root\" has 2 nodes; the view reads node 2");
    }
}

TEST_F(ComponentTest, AttachSubscribesTheProxiesAsOneGroup) {
    engine::SceneObject* root = Build(Tree(json::array()));
    auto* ui = root->GetComponent<UIObject>();
    Listener* c = root->AddComponent<Listener>();
    c->Attach(ui);
    // By the end of the first Attach, OnInitialize has run exactly once.
    EXPECT_EQ(c->initialized, 1);
    EXPECT_EQ(c->ViewObject(), ui);
    ASSERT_TRUE(c->EventOperation().IsValid());

    MorvaneEvent::EventKit::Publish(Ping{1});
    EXPECT_EQ(c->pings, 1);
    c->DisableAllEvent();
    MorvaneEvent::EventKit::Publish(Ping{2});
    MorvaneEvent::EventKit::Publish(Pong{});
    // The sum is still the 1 from the first Ping; the Ping and the Pong published while disabled
    // add nothing.
    EXPECT_EQ(c->pings + c->pongs, 1) << "disabled proxies are skipped";
    c->EnableAllEvent();
    // Disabling one type after enabling the whole group leaves Pong on, so pings stays at 1 while
    // pongs rises to 1.
    c->DisableEvent<Ping>();
    MorvaneEvent::EventKit::Publish(Ping{3});
    MorvaneEvent::EventKit::Publish(Pong{});
    EXPECT_EQ(c->pings, 1);
    EXPECT_EQ(c->pongs, 1);
    // With Ping on again, a group left over from the first Attach would deliver too, so the count
    // of 2 below rules that out.
    c->EnableEvent<Ping>();

    // A second Attach releases the first group before subscribing anew.
    const auto first = c->EventOperation();
    // The handle was copied beforehand, so it can still be asked about the first group after the
    // component has moved on to a new one.
    c->Attach(ui);
    EXPECT_FALSE(first.IsValid());
    MorvaneEvent::EventKit::Publish(Ping{4});
    EXPECT_EQ(c->pings, 2) << "one delivery, not one per Attach";

    // Taken before the destruction because c must not be used afterwards.
    const auto group = c->EventOperation();
    engine::SceneObject::DestroyImmediate(c);
    EXPECT_FALSE(group.IsValid()) << "destroying the component releases its group";
    // Nothing is counted here: the handlers captured the destroyed component, so the publish must
    // simply reach none of them.
    MorvaneEvent::EventKit::Publish(Ping{5});
}

TEST_F(ComponentTest, AComponentWithoutProxiesGetsNoGroup) {
    engine::SceneObject* root = Build(Tree(json::array()));
    Quiet* c = root->AddComponent<Quiet>();
    c->Attach(root->GetComponent<UIObject>());
    // Operation ID 0 stands for having no group. The three calls that follow must then do nothing
    // rather than fail.
    EXPECT_EQ(c->EventOperation().OperationID(), 0u);
    c->EnableAllEvent();
    c->DisableAllEvent();
    c->ReleaseEventOperation();
    EXPECT_FALSE(c->EventOperation().IsValid());

    EXPECT_TRUE(static_cast<MorvaneUI::IScrollCell*>(c)->IsVisible());
    // Visibility acts on the scene object that holds the component, here the root itself.
    c->SetVisible(false);
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
