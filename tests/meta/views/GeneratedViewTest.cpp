// The generated views read node i of a template's node list into field i, as field i's kind: every
// view against a template built here with exactly its kinds, with one node of another kind, and one
// node short.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ViewTable.h"

#include "engine/core/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFormat.h"
#include "meta/widgets/RegisterMetaWidgets.h"
#include "ui/UIFramework.h"

namespace {

using json = nlohmann::json;

// The component a template puts on a node's object for a kind; "" for the object itself.
std::string ComponentOf(const std::string& kind) {
    // These kinds may contain spaces, as in "raw image", because the lists here are vectors of
    // whole names and are not split from a text.
    static const std::map<std::string, std::string> types = {
        {"rect", "RectTransform"},
        {"text", "Text"},
        {"button", "Button"},
        {"ButtonScale", "ButtonScale"},
        {"group", "CanvasGroup"},
        {"object", ""},
        {"image", "Image"},
        {"raw image", "RawImage"},
        {"slider", "Slider"},
        {"size fitter", "ContentSizeFitter"},
        {"grid layout", "GridLayoutGroup"},
        {"horizontal layout", "HorizontalLayoutGroup"},
        {"vertical layout", "VerticalLayoutGroup"},
        {"scroll rect", "ScrollRect"},
        {"animation", "Animation"},
        {"UIObject", "UIObject"},
        {"RotaLocalZ", "RotaLocalZ"},
    };
    // A kind missing from the map throws here, so a view table that uses a new kind stops its test
    // instead of getting a node without the right component.
    return types.at(kind);
}

// A root with one child per node, each carrying its kind; the node list names them in order.
json TemplateOf(const std::vector<std::string>& kinds) {
    // For the kinds text, rect, object: N0 carries a RectTransform and a Text and is listed by
    // path and component Text; N1 carries only the RectTransform and is listed with that
    // component; N2 carries the same but is listed as the bare name "N2", which stands for the
    // object itself.
    json children = json::array();
    json nodes = json::array();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string name = "N" + std::to_string(i);
        const std::string type = ComponentOf(kinds[i]);
        json components = json::array({{{"type", "RectTransform"}}});
        // Every child already has its RectTransform, so a rect node must not get a second one.
        if (!type.empty() && type != "RectTransform") components.push_back({{"type", type}});
        children.push_back({{"name", name}, {"components", components}});
        nodes.push_back(type.empty() ? json(name) : json({{"path", name}, {"component", type}}));
    }
    // The name "Root" comes back in the error message that the short-list test compares.
    return {{"name", "Root"},
            {"components", json::array({{{"type", "RectTransform"}}, {{"type", "UIObject"}, {"fields", {{"Nodes", nodes}}}}})},
            {"children", children}};
}

// One instance of this fixture exists per view type V. Table supplies the kinds to build a
// template from and the list of the view's fields, in node order, to compare with it.
template <class V>
class GeneratedViewTest : public ::testing::Test {
protected:
    using Table = viewtable::Table<V>;

    // Templates name their components by type, so the registrations have to run before the first
    // Build.
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::SceneManager::ResetAll();
        MorvaneUI::RegisterUIFramework();
        Brivo::RegisterMetaWidgets();
    }
    // The flush follows the reset so that it also covers objects the reset leaves waiting for
    // destruction.
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    // Gives null when the template cannot be instantiated or its root has no UIObject, so each
    // test asserts on the result. The pointer is not owned by the caller and must not be used
    // after SceneManager::ResetAll.
    static MorvaneUI::UIObject* Build(const std::vector<std::string>& kinds) {
        engine::SceneObject* root = engine::TemplateFormat::Instantiate(TemplateOf(kinds), "test", nullptr, false);
        return root ? root->GetComponent<MorvaneUI::UIObject>() : nullptr;
    }
};

using AllViews = ::testing::Types<
    MorvaneUIExport::CoinExchangePanel, MorvaneUIExport::GameOpenExplainPanel, MorvaneUIExport::GamePanel,
    MorvaneUIExport::GemBundle, MorvaneUIExport::GemCard, MorvaneUIExport::LevelingPanel,
    MorvaneUIExport::LevelLoadingPanel, MorvaneUIExport::LevelProgressItem, MorvaneUIExport::MainPanel,
    MorvaneUIExport::MapItem, MorvaneUIExport::MapPanel, MorvaneUIExport::NetworkErrorPanel,
    MorvaneUIExport::OnlineRewardItem, MorvaneUIExport::OnlineRewardPanel, MorvaneUIExport::PausePanel,
    MorvaneUIExport::RevivePanel, MorvaneUIExport::SettingPanel, MorvaneUIExport::SettlementPanel,
    MorvaneUIExport::ShopPanel, MorvaneUIExport::SignInBigItem, MorvaneUIExport::SignInItem,
    MorvaneUIExport::SignInPanel, MorvaneUIExport::SplashPanel, MorvaneUIExport::ToastPanel>;

class ViewNames {
public:
    // Called by GoogleTest to name each typed suite; the index is ignored because the table's own
    // name tells the views apart.
    template <class V>
    static std::string GetName(int) {
        return viewtable::Table<V>::kName;
    }
};
TYPED_TEST_SUITE(GeneratedViewTest, AllViews, ViewNames);

TYPED_TEST(GeneratedViewTest, EveryFieldIsItsNodeAsItsKind) {
    using ViewTable = typename TestFixture::Table;
    const std::vector<std::string> kinds = ViewTable::Kinds();
    // Checks the table against the view's own node count first, so a table that has fallen behind
    // its view is reported as such.
    ASSERT_EQ(kinds.size(), TypeParam::kNodeCount);
    MorvaneUI::UIObject* ui = this->Build(kinds);
    ASSERT_NE(ui, nullptr);
    std::unique_ptr<TypeParam> cache;
    TypeParam* view = ui->CreateView(cache);
    const std::vector<viewtable::Field> fields = ViewTable::Fields(*view);
    ASSERT_EQ(fields.size(), kinds.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(std::string(fields[i].first) + " (node " + std::to_string(i) + ")");
        EXPECT_EQ(fields[i].second, ui->NodeObject(i));
        // Needed beside the equality above, which would also hold if the field and the node were
        // both null.
        EXPECT_NE(fields[i].second, nullptr);
    }
}

// Unlike a missing index, a node of the wrong kind does not throw: its field stays null and the
// others are still filled. A view of n nodes is built n times, with a different node altered each
// time.
TYPED_TEST(GeneratedViewTest, ANodeOfAnotherKindLeavesOnlyItsFieldEmpty) {
    using ViewTable = typename TestFixture::Table;
    const std::vector<std::string> kinds = ViewTable::Kinds();
    for (std::size_t wrong = 0; wrong < kinds.size(); ++wrong) {
        std::vector<std::string> altered = kinds;
        // A label is of no other field's kind; a label's field gets a picture.
        altered[wrong] = kinds[wrong] == "text" ? "image" : "text";
        MorvaneUI::UIObject* ui = this->Build(altered);
        ASSERT_NE(ui, nullptr);
        std::unique_ptr<TypeParam> cache;
        // The cache owns the view, so it is declared outside this expression and outlives the
        // reading of the fields.
        const std::vector<viewtable::Field> fields = ViewTable::Fields(*ui->CreateView(cache));
        SCOPED_TRACE(std::string("node ") + std::to_string(wrong) + " " + fields[wrong].first + " not a " + kinds[wrong]);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i == wrong)
                EXPECT_EQ(fields[i].second, nullptr);
            else
                EXPECT_NE(fields[i].second, nullptr) << fields[i].first;
        }
        // Drops this round's objects before the next template is built; ui is not to be used past
        // this point.
        engine::SceneManager::ResetAll();
    }
}

TYPED_TEST(GeneratedViewTest, ANodeListOneShortFailsAtTheMissingIndex) {
    std::vector<std::string> kinds = TestFixture::Table::Kinds();
    // The table must hold at least one kind. After this, kinds.size() is both the remaining count
    // and the index of the missing node: three kinds become two, and the view fails at node 2.
    kinds.pop_back();
    MorvaneUI::UIObject* ui = this->Build(kinds);
    ASSERT_NE(ui, nullptr);
    std::unique_ptr<TypeParam> cache;
    const std::string expected = "UIObject of \"Root\" has " + std::to_string(kinds.size()) + " nodes; the view reads node " +
                                 std::to_string(kinds.size());
    try {
        ui->CreateView(cache);
        ADD_FAILURE() << "a short node list must fail";
    } catch (const std::out_of_range& e) {
        // One side is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(e.what(), expected);
    }
}

}  // namespace

// Fixes the view type, so that plain TEST_F tests can use Build and Table for the main panel
// alone.
class MainPanelViewTest : public GeneratedViewTest<MorvaneUIExport::MainPanel> {};

TEST_F(MainPanelViewTest, EachProgressItemViewIsBuiltOnFirstReadOnItsOwnNestedList) {
    MorvaneUI::UIObject* ui = Build(Table::Kinds());
    ASSERT_NE(ui, nullptr);
    // Each nested item gets node lists of its own, taken from a separately built item.
    std::vector<MorvaneUI::UIObject*> items;
    // Build writes a node list only on the root, so the nested UIObjects at these five indexes
    // start without one and are filled here.
    for (std::size_t at : {14u, 19u, 24u, 29u, 34u}) {
        MorvaneUI::UIObject* item = Build(viewtable::Table<MorvaneUIExport::LevelProgressItem>::Kinds());
        ASSERT_NE(item, nullptr);
        ui->Node<MorvaneUI::UIObject>(at)->Nodes = item->Nodes;
        items.push_back(ui->Node<MorvaneUI::UIObject>(at));
    }
    std::unique_ptr<MorvaneUIExport::MainPanel> cache;
    MorvaneUIExport::MainPanel* view = ui->CreateView(cache);
    // Reads the cache member directly, since calling LevelProgressItem3() would itself build the
    // sub-view.
    EXPECT_EQ(view->__view__LevelProgressItem3, nullptr) << "no sub-view before it is read";

    // A switch, not a table of member pointers: the sanitizer build misreads indexes into those.
    const auto read = [view](std::size_t n) -> MorvaneUIExport::LevelProgressItem* {
        switch (n) {
            case 0: return view->LevelProgressItem1();
            case 1: return view->LevelProgressItem2();
            case 2: return view->LevelProgressItem3();
            case 3: return view->LevelProgressItem4();
            default: return view->LevelProgressItem5();
        }
    };
    std::vector<MorvaneUIExport::LevelProgressItem*> seen;
    for (std::size_t n = 0; n < 5; ++n) {
        SCOPED_TRACE("item " + std::to_string(n + 1));
        MorvaneUIExport::LevelProgressItem* first = read(n);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(read(n), first) << "a second read builds nothing new";
        // Each item was given nodes of its own, so a match proves that accessor n reads the list
        // at node 14 + 5 * n and not a neighbour's.
        EXPECT_EQ(first->TxtLvRichText.Get(), items[n]->NodeObject(4));
        for (MorvaneUIExport::LevelProgressItem* other : seen) EXPECT_NE(other, first);
        seen.push_back(first);

        // An item's own mediator builds its view with its own cache: another view on the same nodes.
        std::unique_ptr<MorvaneUIExport::LevelProgressItem> mediatorCache;
        // The cache passed in decides whether a view is reused: an empty one gets a new view,
        // while the sub-view kept by the main panel's view stays as it is.
        MorvaneUIExport::LevelProgressItem* mediatorView = items[n]->CreateView(mediatorCache);
        EXPECT_NE(mediatorView, first);
        EXPECT_EQ(mediatorView->ImgCompleteCanvasGroup.Get(), first->ImgCompleteCanvasGroup.Get());
    }
}

TEST_F(MainPanelViewTest, AProgressItemNodeThatIsNoNodeListGivesNoSubView) {
    std::vector<std::string> kinds = Table::Kinds();
    // Node 24 is the third item, 14 + 5 * 2. As a rect it has no UIObject, so the accessor has no
    // list to build from.
    kinds[24] = "rect";
    MorvaneUI::UIObject* ui = Build(kinds);
    ASSERT_NE(ui, nullptr);
    std::unique_ptr<MorvaneUIExport::MainPanel> cache;
    MorvaneUIExport::MainPanel* view = ui->CreateView(cache);
    // The accessor reports this with null instead of throwing, so a caller has to check its
    // result; the cache member stays empty as well.
    EXPECT_EQ(view->LevelProgressItem3(), nullptr);
    EXPECT_EQ(view->__view__LevelProgressItem3, nullptr);
}
