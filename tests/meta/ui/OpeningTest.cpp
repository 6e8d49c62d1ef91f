// Opening the game's first panels by panel type from the real content: the package loads once,
// asynchronously, then the panel opens; the layer canvases of the core source; a pointer script
// that clicks a real panel's button through the event system and the layers' canvas groups.
#include "RealUiKit.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICanvas.h"
#include "ui/UIPackage.h"

namespace realui {
namespace {

using Brivo::UIManagerExtensions;
using Brivo::UIPanelType;
using MorvaneUI::CanvasLayer;
using MorvaneUI::UIManger;

TEST_F(RealUiTest, TheFirstOpenLoadsThePackageOnceThenOpensLaterOpensAreImmediate) {
    UIManagerExtensions::OpenPanel<MainPanelStandIn>(UIPanelType::MainPanel);
    EXPECT_FALSE(UIManger::HasPanel<MainPanelStandIn>()) << "the package loads asynchronously";
    EXPECT_FALSE(UIManger::UIPackages().count("MainPanel_UIPackage"));
    RunFrames(1);
    EXPECT_FALSE(UIManger::HasPanel<MainPanelStandIn>());
    RunFrames(2);
    ASSERT_TRUE(UIManger::HasPanel<MainPanelStandIn>());
    MainPanelStandIn* main = UIManger::GetPanel<MainPanelStandIn>();
    EXPECT_TRUE(main->IsVisible);
    EXPECT_EQ(main->gameObject()->name(), "MainPanel");
    const auto package = UIManger::GetPackage("MainPanel_UIPackage");

    // The toast's template lives in the main panel's package: it opens at once, on its own layer.
    UIManagerExtensions::OpenPanel<ToastPanelStandIn>(UIPanelType::MainPanel, std::string("hello"));
    ToastPanelStandIn* toast = UIManger::GetPanel<ToastPanelStandIn>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->gameObject()->name(), "ToastPanel");
    EXPECT_EQ(std::any_cast<std::string>(toast->DataOpen), "hello");
    EXPECT_EQ(toast->transform()->parent()->gameObject()->name(), "Canvas_Notice");
    EXPECT_TRUE(main->IsVisible) << "another layer: the main panel stays";

    UIManger::ClosePanel<MainPanelStandIn>();
    UIManagerExtensions::OpenPanel<MainPanelStandIn>(UIPanelType::MainPanel);
    EXPECT_TRUE(main->IsVisible) << "the second open is synchronous";
    EXPECT_EQ(main->initialized, 1);
    RunFrames(4);
    EXPECT_EQ(UIManger::GetPackage("MainPanel_UIPackage"), package) << "no second load replaced the package";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RealUiTest, TheHudOnTheSingleBottomLayerHidesTheMainPanelTheLoadingScreenSitsAbove) {
    UIManagerExtensions::OpenPanel<MainPanelStandIn>(UIPanelType::MainPanel);
    UIManagerExtensions::OpenPanel<LevelLoadingPanelStandIn>(UIPanelType::LevelLoadingPanel);
    RunFrames(3);
    ASSERT_TRUE(UIManger::HasPanel<LevelLoadingPanelStandIn>());
    UIManagerExtensions::OpenPanel<GamePanelStandIn>(UIPanelType::GamePanel);
    RunFrames(3);
    ASSERT_TRUE(UIManger::HasPanel<GamePanelStandIn>());
    EXPECT_TRUE(UIManger::GetPanel<GamePanelStandIn>()->IsVisible);
    EXPECT_FALSE(UIManger::GetPanel<MainPanelStandIn>()->IsVisible);
    EXPECT_TRUE(UIManger::GetPanel<LevelLoadingPanelStandIn>()->IsVisible);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RealUiTest, FiveLayerCanvasesWithTheirModesAndDrawingOrder) {
    struct Layer {
        CanvasLayer layer;
        MorvaneUI::PanelMode mode;
    };
    const Layer layers[] = {{CanvasLayer::Bottom, MorvaneUI::PanelMode::Single},
                            {CanvasLayer::BottomRise, MorvaneUI::PanelMode::Single},
                            {CanvasLayer::Middle, MorvaneUI::PanelMode::Multiple},
                            {CanvasLayer::Top, MorvaneUI::PanelMode::Single},
                            {CanvasLayer::Notice, MorvaneUI::PanelMode::Multiple}};
    EXPECT_EQ(UIManger::Canvases().size(), std::size(layers));
    engine::Camera* camera = UIManger::UICamera()->Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->cullingMask, 1u << camera->gameObject()->layer()) << "the UI layer only";
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->depth, 80.0f);
    int lastOrder = -1;
    for (const Layer& l : layers) {
        SCOPED_TRACE(MorvaneUI::CanvasLayerName(l.layer));
        MorvaneUI::UICanvas* canvas = UIManger::GetCanvas(l.layer);
        EXPECT_EQ(canvas->gameObject()->name(), "Canvas_" + MorvaneUI::CanvasLayerName(l.layer));
        EXPECT_EQ(canvas->Mode, l.mode);
        ASSERT_TRUE(canvas->Canvas && canvas->CanvasScaler && canvas->GraphicRaycaster && canvas->CanvasGroup);
        EXPECT_EQ(canvas->Canvas->worldCamera(), camera);
        EXPECT_GT(canvas->Canvas->sortingOrder(), lastOrder) << "each layer draws over the one before";
        lastOrder = canvas->Canvas->sortingOrder();
    }
}

TEST_F(RealUiTest, AMissingPackageOrTemplateOpensNothingAndSaysWhy) {
    // Every panel type has its package in the content: a type past the last names one that is not there.
    UIManagerExtensions::OpenPanel<SettingPanelStandIn>(static_cast<UIPanelType>(Brivo::kUIPanelTypeCount));
    RunFrames(3);
    EXPECT_FALSE(UIManger::HasPanel<SettingPanelStandIn>());
    EXPECT_FALSE(UIManger::UIPackages().count("15_UIPackage")) << "a failed load registers nothing";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("未注入UIPackage:15_UIPackage")) << errors[0];

    // A registered package without the template named after the panel type.
    auto wrong = std::make_shared<MorvaneUI::UIPackage>();
    wrong->setName("GamePanel_UIPackage");
    UIManger::LoadPackage(wrong);
    try {
        UIManagerExtensions::OpenPanel<GamePanelStandIn>(UIPanelType::GamePanel);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "UIPackage不存在资源：GamePanel");
    }
    EXPECT_FALSE(UIManger::HasPanel<GamePanelStandIn>());
}

// The screen point at the centre of a UI object (the layer canvases are screen-sized, in pixels).
glm::vec2 CentreOf(const MorvaneUI::UIPanel* panel, const std::string& path) {
    engine::Transform* t = panel->transform();
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t end = path.find('/', start);
        const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        engine::Transform* next = nullptr;
        for (engine::Transform* c : t->children())
            if (c->gameObject()->name() == name) next = c;
        if (!next) return {-1.0f, -1.0f};
        t = next;
        start = end == std::string::npos ? path.size() : end + 1;
    }
    const auto corners = t->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

TEST_F(RealUiTest, APointerScriptClicksThePlayButtonThroughTheLayers) {
    UIManagerExtensions::OpenPanel<MainPanelStandIn>(UIPanelType::MainPanel);
    UIManagerExtensions::OpenPanel<ToastPanelStandIn>(UIPanelType::MainPanel);
    RunFrames(3);
    MainPanelStandIn* main = UIManger::GetPanel<MainPanelStandIn>();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(UIManger::HasPanel<ToastPanelStandIn>());
    auto* module = dynamic_cast<engine::PointerInputModule*>(UIManger::EventSystem()->currentInputModule());
    ASSERT_NE(module, nullptr);
    engine::Canvas::ForceUpdateCanvases();

    const glm::vec2 play = CentreOf(main, "BottomArea/BtnPlay");
    ASSERT_GT(play.x, 0.0f);
    ASSERT_GT(play.y, 0.0f);
    auto tap = [&](glm::vec2 at) {
        module->ProcessPointer(0, at, engine::PointerPhase::Down);
        module->ProcessPointer(0, at, engine::PointerPhase::Up);
        return std::exchange(Clicks(), {});
    };
    using Names = std::vector<std::string>;

    // The toast's group blocks rays, but its bar is no ray target: the press reaches the button
    // (through the play label, which is no ray target either).
    EXPECT_EQ(tap(play), Names{"BtnPlay"});
    EXPECT_EQ(tap(CentreOf(main, "BottomArea/BtnShop")), Names{"BtnShop"});
    EXPECT_EQ(tap(CentreOf(main, "TopArea/Coin/BtnAddCoin")), Names{"BtnAddCoin"});

    // The loading screen above: its group blocks and its background takes every ray.
    UIManagerExtensions::OpenPanel<LevelLoadingPanelStandIn>(UIPanelType::LevelLoadingPanel);
    RunFrames(3);
    ASSERT_TRUE(UIManger::GetPanel<LevelLoadingPanelStandIn>()->IsVisible);
    EXPECT_TRUE(tap(play).empty());

    // Closed, its group lets rays through although it stays in place.
    UIManger::ClosePanel<LevelLoadingPanelStandIn>();
    EXPECT_EQ(tap(play), Names{"BtnPlay"});

    // A closed panel's own group no longer takes rays: its buttons are not clicked.
    UIManger::ClosePanel<MainPanelStandIn>();
    EXPECT_TRUE(tap(play).empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace realui
