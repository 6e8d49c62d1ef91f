// The run's and the loading screens' templates keep every picture and label on the screen, on a
// tall phone held upright and on a wide one held sideways (the canvases match a wide screen by its
// height, an upright one by its width).
#include <algorithm>

#include "../ui/RealUiKit.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIPackage.h"

namespace {

// Loads the listed templates once, then for each of four screen sizes builds a scaled canvas,
// instantiates every template under it and checks that each graphic's world rectangle lies inside
// the canvas rectangle. CanvasFor supplies the canvas, already laid out, so its corners serve as
// the screen's edges. An instance is destroyed before the next one is made, and the canvas before
// the next screen. The screen size is shared engine state, so the screens have to be tried one
// after another.
struct Screen {
    const char* name;
    glm::vec2 pixels;
    // 0 scales by width and 1 by height. At 1170x2532 with 0 the scale is 1170/1080, about 1.083,
    // and the canvas is 1080 units wide and about 2337 high; at 2532x1170 with 1 it is 1170/1920,
    // about 0.609, and the canvas is about 4155 by 1920.
    float match;
};

class TemplateLayoutTest : public realui::RealUiTest {
protected:
    // A screen-space canvas scaled from the 1080 x 1920 design, as the UI canvases are.
    engine::RectTransform* CanvasFor(const Screen& screen) {
        engine::Canvas::SetScreenSize(screen.pixels);
        engine::SceneObject* object = engine::SceneObject::Create(std::string("Canvas ") + screen.name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Canvas>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(screen.match);
        // The caller reads the corners straight away, so the scaler's settings must have taken
        // effect before the rect is returned.
        engine::Canvas::ForceUpdateCanvases();
        return rect;
    }
};

TEST_F(TemplateLayoutTest, EveryPictureAndLabelStaysOnAnUprightAndASidewaysScreen) {
    const Screen screens[] = {
        {"upright 1080x1920", {1080, 1920}, 0},
        {"upright 1170x2532", {1170, 2532}, 0},
        {"sideways 1920x1080", {1920, 1080}, 1},
        {"sideways 2532x1170", {2532, 1170}, 1},
    };
    const struct {
        const char* package;
        const char* source;
    } templates[] = {
        {"LevelLoadingPanel_UIPackage", "LevelLoadingPanel"}, {"GameOpenExplainPanel_UIPackage", "GameOpenExplainPanel"},
        {"PausePanel_UIPackage", "PausePanel"},               {"RevivePanel_UIPackage", "RevivePanel"},
        {"SettlementPanel_UIPackage", "SettlementPanel"},     {"MainPanel_UIPackage", "ToastPanel"},
        {"SignInPanel_UIPackage", "SignInPanel"},             {"SignInPanel_UIPackage", "SignInItem"},
        {"SignInPanel_UIPackage", "SignInBigItem"},           {"OnlineRewardPanel_UIPackage", "OnlineRewardPanel"},
        {"OnlineRewardPanel_UIPackage", "OnlineRewardItem"},  {"SettingPanel_UIPackage", "SettingPanel"},
        {"NetworkErrorPanel_UIPackage", "NetworkErrorPanel"},
        {"SkinPanel_UIPackage", "SkinPanel"},                 {"SkinPanel_UIPackage", "SkinItem"},
        {"MainPanel_UIPackage", "MainPanel"},                 {"MainPanel_UIPackage", "LevelProgressItem"},
        {"MapPanel_UIPackage", "MapPanel"},                   {"MapPanel_UIPackage", "MapItem"},
        {"ShopPanel_UIPackage", "ShopPanel"},                 {"ShopPanel_UIPackage", "GemBundle"},
        {"ShopPanel_UIPackage", "GemCard"},                   {"CoinExchangePanel_UIPackage", "CoinExchangePanel"},
    };
    // Holds the templates for all four screens; the package pointer in the loop below lasts for
    // one row only.
    std::vector<std::shared_ptr<engine::TemplateAsset>> sources;
    for (const auto& t : templates) {
        std::string error;
        auto package = engine::AssetStore::LoadBuiltin<MorvaneUI::UIPackage>(t.package, &error);
        ASSERT_TRUE(package) << error;
        sources.push_back(package->Get(t.source));
        // Stops the test here, because a null entry would be dereferenced when the screens are
        // tried.
        ASSERT_TRUE(sources.back()) << t.source;
    }
    std::string error;
    sources.push_back(engine::AssetStore::Load<engine::TemplateAsset>("UI/SplashPanel/SplashPanel.prefab", &error));
    ASSERT_TRUE(sources.back()) << error;

    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        engine::RectTransform* canvas = CanvasFor(screen);
        const auto bounds = canvas->GetWorldCorners();
        // Takes corners 0 and 2 as a diagonal. Min and max sort them on each axis, so a mirrored
        // rectangle still gives its low corner first.
        const glm::vec3 low = glm::min(bounds[0], bounds[2]), high = glm::max(bounds[0], bounds[2]);
        for (const auto& source : sources) {
            engine::SceneObject* made = source->Instantiate(canvas->transform());
            ASSERT_NE(made, nullptr);
            SCOPED_TRACE(made->name());
            // The instance joined the canvas after CanvasFor's update, so it needs a layout pass
            // of its own before it is measured.
            engine::Canvas::ForceUpdateCanvases();
            for (engine::Graphic* g : made->GetComponentsInChildren<engine::Graphic>(true)) {
                const auto corners = g->rectTransform()->GetWorldCorners();
                const glm::vec3 a = glm::min(corners[0], corners[2]), b = glm::max(corners[0], corners[2]);
                // Absorbs rounding from the scaling: with the left edge at 0, a graphic starting
                // at -0.4 passes and one at -0.6 fails.
                const float slack = 0.5f;
                // An expectation rather than an assertion, so one run lists all the graphics that
                // stick out.
                EXPECT_TRUE(a.x >= low.x - slack && a.y >= low.y - slack && b.x <= high.x + slack && b.y <= high.y + slack)
                    << g->gameObject()->name() << " at (" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y
                    << ") outside the screen (" << low.x << ", " << low.y << ")-(" << high.x << ", " << high.y << ")";
            }
            engine::SceneObject::DestroyImmediate(made);
        }
        engine::SceneObject::DestroyImmediate(canvas->gameObject());
    }
}

}  // namespace
