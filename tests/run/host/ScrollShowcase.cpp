// Linked only into brivo_test_host: with BRIVO_TEST_SCROLL_SHOWCASE=1, once start-up has reached the
// menu, a list and a grid are laid over it, each already scrolled part of the way, so a window
// screenshot shows what the virtualised views draw. The shipping binary has no such switch.
//
// On a 540 x 960 window (pixels, origin bottom-left): both viewports are 240 x 560 with their top at
// y 760, the list at x 20 and the grid at x 280, over a dark screen-wide backdrop.
// The list: cells 224 x 90, 8 apart and from the edges, scrolled to put the middle of item 3 at
// the viewport's top. The grid: cells 66 x 66, 10 apart and from the edges, three a row, scrolled
// 115 down (row 1 cut by 29 at the top).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/loading/LoadingBase.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/scroll/ScrollCell.h"
#include "ui/scroll/Scroller.h"
#include "ui/scroll/UIGridView.h"
#include "ui/scroll/UIScrollRect.h"

namespace {

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

const glm::vec4 kListColours[] = {Rgb(231, 111, 81), Rgb(42, 157, 143), Rgb(233, 196, 106), Rgb(94, 129, 244)};
const glm::vec4 kGridColours[] = {Rgb(240, 80, 160), Rgb(120, 200, 80), Rgb(250, 150, 40), Rgb(80, 200, 230), Rgb(170, 110, 230)};

engine::SceneObject* Box(engine::SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    engine::RectTransform* rt = engine::RectTransform::Of(o);
    rt->setAnchorMin({0.0f, 0.0f});
    rt->setAnchorMax({0.0f, 0.0f});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(centre);
    return o;
}

engine::Text* Label(engine::SceneObject* parent, const std::string& text, glm::vec2 centre, glm::vec2 size, int fontSize) {
    engine::Text* label = Box(parent, "Label", centre, size)->AddComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setColor(glm::vec4(1.0f));
    return label;
}

// A coloured tile with its number, the colour picked by the number.
class ShowcaseCell : public MorvaneUI::ScrollCell {
public:
    const glm::vec4* palette = kListColours;
    int colours = 4;
    std::string prefix;
    void UpdateContent(int index, const std::any&) override {
        GetComponent<engine::Image>()->setColor(palette[index % colours]);
        gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->setText(prefix + std::to_string(index));
    }
};

std::function<MorvaneUI::IScrollCell*()> CellFactory(glm::vec2 size, const glm::vec4* palette, int colours, std::string prefix, int fontSize) {
    return [=]() -> MorvaneUI::IScrollCell* {
        engine::SceneObject* o = engine::SceneObject::Create("Cell");
        engine::RectTransform* rt = engine::RectTransform::Of(o);
        rt->setPivot({0.0f, 1.0f});
        rt->setSizeDelta(size);
        o->AddComponent<engine::Image>();
        Label(o, "", size * 0.5f, size, fontSize);
        ShowcaseCell* cell = o->AddComponent<ShowcaseCell>();
        cell->palette = palette;
        cell->colours = colours;
        cell->prefix = prefix;
        return cell;
    };
}

template <class View>
View* MakeView(engine::SceneObject* canvas, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject* list = Box(canvas, name, centre, size);
    list->AddComponent<engine::Image>()->setColor(Rgb(45, 50, 70));
    list->AddComponent<engine::RectMask2D>();
    auto* scroller = list->AddComponent<MorvaneUI::Scroller>();
    scroller->SetViewPort(engine::RectTransform::Of(list));
    engine::SceneObject* content = Box(list, "Content", size * 0.5f, {0.0f, 0.0f});
    View* view = list->AddComponent<View>();
    view->SetScroller(scroller);
    view->SetCellContainer(engine::RectTransform::Of(content));
    return view;
}

void Build() {
    const glm::vec2 screen = engine::Canvas::screenSize();
    const float s = screen.x / 540.0f;
    engine::SceneObject* root = engine::SceneObject::Create("ScrollShowcase");
    engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
    canvas->setSortingOrder(30000);
    Box(root, "Backdrop", screen * 0.5f, screen)->AddComponent<engine::Image>()->setColor(Rgb(20, 24, 38));
    Label(root, "List", {140 * s, 800 * s}, {240 * s, 60 * s}, int(36 * s));
    Label(root, "Grid", {400 * s, 800 * s}, {240 * s, 60 * s}, int(36 * s));

    auto* list = MakeView<MorvaneUI::UIScrollRect>(root, "List", {140 * s, 480 * s}, {240 * s, 560 * s});
    list->Padding = {int(8 * s), int(8 * s), int(8 * s), int(8 * s)};
    list->Spacing = 8 * s;
    list->CellSize = {224 * s, 90 * s};
    list->Initialize(CellFactory(list->CellSize, kListColours, 4, "Item ", int(30 * s)), "Cell", 0);
    std::vector<std::any> items(30);
    list->UpdateData(items);
    list->JumpTo(3, 0.0f, 0.5f);

    auto* grid = MakeView<MorvaneUI::UIGridView>(root, "Grid", {400 * s, 480 * s}, {240 * s, 560 * s});
    grid->Padding = {int(10 * s), int(10 * s), int(10 * s), int(10 * s)};
    grid->Spacing = {10 * s, 10 * s};
    grid->CellSize = {66 * s, 66 * s};
    grid->Initialize(CellFactory(grid->CellSize, kGridColours, 5, "", int(28 * s)), "Cell", 0);
    grid->UpdateData(std::vector<std::any>(60));
    grid->Scroller().JumpToScrollPosition(115 * s);
    std::printf("test host: scroll showcase: list at %.0f showing items %d..%d, grid at %.0f showing items %d..%d\n",
                list->ScrollPosition(), *list->RenderedIndexes().begin(), *list->RenderedIndexes().rbegin(),
                grid->ScrollPosition(), *grid->RenderedIndexes().begin(), *grid->RenderedIndexes().rbegin());
}

const bool kInstalled = [] {
    const char* on = std::getenv("BRIVO_TEST_SCROLL_SHOWCASE");
    if (!on || std::string_view(on) != "1") return false;
    static bool built = false;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] {
        if (built || Varnel::LoadingBase::DoneFrame() == 0) return;
        built = true;
        Build();
    });
    return true;
}();

}  // namespace
