// The node lists of the game's UI templates: the count and kind of every node, as the generated
// views read them, and every UI content file loads.
#include <sstream>

#include "RealUiKit.h"

#include "engine/animation/Animation.h"
#include "engine/assets/ContentCheck.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/UIObject.h"
#include "ui/UIPackage.h"
#include "ui/widgets/ButtonScale.h"
#include "meta/widgets/RotaLocalZ.h"

namespace realui {
namespace {

using Kinds = std::vector<std::string>;

// Any run of whitespace separates two kinds, so a kind must be a single word here; an empty text
// gives an empty list.
Kinds Split(const std::string& text) {
    Kinds out;
    std::istringstream in(text);
    for (std::string k; in >> k;) out.push_back(k);
    return out;
}

// Tries one type after another, and the first cast that succeeds names the kind. A type deriving
// from another one in the chain therefore has to be asked before its base.
std::string KindOf(engine::Object* node) {
    // Every cast of a null pointer fails, so without this test an empty node would come out as
    // "other".
    if (!node) return "none";
    if (dynamic_cast<engine::SceneObject*>(node)) return "object";
    if (dynamic_cast<engine::RectTransform*>(node)) return "rect";
    if (dynamic_cast<engine::Text*>(node)) return "text";
    // A scaling button is a button too: asked first.
    if (dynamic_cast<MorvaneUI::ButtonScale*>(node)) return "ButtonScale";
    if (dynamic_cast<engine::Button*>(node)) return "button";
    if (dynamic_cast<Brivo::RotaLocalZ*>(node)) return "RotaLocalZ";
    if (dynamic_cast<engine::Animation*>(node)) return "animation";
    if (dynamic_cast<engine::CanvasGroup*>(node)) return "group";
    if (dynamic_cast<engine::Image*>(node)) return "image";
    if (dynamic_cast<engine::ContentSizeFitter*>(node)) return "fitter";
    if (dynamic_cast<engine::HorizontalLayoutGroup*>(node)) return "hlayout";
    if (dynamic_cast<engine::VerticalLayoutGroup*>(node)) return "vlayout";
    if (dynamic_cast<MorvaneUI::UIObject*>(node)) return "UIObject";
    // No expected list holds this word, so a node of an unlisted type fails its comparison. A new
    // kind needs its own cast above before a list can name it.
    return "other";
}

// Eight nodes; the main panel's list repeats nodes 0, 2, 4 and 6 of each dot.
const std::string kProgressItem = "group rect group rect text group group rect";

// 14 nodes, then five for each of five dots, then 12: 51 in all. The dots cover nodes 14 to 38, so
// a node added before them also moves the start index used in the test of the dots.
std::string MainPanelKinds() {
    std::string k = "rect text ButtonScale rect text ButtonScale rect ButtonScale rect text rect object rect rect";
    for (int i = 0; i < 5; ++i) k += " UIObject group group text group";
    return k + " ButtonScale ButtonScale ButtonScale RotaLocalZ rect image RotaLocalZ rect image ButtonScale rect text";
}

// Adjacent literals join with nothing between them, so each piece but the last ends in a space;
// otherwise "rect" and "fitter" would become one word. Node 2, a rect, is the star row.
const std::string kGamePanel =
    "rect ButtonScale rect text group rect text group rect rect rect fitter group group rect group rect rect rect "
    "fitter group group rect rect rect fitter hlayout group rect image rect image rect image text rect text rect text "
    "rect text rect rect text rect group rect rect image rect image rect image rect vlayout rect vlayout rect text "
    "ButtonScale rect rect image group rect image group rect image";

class TemplateNodesTest : public RealUiTest {
protected:
    // Returns the UIObject on the root of the named template itself; no instance is made. It can
    // return null, which callers must assert on: ASSERT cannot be used in a function that returns
    // a value, so a failed load is recorded with EXPECT first.
    MorvaneUI::UIObject* Template(const std::string& package, const std::string& source) {
        std::string error;
        auto p = engine::AssetStore::LoadBuiltin<MorvaneUI::UIPackage>(package, &error);
        EXPECT_TRUE(p) << error;
        if (!p) return nullptr;
        packages_.push_back(p);
        engine::Transform* root = p->Get(source)->root();
        return root ? root->gameObject()->GetComponent<MorvaneUI::UIObject>() : nullptr;
    }
    // Keeps each package referenced while a test uses the raw pointers that Template hands out.
    std::vector<std::shared_ptr<MorvaneUI::UIPackage>> packages_;
};

TEST_F(TemplateNodesTest, EveryTemplateDeliversItsViewsNodesInOrderAndKind) {
    struct Case {
        const char* package;
        const char* source;
        std::string kinds;
    };
    const Case cases[] = {
        {"MainPanel_UIPackage", "MainPanel", MainPanelKinds()},
        {"MainPanel_UIPackage", "LevelProgressItem", kProgressItem},
        {"MainPanel_UIPackage", "ToastPanel", "animation text"},
        {"LevelLoadingPanel_UIPackage", "LevelLoadingPanel", "image text image"},
        {"GamePanel_UIPackage", "GamePanel", kGamePanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        MorvaneUI::UIObject* ui = Template(c.package, c.source);
        ASSERT_NE(ui, nullptr);
        const Kinds expected = Split(c.kinds);
        // Both lists are indexed together below, so their lengths must agree first. A mismatch
        // ends the whole test, and later cases are not compared.
        ASSERT_EQ(ui->Nodes.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(KindOf(ui->NodeObject(i)), expected[i]) << "node " << i;
    }
}

TEST_F(TemplateNodesTest, TheMainPanelsProgressDotsAreNodeListsOfTheirOwn) {
    MorvaneUI::UIObject* main = Template("MainPanel_UIPackage", "MainPanel");
    ASSERT_NE(main, nullptr);
    for (int dot = 0; dot < 5; ++dot) {
        SCOPED_TRACE(dot + 1);
        // A dot takes five entries, its UIObject and four more: dot 0 starts at node 14, dot 2 at
        // 24, dot 4 at 34.
        const std::size_t at = 14 + 5 * dot;
        auto* item = main->Node<MorvaneUI::UIObject>(at);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gameObject()->name(), "LevelProgressItem" + std::to_string(dot + 1));
        const Kinds kinds = Split(kProgressItem);
        ASSERT_EQ(item->Nodes.size(), kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(KindOf(item->NodeObject(i)), kinds[i]);
        // The main view's own four nodes of the dot are the dot's groups and label.
        EXPECT_EQ(main->NodeObject(at + 1), item->NodeObject(0));
        // The objects themselves are compared, not their kinds: three of the four entries are
        // groups, so a swap among them would pass a check by kind.
        EXPECT_EQ(main->NodeObject(at + 2), item->NodeObject(2));
        EXPECT_EQ(main->NodeObject(at + 3), item->NodeObject(4));
        EXPECT_EQ(main->NodeObject(at + 4), item->NodeObject(6));
    }
}

TEST_F(TemplateNodesTest, TheHudsStarRowHasALitMarkFirstInEveryStar) {
    MorvaneUI::UIObject* hud = Template("GamePanel_UIPackage", "GamePanel");
    ASSERT_NE(hud, nullptr);
    auto* star = hud->Node<engine::RectTransform>(2);
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->transform()->childCount(), 3u);
    // A star lights by switching its mark on: the mark draws by itself, with no group fading it out.
    for (engine::Transform* s : star->transform()->children()) {
        // GetChild(0) below needs a child to return.
        ASSERT_GE(s->childCount(), 1u);
        engine::SceneObject* mark = s->GetChild(0)->gameObject();
        EXPECT_NE(mark->GetComponent<engine::Image>(), nullptr);
        EXPECT_EQ(mark->GetComponent<engine::CanvasGroup>(), nullptr);
        EXPECT_FALSE(mark->activeSelf()) << "no star before the run grades one";
    }
}

// A view needing more nodes than the template has fails at the first missing one.
struct MainPanelSizedView : MorvaneUI::IInitializeView {
    std::vector<engine::Object*> fields;
    void InitializeView(MorvaneUI::UIObject* ui) override {
        // 51 is the length of the main panel's list. On a list of two, i = 0 and i = 1 succeed and
        // i = 2 throws, which ends the loop.
        for (std::size_t i = 0; i < 51; ++i) fields.push_back(ui->NodeObject(i));
    }
};

TEST_F(TemplateNodesTest, ATemplateShorterThanItsViewFailsAtTheFirstMissingNode) {
    MorvaneUI::UIObject* toast = Template("MainPanel_UIPackage", "ToastPanel");
    ASSERT_NE(toast, nullptr);
    std::unique_ptr<MainPanelSizedView> view;
    try {
        toast->CreateView(view);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::out_of_range& e) {
        // Indexes start at 0, so the node count is also the first missing index.
        EXPECT_STREQ(e.what(), "UIObject of \"ToastPanel\" has 2 nodes; the view reads node 2");
    }
}

TEST_F(TemplateNodesTest, EveryUiContentFileLoads) {
    const auto keys = engine::AssetStore::ListKeys("UI");
    // With an empty or short key list the loop below would pass while checking little or nothing.
    EXPECT_GE(keys.size(), 16u);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(engine::ContentCheck::CheckFile(key), "");
    }
}

}  // namespace
}  // namespace realui
