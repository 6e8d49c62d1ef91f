// A list whose cells are bound UI components: the UI manager makes each cell from its template
// under the list's cell container, and the list shows, fills and places them like any cell.
#include <gtest/gtest.h>

#include <any>
#include <set>

#include "ui/UIPackage.h"
#include "tests/ui/manager/ManagerTestKit.h"
#include "engine/ui/Image.h"
#include "ui/scroll/Scroller.h"
#include "ui/scroll/UIScrollRect.h"

namespace uimanagertest {
namespace {

class FilledItem : public ItemComponent {
public:
    // Stays -1 until the list fills the cell, so an unfilled cell cannot pass for index 0.
    int shown = -1;
    void UpdateContent(int index, const std::any&) override { shown = index; }
};

class CellBinding : public TestBinding {
public:
    void Binding() override {
        // The base table is kept, and FilledItem is added on the same "Item" template that
        // ItemComponent uses; one template can serve several classes.
        TestBinding::Binding();
        Bind<FilledItem>("Test_UIPackage", "Item");
    }
};

class ScrollCells : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // The base SetUp has already put TestBinding under this name. It is swapped before
        // LoadTestPackage, the fixture's first call on the manager, so the manager works from the
        // larger table.
        engine::TypeRegistry::Unregister(MorvaneUI::UIManagerImpl::kBindingClass);
        engine::RegisterType<CellBinding>(MorvaneUI::UIManagerImpl::kBindingClass);
        LoadTestPackage();
    }
};

TEST_F(ScrollCells, TheManagerMakesTheCellsOfAListUnderItsContainer) {
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* list = engine::SceneObject::Create("List");
    list->transform()->SetParent(canvas->transform(), false);
    // A view 250 high has room for both cells of 100, 200 in all, so both are expected to be shown
    // at once.
    engine::RectTransform::Of(list)->setSizeDelta({300.0f, 250.0f});
    auto* scroller = list->AddComponent<MorvaneUI::Scroller>();
    scroller->SetViewPort(engine::RectTransform::Of(list));
    engine::SceneObject* content = engine::SceneObject::Create("Content");
    content->transform()->SetParent(list->transform(), false);
    auto* view = list->AddComponent<MorvaneUI::UIScrollRect>();
    view->SetScroller(scroller);
    view->SetCellContainer(engine::RectTransform::Of(content));
    view->Initialize<FilledItem>();
    // The default cell name is the class name without its namespace, and it is also the key of the
    // pool read below.
    EXPECT_EQ(view->DefaultCellName(), "FilledItem");

    // The two entries are empty values; their number alone matters, since FilledItem ignores the
    // data and keeps the index.
    view->UpdateData(std::vector<std::any>(2));
    // A set makes the pool's order irrelevant, yet two cells filled with the same index would
    // collapse to one entry and fail the comparison.
    std::set<int> shown;
    for (const auto& o : view->PoolGroup()->GetPool("FilledItem").PoolObjects()) {
        auto* cell = dynamic_cast<FilledItem*>(o->Cell());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->transform()->parent(), content->transform());
        EXPECT_EQ(cell->initialized, 1) << "attached to its template's view once";
        EXPECT_TRUE(cell->IsVisible());
        shown.insert(cell->shown);
    }
    EXPECT_EQ(shown, (std::set<int>{0, 1}));
    // The default cell is 100 high: the second one sits 100 below the first.
    const auto& objects = view->PoolGroup()->GetPool("FilledItem").PoolObjects();
    // Local y grows upwards, so the lower, second cell has the smaller value and the difference is
    // +100.
    const float first = dynamic_cast<FilledItem*>(objects[0]->Cell())->transform()->localPosition().y;
    const float second = dynamic_cast<FilledItem*>(objects[1]->Cell())->transform()->localPosition().y;
    EXPECT_FLOAT_EQ(first - second, 100.0f);
}

}  // namespace
}  // namespace uimanagertest
