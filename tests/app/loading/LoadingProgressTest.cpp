// The start-up's progress bookkeeping: the stage table and its weights, the bar's easing between
// milestones and its jump at each one, the splash text, the load-time report, the save-read limits,
// the system-language map and the splash canvas going away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/loading/Loading.h"
#include "app/loading/LoadingBase.h"
#include "core/loc/Loc.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "engine/platform/AppInfo.h"
#include "core/config/GameConfig.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/splash/SplashPanelController.h"
#include "ui/UIObject.h"
#include "meta/startup/MetaStartUp.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Varnel::LoadingBase;
using P = LoadingBase::LoadProgress;

// Adds the loading bookkeeping to the asset fixture. LoadingBase keeps the reached milestones in
// statics, so they are reset before a test and again after it; otherwise one test's milestones
// would show up in the next. The tests call LoadDone, StepBar and Update by hand, which lets them
// count steps exactly without running the engine's loop.
class LoadingProgress : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        LoadingBase::ResetStaticsForTests();
        MorvaneEvent::EventKit::Build();
    }
    void TearDown() override {
        LoadingBase::ResetStaticsForTests();
        AssetTest::TearDown();
    }

    // The panel may be left null: tests of the numbers read the slider values and the stage table
    // from the component itself and need no splash.
    static Brivo::Loading* MakeLoading(Brivo::SplashPanelController* panel = nullptr) {
        engine::SceneObject* object = engine::SceneObject::Create("Loading");
        object->SetActive(false);  // the authored reference is in place before the creation step
        auto* loading = object->AddComponent<Brivo::Loading>();
        loading->splashPanelController = panel;
        object->SetActive(true);
        return loading;
    }

    // Canvas > panel with a 400-wide bar, its riding animation and the hidden information line, read
    // through the panel's node list.
    static Brivo::SplashPanelController* MakeSplash() {
        engine::SceneObject* canvas = engine::SceneObject::Create("SplashCanvas");
        canvas->AddComponent<engine::RectTransform>();
        engine::SceneObject* panelObject = Child(canvas, "SplashPanel");
        auto* panel = panelObject->AddComponent<Brivo::SplashPanelController>();
        engine::SceneObject* bar = Child(panelObject, "LoadingBar");
        // The tip is placed from the middle of the bar, so a width of 400 puts it at x -200 when
        // the bar is empty and at 200 when it is full.
        bar->GetComponent<engine::RectTransform>()->setSizeDelta({400, 24});
        engine::SceneObject* info = Child(panelObject, "LoadingInfo");
        engine::SceneObject* tip = Child(bar, "FrameAnimation");
        auto* nodes = panelObject->AddComponent<MorvaneUI::UIObject>();
        // Rect transforms and images occur more than once in this list, so the type does not tell
        // the entries apart. Keep the order: panel, information group, text, then bar and tip,
        // each as rect transform and image.
        nodes->Nodes = {panelObject->GetComponent<engine::RectTransform>(),
                        info->AddComponent<engine::CanvasGroup>(),
                        Child(info, "TxtLoading")->AddComponent<engine::Text>(),
                        bar->GetComponent<engine::RectTransform>(),
                        bar->AddComponent<engine::Image>(),
                        tip->GetComponent<engine::RectTransform>(),
                        tip->AddComponent<engine::Image>()};
        panel->View = nodes;
        return panel;
    }

    // The rect transform is part of what callers rely on: they fetch it from the child to size the
    // bar and to fill the node list.
    static engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name) {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->AddComponent<engine::RectTransform>();
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
};

TEST_F(LoadingProgress, StageTablesFollowTheIndexingRuleAndWeighTheirShareOfTheSum) {
    struct Row {
        P p;
        int base, game;
    };
    // Estimates in milliseconds. A stage's weight is its estimate over the sum of its own table:
    // 1500 + 200 + 5000 + 1000 + 105 + 1000 = 8805 for the base and 125 + 13 + 2050 + 5070 + 15 +
    // 507 = 7780 for the game. Done and the values outside the enum, -1 and 42, must give 0
    // instead of reading beyond the table.
    const Row rows[] = {
        {P::Start, 0, 0},
        {P::LoadDatabase1, 1500, 125},
        {P::LoadDatabase2, 200, 13},
        {P::InitSceneLoadDone, 5000, 2050},
        {P::InitSceneActivated, 1000, 5070},
        {P::ConnectedToServer, 105, 15},
        {P::AccountCreated, 0, 0},
        {P::GooglePlayLinked, 0, 0},
        {P::MainMenuActivated, 1000, 507},
        {P::Done, 0, 0},  // entry 0
        {static_cast<P>(-1), 0, 0},
        {static_cast<P>(42), 0, 0},
    };
    auto* base = engine::SceneObject::Create("Base")->AddComponent<LoadingBase>();
    auto* game = MakeLoading();
    float baseSum = 0, gameSum = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.p));
        EXPECT_EQ(base->GetEstimateLoadTime(row.p), row.base);
        EXPECT_EQ(game->GetEstimateLoadTime(row.p), row.game);
        EXPECT_FLOAT_EQ(base->GetProgressIncrement(row.p), row.base / 8805.0f);
        EXPECT_FLOAT_EQ(game->GetProgressIncrement(row.p), row.game / 7780.0f);
    }
    for (const auto& info : base->loadInfos) baseSum += info.weight;
    for (const auto& info : game->loadInfos) gameSum += info.weight;
    // The stored weights are added up one by one, so a small tolerance covers the rounding of the
    // sum.
    EXPECT_NEAR(baseSum, 1.0f, 1e-6f);
    EXPECT_NEAR(gameSum, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(game->GetProgressIncrement(P::InitSceneActivated), 5070.0f / 7780.0f);
}

TEST_F(LoadingProgress, BarEasesTowardsTheEndOfTheRunningStageAndJumpsAtEachMilestone) {
    auto* loading = MakeLoading();
    loading->LoadDone(P::LoadDatabase1);
    loading->LoadDone(P::LoadDatabase2);
    loading->LoadDone(P::InitSceneLoadDone);
    const float reached = (125.0f + 13.0f + 2050.0f) / 7780.0f;
    EXPECT_FLOAT_EQ(loading->sliderValue, reached);
    EXPECT_FLOAT_EQ(loading->lerpSliderValue, reached) << "the bar jumps to the milestone";

    // The running stage is the one after the last milestone, InitSceneActivated with 5070. The bar
    // therefore eases from 2188 / 7780, about 0.281, towards 7258 / 7780, about 0.933, while the
    // stage is still under way.
    const float stageEnd = reached + 5070.0f / 7780.0f;
    float previous = reached;
    for (int frame = 1; frame <= 120; ++frame) {
        const float value = loading->StepBar();
        SCOPED_TRACE(frame);
        if (frame == 1) {
            // The first step closes 30 per cent of the gap: 0.281 + 0.3 * 0.652 is about 0.477.
            EXPECT_FLOAT_EQ(value, reached + 0.3f * (stageEnd - reached));
        }
        // The slack lets the value stand still once the remaining gap is lost in float rounding.
        EXPECT_GT(value, previous - 1e-7f);
        EXPECT_LE(value, stageEnd + 1e-6f) << "never past the running stage's share";
        previous = value;
    }
    EXPECT_NEAR(previous, stageEnd, 1e-5f);

    loading->LoadDone(P::InitSceneActivated);
    EXPECT_FLOAT_EQ(loading->lerpSliderValue, stageEnd);
    loading->LoadDone(P::ConnectedToServer);
    // AccountCreated and GooglePlayLinked are skipped. Both weigh nothing, so the stages reported
    // here still add up to the whole bar.
    loading->LoadDone(P::MainMenuActivated);
    // Compared exactly, because a sum of float weights need not come out at 1; a bar that ended a
    // hair short would fail here.
    EXPECT_EQ(loading->StepBar(), 1.0f) << "once the menu is active the bar is full";
    EXPECT_EQ(loading->CurrentProgress, P::MainMenuActivated);
}

TEST_F(LoadingProgress, MilestonesPostTheirExactNamesAsTheSplashTextOverAHiddenLine) {
    Brivo::SplashPanelController* panel = MakeSplash();
    auto* loading = MakeLoading(panel);
    EXPECT_EQ(panel->loadingText(), "") << "the line stays hidden until the first milestone";
    EXPECT_FLOAT_EQ(panel->UI->LoadingInfo->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel->barLength(), 400.0f);
    EXPECT_EQ(panel->UI->FrameAnimationRectTransform->anchoredPosition(), glm::vec2(-200.0f, 10.0f));

    loading->LoadDone(P::LoadDatabase1);
    loading->LoadDone(P::LoadDatabase2);
    // The text is the enum's own name for the latest milestone, so renaming a stage changes what
    // is posted.
    EXPECT_EQ(panel->loadingText(), "LoadDatabase2");

    panel->SetBarProcess(1.0f);
    EXPECT_EQ(panel->UI->FrameAnimationRectTransform->anchoredPosition(), glm::vec2(200.0f, 10.0f));
    EXPECT_FLOAT_EQ(panel->UI->LoadingBarImage->fillAmount(), 1.0f);

    // The bar was set to full by hand above. This step puts it back on the eased value, which lies
    // between 138 / 7780 and 2188 / 7780, far below 1.
    loading->Update();  // the per-frame step drives the bar
    EXPECT_FLOAT_EQ(panel->barProcess(), loading->lerpSliderValue);
    EXPECT_LT(panel->barProcess(), 1.0f);
}

TEST_F(LoadingProgress, ReachedMilestonesAreKeptInOrderAndTheLoadTimesListStagesOneToEight) {
    auto* loading = MakeLoading();
    for (P p : {P::LoadDatabase1, P::LoadDatabase2, P::InitSceneLoadDone, P::InitSceneActivated, P::ConnectedToServer,
                P::MainMenuActivated, P::Done})
        loading->LoadDone(p);
    const std::vector<P> want = {P::LoadDatabase1,      P::LoadDatabase2,     P::InitSceneLoadDone, P::InitSceneActivated,
                                 P::ConnectedToServer, P::MainMenuActivated, P::Done};
    EXPECT_EQ(LoadingBase::ReachedMilestones(), want);

    // Each entry gets ten times its index, so a time printed beside the wrong name would show.
    // Entry 0 is left out of the report, stages without a milestone are listed all the same, and
    // no line break follows the last one.
    for (int i = 0; i < LoadingBase::kLoadInfoCount; ++i) loading->loadInfos[i].actualMillis = i * 10;
    EXPECT_EQ(loading->ActualLoadTimesText(),
              "load times\nLoadDatabase1 millis 10\nLoadDatabase2 millis 20\nInitSceneLoadDone millis 30\n"
              "InitSceneActivated millis 40\nConnectedToServer millis 50\nAccountCreated millis 60\n"
              "GooglePlayLinked millis 70\nMainMenuActivated millis 80");
}

TEST_F(LoadingProgress, SaveReadIsStuckOnlyOnceBothLimitsArePassed) {
    struct Case {
        float seconds;
        int frames;
        bool stuck;
    };
    // The time limit includes its own value and the frame limit does not: 10 s with 601 frames is
    // stuck, 10 s with 600 is not. Needing both means that 30 s spent on just 500 slow frames does
    // not count as stuck, nor do 900 quick frames in 9.99 s.
    const Case cases[] = {
        {10.0f, 601, true}, {10.0f, 600, false}, {9.99f, 900, false}, {30.0f, 500, false}, {12.0f, 700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.frames) + " frames");
        EXPECT_EQ(LoadingBase::SaveReadStuck(c.seconds, c.frames), c.stuck);
    }
}

TEST_F(LoadingProgress, SystemLanguagesMapToTheLanguagesOfTheGame) {
    // Names on the right are the game's own names for its languages. Both Chinese variants share
    // the simplified one, and a system language without an entry, such as Korean or Unknown, gets
    // English.
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "日本語"},         {"Portuguese", "Português"},     {"Spanish", "Español"},
        {"Thai", "Thai"},              {"Turkish", "Türkçe"},           {"Vietnamese", "Việt Nam"},
        {"ChineseSimplified", "简体中文"}, {"ChineseTraditional", "简体中文"}, {"Korean", "English"},
        {"English", "English"},        {"Unknown", "English"},
    };
    for (const auto& [system, name] : cases) EXPECT_EQ(Brivo::MetaStartUp::SystemLanguageName(system), name) << system;
}

TEST_F(LoadingProgress, DevicesBelow2500MegabytesAreLowEnd) {
    UseGameContent();
    for (const auto& [megabytes, low] : {std::pair{2499, true}, std::pair{2500, false}, std::pair{0, true}}) {
        SCOPED_TRACE(megabytes);
        engine::AppInfo::SetSystemMemorySize(megabytes);
        // Starts from the opposite value, so the check passes just when Prelude writes the flag
        // itself. 2500 is the first size that is not low, and a size of 0 counts as low.
        Brivo::GameConfig::IsLowDevice = !low;
        Brivo::MetaStartUp::Prelude(&Brivo::MetaStartUp::SystemLanguageName);
        EXPECT_EQ(Brivo::GameConfig::IsLowDevice, low);
        EXPECT_NE(engine::SceneObject::Find("Blackboard"), nullptr);
    }
    // The memory size is set on the class, not on an object, so it would outlast this test if the
    // override stayed.
    engine::AppInfo::SetSystemMemorySize(std::nullopt);
}

TEST_F(LoadingProgress, StoredLanguageWinsAndAnUnknownOneFallsBackToTheSystemLanguage) {
    // Tab-separated: ids count the columns after the key, so English is 1 and ChineseSimplified is
    // 2.
    auto table = Varnel::Loc::instantiate("key\tEnglish\tChineseSimplified\nkey\tEnglish\t简体中文\nloc_none\t\t\n");
    ASSERT_TRUE(table);
    struct Case {
        const char* stored;
        const char* system;
        int id;
    };
    // A stored name that the table knows beats the system language in both directions. An unknown
    // one gives way to the system language, and on a Korean system, which the table does not have
    // either, the choice ends at English.
    const Case cases[] = {
        {"ChineseSimplified", "English", 2}, {"English", "ChineseSimplified", 1}, {"", "ChineseSimplified", 2},
        {"Klingon", "ChineseSimplified", 2}, {"Klingon", "Korean", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " on " + c.system);
        engine::AppInfo::SetSystemLanguage(std::string(c.system));
        EXPECT_EQ(LoadingBase::ChooseLanguageId(*table, c.stored), c.id);
    }
    // Drops the override, which would otherwise set the system language for later tests.
    engine::AppInfo::SetSystemLanguage(std::nullopt);
}

TEST_F(LoadingProgress, DestroyingTheLoadingCanvasTakesTheSplashParentOnceAndThenDoesNothing) {
    Brivo::SplashPanelController* panel = MakeSplash();
    // Held as a Ref because the canvas is about to be destroyed: the Ref then tests false, where a
    // plain pointer would dangle.
    engine::Ref<engine::SceneObject> canvas = panel->gameObject()->transform()->parent()->gameObject();
    auto* loading = MakeLoading(panel);
    loading->DestroyLoadingCanvas();
    // Destroyed objects go away at the flush, so the checks come after it. The panel is a child of
    // the canvas and goes with it, which empties the loading object's own reference too.
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(canvas);
    EXPECT_FALSE(loading->splashPanelController);
    loading->DestroyLoadingCanvas();  // already gone
    // With the panel gone, the per-frame step must go on without a bar to draw and log no error.
    loading->Update();
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
