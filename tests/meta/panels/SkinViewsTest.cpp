// The skin panel's generated view on a node list that breaks the contract at the list's node: the
// view leaves the list empty and still fills every other field.
#include "../ui/RealUiKit.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/ui/RectTransform.h"
#include "meta/views/SkinPanel.h"
#include "tests/meta/views/ViewTable.h"
#include "ui/UIObject.h"
#include "ui/UIPackage.h"

namespace {

class SkinViews : public realui::RealUiTest {};

TEST_F(SkinViews, ANodeThatIsNoListLeavesTheListEmptyAndFillsTheRest) {
    std::string error;
    auto package = engine::AssetStore::LoadBuiltin<MorvaneUI::UIPackage>("SkinPanel_UIPackage", &error);
    ASSERT_TRUE(package) << error;
    engine::SceneObject* made = package->Get("SkinPanel")->Instantiate();
    ASSERT_NE(made, nullptr);
    auto* nodes = made->GetComponent<MorvaneUI::UIObject>();
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(nodes->Nodes.size(), MorvaneUIExport::SkinPanel::kNodeCount);
    // Node 29 names the list's rect instead of its list view.
    nodes->Nodes[29] = engine::Ref<engine::Object>(made->transform()->Find("SkinList")->gameObject()->GetComponent<engine::RectTransform>());

    std::unique_ptr<MorvaneUIExport::SkinPanel> cache;
    const MorvaneUIExport::SkinPanel* view = nodes->CreateView(cache);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SkinUIScrollRec.Get(), nullptr);
    for (const viewtable::Field& f : viewtable::Table<MorvaneUIExport::SkinPanel>::Fields(*view)) {
        if (std::string(f.first) != "SkinUIScrollRec") {
            EXPECT_NE(f.second, nullptr) << f.first;
        }
    }
}

}  // namespace
