/*
 * Brings up the engine and the HUD panel for a test and offers the means to open it, step time and
 * read what it shows. SetUp resets shared state, installs and registers the modules and loads the
 * tables, and Open then builds the panel for one map row and keeps its mediator in hud. ui() and
 * StarsLit go through hud, so a test calls Open first. Messages a test publishes change the view,
 * and the free functions read its texts, fills and visibility. Logged errors collect in errors
 * until TearDown removes the callback and clears the shared state.
 */
#pragma once
// The HUD over the real GamePanel template, with tables of our own (one map row per task type, known
// thresholds and power-up times) and a fixed 0.02 s frame. The run's messages are published on the
// event kit as the run publishes them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/animation/AnimationModule.h"
#include "framework/assetgroup/AssetsGroupings.h"
#include "framework/event/EventKit.h"
#include "framework/tables/TableHelper.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/panels/GamePanelMediator.h"
#include "meta/ui/UIBinding.h"
#include "meta/ui/UIPanelType.h"
#include "meta/views/GamePanel.h"
#include "meta/widgets/RegisterMetaWidgets.h"
#include "ui/UIFramework.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"

namespace hudtest {

// Map rows 0..4: chase, cups, star power, words, double mode; 5: a short cup row; 6: a chase with a
// threshold that is no number; 9: a task type without a widget.
inline const char* kTables = R"({
  "taskType": {
    "Data": [{"Id": 1, "Name": "Chase"}, {"Id": 2, "Name": "GoldCup"}, {"Id": 3, "Name": "StarPower"},
             {"Id": 4, "Name": "PlotFragments"}, {"Id": 5, "Name": "DoubleMode"}, {"Id": 9, "Name": "Other"}],
    "IntKeys": {"id": {"1": 0, "2": 1, "3": 2, "4": 3, "5": 4, "9": 5}},
    "StringKeys": {"name": {"Chase": 0, "GoldCup": 1, "StarPower": 2, "PlotFragments": 3, "DoubleMode": 4, "Other": 5}}
  },
  "map": {
    "Data": [
      {"Id": 0, "TaskType": "Chase", "Task": {"Arg1": "300", "Arg2": "600", "Arg3": "1000"}},
      {"Id": 1, "TaskType": "GoldCup", "Task": {"Arg1": "3", "Arg2": "6", "Arg3": "10"}},
      {"Id": 2, "TaskType": "StarPower", "Task": {"Arg1": "2", "Arg2": "4", "Arg3": "12"}},
      {"Id": 3, "TaskType": "PlotFragments", "Task": {"Arg1": "RUN", "Arg2": "FAST", "Arg3": "GO"}},
      {"Id": 4, "TaskType": "DoubleMode", "Task": {"Arg1": "100", "Arg2": "300", "Arg3": "500"}},
      {"Id": 5, "TaskType": "GoldCup", "Task": {"Arg1": "1", "Arg2": "2", "Arg3": "3"}},
      {"Id": 9, "TaskType": "Other", "Task": {"Arg1": "1", "Arg2": "2", "Arg3": "3"}},
      {"Id": 6, "TaskType": "Chase", "Task": {"Arg1": "300m", "Arg2": "600", "Arg3": "1000"}}
    ],
    "IntKeys": {"id": {"0": 0, "1": 1, "2": 2, "3": 3, "4": 4, "5": 5, "9": 6, "6": 7}},
    "StringKeys": {}
  },
  "role": {
    "Data": [{"Id": 1001, "Name": "Yolvar", "SkillID": 2001}],
    "IntKeys": {"id": {"1001": 0}},
    "StringKeys": {"name": {"Yolvar": 0}}
  },
  "skill": {
    "Data": [{"Id": 2001, "SkillTime": 2.0, "GameIcon": "Icon_Skill_2001_Game", "SkillcdIcon": "Icon_Skill_2001_Cd"}],
    "IntKeys": {"id": {"2001": 0}}
  },
  "propSkill": {
    "Data": [{"Id": 11001, "SkillTime": 5.0, "GameIcon": "DoubleCoins"},
             {"Id": 11002, "SkillTime": 5.0, "GameIcon": "Magnet"},
             {"Id": 11003, "SkillTime": 5.0, "GameIcon": "Pogostick"},
             {"Id": 11004, "SkillTime": 5.0, "GameIcon": "Pogostick"},
             {"Id": 11005, "SkillTime": 5.0, "GameIcon": "Pogostick"}],
    "IntKeys": {"id": {"11001": 0, "11002": 1, "11003": 2, "11004": 3, "11005": 4}}
  },
  "attributes": {
    "Data": [{"Id": 1, "Lv": 0, "Hp": 30}, {"Id": 2, "Lv": 1, "Hp": 80}],
    "IntKeys": {"id": {"1": 0, "2": 1}}
  }
})";

// Fifty frames make one second. RunSeconds converts with this value, so changing it changes how
// many frames the tests run.
inline constexpr float kFrame = 0.02f;

// Stricter than Drawn: the group must be fully opaque and also take raycasts. A group in the
// middle of a fade, or a missing one, counts as not shown.
inline bool Shown(const engine::Ref<engine::CanvasGroup>& group) {
    const engine::CanvasGroup* g = group.Get();
    return g && g->alpha() == 1.0f && g->blocksRaycasts();
}

// A missing text gives a marker, so a comparison fails with a readable value instead of a null
// access.
inline std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->text() : "(none)"; }

// A graphic that reaches the screen: its object on and its colour, with the groups above, mostly opaque.
inline bool Drawn(const engine::Graphic* graphic) {
    // An alpha of exactly 0.5 still counts as drawn, and a null graphic does not.
    return graphic && graphic->isActiveAndEnabled() && graphic->drawnColor().w >= 0.5f;
}

// A missing image gives -1, which equals no real fill between 0 and 1.
inline float FillOf(const engine::Ref<engine::Image>& image) { return image.Get() ? image.Get()->fillAmount() : -1.0f; }

class HudTest : public ::testing::Test {
protected:
    // The order counts: the engine is reset before modules are installed, and widgets, sprite
    // addresses and tables are in place before a test can open the panel.
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(kFrame);
        engine::Canvas::SetScreenSize({1080.0f, 1920.0f});
        engine::AssetStore::Reset();
        // A fatal failure here makes the test framework skip the test body, but TearDown still
        // runs, then with logId_ at its initial 0.
        ASSERT_FALSE(engine::AssetStore::contentRoot().empty()) << "BRIVO_CONTENT_DIR is not set";
        engine::AssetStore::SetDeterministicFrames(2);
        engine::RenderModule::Install();
        engine::AnimationModule::Install();
        MorvaneAssetsGroup::RegisterAssetsGroupTypes();
        MorvaneUI::RegisterUIFramework();
        MorvaneUI::RegisterUIContent();
        MorvaneUI::RegisterUIBinding();
        Brivo::RegisterMetaWidgets();
        Brivo::SpriteRuntimeLoadHandler::RegisterGroupAddresses();
        Morvane::Excel2Json::Export::TableHelper::CreateAllTable(kTables, false);
        Brivo::ABTest::ResetForTests();
        Brivo::AdManager::ResetForTests();
        // The callback holds this, so it must be removed before the fixture goes away. It is added
        // last, so errors logged during the steps above are not collected.
        logId_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(text);
        });
    }
    void TearDown() override {
        // Comes first, so that errors logged while the scenes are torn down no longer reach the
        // list.
        engine::Log::RemoveCallback(logId_);
        engine::SceneManager::ResetAll();
        // Objects queued for destruction go before the asset store is reset, so they do not
        // outlive the assets they draw.
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        Brivo::SpriteRuntimeLoadHandler::ResetForTests();
        Morvane::Excel2Json::Export::TableHelper::ResetForTests();
        Brivo::ABTest::ResetForTests();
    }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }
    // Adding 0.5 rounds to the nearest frame. If 1.1 / 0.02 came out as 54.99, a plain cast would
    // give 54 frames instead of 55.
    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Opens the HUD for map row `mapId` (the package loads over the first frames).
    Brivo::GamePanelMediator* Open(int mapId) {
        Brivo::GamePanelMediator::OpenData data;
        data.MapId = mapId;
        // The one role in the tables. Its skill 2001 sets the 2 s cooldown the skill button test
        // waits for.
        data.RoleId = 1001;
        Brivo::UIManagerExtensions::OpenPanel<Brivo::GamePanelMediator>(Brivo::UIPanelType::GamePanel, data);
        RunFrames(3);
        // The panel is fetched after the frames because its package is still loading when
        // OpenPanel returns. The result is null if it did not come up, which callers check.
        hud = MorvaneUI::UIManger::GetPanel<Brivo::GamePanelMediator>();
        return hud;
    }
    // Closing first makes the next Open a fresh show that builds the widget for the new row.
    void Reopen(int mapId) {
        MorvaneUI::UIManger::ClosePanel<Brivo::GamePanelMediator>();
        Open(mapId);
    }
    MorvaneUIExport::GamePanel& ui() { return *hud->View(); }

    // Lit marks of the star row that are drawn: on, and not faded out by a canvas group.
    int StarsLit() {
        // The first child of each star is its lit mark, and a star without a child is passed over.
        // With no star row the count is 0.
        int lit = 0;
        engine::Transform* row = ui().Star.Get() ? ui().Star.Get()->transform() : nullptr;
        for (std::size_t i = 0; row && i < row->childCount(); ++i)
            if (engine::Transform* mark = row->GetChild(i)->GetChild(0))
                if (Drawn(mark->gameObject()->GetComponent<engine::Image>())) ++lit;
        return lit;
    }

    // Not owned: the UI manager keeps the panel, and this points to the one last opened. The test
    // framework builds a new fixture for each test, so it starts out null.
    Brivo::GamePanelMediator* hud = nullptr;
    std::vector<std::string> errors;

private:
    engine::Log::CallbackId logId_ = 0;
};

}  // namespace hudtest
