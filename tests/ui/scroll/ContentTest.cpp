// A list authored in content: the scroller's and the view's fields are read from the template and
// drive the list; a malformed field fails the template, naming the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateAsset.h"
#include "tests/ui/scroll/ScrollTestKit.h"
#include "ui/UIFramework.h"
#include "ui/scroll/UIScrollRect.h"

namespace scrolltest {
namespace {

// The snap value is patched into entry 2 of the components array, which must therefore stay the
// Scroller. It may be any JSON, so a test can pass a good record or a malformed one.
nlohmann::json ListTemplate(const nlohmann::json& snap) {
    return nlohmann::json::parse(R"({"name": "RoleList",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [400, 300],
                                             "sizeDelta": [300, 200]}},
        {"type": "Image"},
        {"type": "Scroller", "fields": {"viewport": "", "movementType": 2, "elasticity": 0.2, "decelerationRate": 0.5,
                                        "draggable": false}},
        {"type": "UIScrollRect", "fields": {"_cellContainer": "Content", "_scroller": "", "SnapAlignment": 0,
                                            "SnapAnchor": 0, "CellSize": [300, 100], "Padding": [10, 0, 10, 0],
                                            "Spacing": 5}}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1],
                    "anchorMax": [0, 1], "sizeDelta": [0, 0]}}]}]})")
        .patch(nlohmann::json::array({{{"op", "add"}, {"path", "/components/2/fields/snap"}, {"value", snap}}}));
}

class Content : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        // Registered before a template is instantiated, since the templates name UIScrollRect as a
        // component type.
        MorvaneUI::RegisterUIFramework();
        canvas = MakeCanvas("Canvas");
    }
};

TEST_F(Content, AnAuthoredListReadsItsScrollerAndGeometry) {
    // The snap record leaves out the velocity threshold, so that one field shows what an absent
    // key does.
    const engine::TemplateAsset asset(ListTemplate({{"Enable", true}, {"Duration", 0.5}}));
    engine::SceneObject* root = asset.Instantiate(canvas->transform());
    ASSERT_NE(root, nullptr);
    auto* list = root->GetComponent<MorvaneUI::UIScrollRect>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->ScrollerIsExists());
    Scroller& authored = list->Scroller();
    EXPECT_EQ(authored.MovementType(), MovementType::Clamped);
    EXPECT_FLOAT_EQ(authored.Elasticity(), 0.2f);
    EXPECT_FALSE(authored.Draggable());
    EXPECT_TRUE(authored.SnapEnabled());
    EXPECT_FLOAT_EQ(authored.SnapSettings().Duration, 0.5f);
    EXPECT_FLOAT_EQ(authored.SnapSettings().VelocityThreshold, 10.0f) << "an absent key keeps its default";
    // Both anchors coincide, so sizeDelta is the rect's size, and a vertical list takes the
    // height, 200, as its viewport length.
    EXPECT_FLOAT_EQ(authored.ViewportSize(), 200.0f);

    list->Initialize(CellFactory(), "Cell", 0);
    list->UpdateData(Numbers(5));
    // Padding is read as left, right, top, bottom. Cell 1 starts after the top padding, one cell
    // and one gap: 10 + 100 + 5 = 115.
    uitest::ExpectNear(list->PositionInfos()[1].ContentPositionRange, {115.0f, 215.0f});
    // The content is 10 + 500 + 20 = 530 long, and the 200 in view leave 330 to scroll.
    uitest::ExpectNear(list->ScrollRange(), {0.0f, 10.0f + 5 * 100.0f + 4 * 5.0f - 200.0f});
    // The container sits on the viewport's top-left corner: cells go where the content puts them.
    uitest::ExpectNear(Busy(*list).at(0)->transform()->localPosition(), {10.0f, -10.0f, 0.0f});
    // Item 2 starts at 10 + 2 * 105 = 220, which lies within the range of 0 to 330, so the jump is
    // not clamped.
    list->JumpTo(2, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(authored.Position(), 220.0f);
}

TEST_F(Content, AMalformedSnapRecordFailsTheTemplateNamingTheField) {
    // Set up before the instantiation so that it catches the error logged there.
    LogRecorder log;
    // The number 3 stands where a record is expected. The asset itself can still be constructed;
    // the failure comes from Instantiate, as a null result and a logged error.
    const engine::TemplateAsset asset(ListTemplate(3));
    EXPECT_EQ(asset.Instantiate(canvas->transform()), nullptr);
    // Stops the test on an empty log, since back() on an empty vector is undefined.
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("snap"), std::string::npos) << log.errors.back();
}

}  // namespace
}  // namespace scrolltest
