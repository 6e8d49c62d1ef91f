// The loading screen: fades of the darkening canvas (timing of the end, zero-length fades, fades that
// start from where the image is), the transparent overlay's long-loading report and its text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/loading/LoadingScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelController.h"
#include "level/LevelManager.h"
#include "level/context/RunContext.h"
#include "level/context/RunLoadingScreen.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Varnel::LoadingScreenReason;

// The two colours differ in alpha alone, so the w of the image's colour tells how far a fade has
// come.
const glm::vec4 kBlack{0, 0, 0, 1};
const glm::vec4 kClear{0, 0, 0, 0};

// Builds the screen by hand: the darkening image sits on a canvas object and the overlay on an
// object of its own, both linked to the screen's fields. Time passes through StepDarken and
// CheckLongLoading, which take it as an argument, so the results don't depend on the machine's
// clock.
class LoadingScreenTest : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        engine::SceneObject* object = engine::SceneObject::Create("LoadingScreen");
        screen = object->AddComponent<Brivo::LoadingScreen>();
        canvas = engine::SceneObject::Create("LoadingCanvas");
        image = canvas->AddComponent<engine::Image>();
        // Canvas and overlay start switched off, so a test that finds one of them visible knows
        // that the call under test raised it.
        canvas->SetActive(false);
        screen->LoadingCanvas = canvas;
        screen->darkenLerpImage = image;
        engine::SceneObject* overlay = engine::SceneObject::Create("TransparentLoading");
        screen->transparentLoadingScreen = overlay->AddComponent<engine::RectTransform>();
        overlay->SetActive(false);
        // This counter is static and outlives a test, and its value is printed in the long-loading
        // report. It is cleared before and after, because one test below ends with 2 in it.
        Brivo::LevelController::ChangeSite::ChangeSiteOngoingCount = 0;
    }
    void TearDown() override {
        Brivo::LevelController::ChangeSite::ChangeSiteOngoingCount = 0;
        AssetTest::TearDown();
    }

    // Steps of dt until the fade stops; answers the number of steps (0: still running after `limit`).
    int StepsUntilDone(float dt, int limit = 1000) {
        // Counting starts at 1, so the answer includes the step that ended the fade and 0 stays
        // free for "still running". One step is made in any case: a fade that is over before the
        // call answers 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            screen->StepDarken(dt);
            if (!screen->darkenLerpEnabled) return i;
        }
        return 0;
    }

    Brivo::LoadingScreen* screen = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(LoadingScreenTest, FadeEndsOnceTheColourIsWithinTheThresholdAndHidesWhenAsked) {
    struct Case {
        float seconds;
        int doneAtStep;  // steps of 1/60 s
    };
    // 0.5 s: 1/30 of alpha per step, done on the step that reaches 0. 4/3 s: 0.0125 per step; at
    // 0.025 left (squared 0.000625 < 0.001) it is done two steps before reaching 0.
    const Case cases[] = {{0.5f, 30}, {4.0f / 3.0f, 78}};
    // The canvas is put back before each fade, because a fade started over a shown canvas keeps
    // the image's current colour and would ignore the black start checked here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        screen->ShowScreenDarkenImmediate(false);
        screen->LerpScreenDarkenBlackToTransparent(c.seconds, true);
        EXPECT_TRUE(screen->LoadingScreenVisible()) << "shown at once with the start colour";
        EXPECT_EQ(image->color(), kBlack);
        // Runs all steps but the last and requires the fade to be alive after each, which pins the
        // end to one exact step. For 4/3 s, step 77 leaves 1 - 77 * 0.0125 = 0.0375, squared about
        // 0.0014 and still above 0.001; step 78 leaves 0.025 and ends it.
        for (int i = 1; i < c.doneAtStep; ++i) {
            screen->StepDarken(1.0f / 60.0f);
            ASSERT_TRUE(screen->darkenLerpEnabled) << "step " << i << " alpha " << image->color().w;
            ASSERT_TRUE(screen->LoadingScreenVisible());
        }
        screen->StepDarken(1.0f / 60.0f);
        EXPECT_FALSE(screen->darkenLerpEnabled);
        EXPECT_FALSE(screen->LoadingScreenVisible());
        // The longer fade stops with 0.025 of alpha to go, so the ending step has to set the
        // target colour itself; without that a faint darkening would stay on the image.
        EXPECT_EQ(image->color(), kClear) << "the target exactly";
    }
}

TEST_F(LoadingScreenTest, FadeOfNoTimeCompletesAtOnceWithoutDividingByZero) {
    struct Case {
        float seconds;
        bool hide;
    };
    // The negative duration must act like zero: the target is set and the canvas hidden within the
    // call, with no step needed. The middle case leaves the canvas shown, which is why each round
    // puts it back first.
    for (const Case c : {Case{0.0f, true}, Case{0.0f, false}, Case{-1.0f, true}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.hide ? " hide" : " stay"));
        screen->ShowScreenDarkenImmediate(false);
        screen->LerpScreenDarken(c.seconds, c.hide, kClear, kBlack);
        EXPECT_FALSE(screen->darkenLerpEnabled) << "done within the call";
        EXPECT_EQ(image->color(), kBlack);
        EXPECT_EQ(screen->LoadingScreenVisible(), !c.hide);
        screen->Update();  // a later frame changes nothing and makes no NaN
        EXPECT_EQ(image->color(), kBlack);
    }
}

TEST_F(LoadingScreenTest, FadeThatStartsOverAShownCanvasGoesOnFromTheCurrentColour) {
    screen->LerpScreenDarkenTransparentToBlack(1.0f, false);
    // Two steps of 0.25 s in a fade of 1 s bring alpha to 0.5. The limit of 2 cuts the helper
    // short, so its answer is 0 here and is not looked at.
    StepsUntilDone(0.25f, 2);  // half-way
    const float halfway = image->color().w;
    EXPECT_NEAR(halfway, 0.5f, 1e-5f);
    screen->LerpScreenDarken(1.0f, true, kBlack, kClear);
    EXPECT_FLOAT_EQ(image->color().w, halfway) << "no jump to the new start colour";
    // The speed comes from the full fade, not from what is left: 0.5 at 0.1 per step takes 5
    // steps, where stretching the rest over the whole second would take 10. At step 4 the
    // remaining 0.1, squared 0.01, is still above the end threshold.
    EXPECT_EQ(StepsUntilDone(0.1f), 5) << "0.5 left at 1 per second";
    EXPECT_FALSE(screen->LoadingScreenVisible());
}

TEST_F(LoadingScreenTest, LongLoadingIsReportedOnceAfterFiveSecondsAndTwoHundredFrames) {
    struct Case {
        float seconds;
        int frames;
        bool reports;
    };
    // Both limits have to be exceeded, not just met: exactly 5.0 s with 201 frames stays silent,
    // and so does 5.1 s with exactly 200 frames.
    const Case cases[] = {{6.0f, 150, false}, {4.0f, 300, false}, {5.1f, 201, true}, {5.0f, 201, false}, {5.1f, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.frames) + " frames");
        // Lowering and raising the overlay begins a new showing, which allows one more report;
        // without it the cases after the first would stay silent.
        screen->SetTransparentLoadingScreenVisible(false, LoadingScreenReason::None);
        screen->SetTransparentLoadingScreenVisible(true, LoadingScreenReason::NotEnoughDistanceAvailable);
        EXPECT_TRUE(screen->transparentLoadingScreen->gameObject()->activeSelf());
        // The captured log runs on through all cases, so each one compares with the count it
        // started from.
        const int before = log.Count("Long loading screen");
        screen->CheckLongLoading(c.seconds, c.frames);
        EXPECT_EQ(log.Count("Long loading screen") - before, c.reports ? 1 : 0);
        // This call is past both limits in every case, for example 14 s and 1300 frames after
        // {4.0, 300}. A case that was silent reports now and one that has reported stays quiet, so
        // the total is 1 either way.
        screen->CheckLongLoading(c.seconds + 10.0f, c.frames + 1000);
        EXPECT_EQ(log.Count("Long loading screen") - before, 1) << "one report per showing";
    }
}

TEST_F(LoadingScreenTest, LongLoadingReportNamesTheReasonSiteChangesAndHeightChange) {
    struct Case {
        int siteChanges;
        bool heightChange;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "Long loading screen NotEnoughDistanceAvailable ChangeSite 0 heightChange 0"},
        {2, true, "Long loading screen NotEnoughDistanceAvailable ChangeSite 2 heightChange 1"},
    };
    engine::SceneObject* level = engine::SceneObject::Create("Level");
    // The height-change flag lives on the runner, which hangs on the character, which hangs on the
    // level manager. The links are set by hand so that the report can follow them; the flag is
    // printed as 0 or 1.
    auto* manager = level->AddComponent<Brivo::LevelManager>();
    auto* character = level->AddComponent<Brivo::MainCharacterController>();
    auto* runner = level->AddComponent<Brivo::GeneralRunner>();
    character->generalRunner = runner;
    manager->MainCharacterController = character;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Brivo::LevelController::ChangeSite::ChangeSiteOngoingCount = c.siteChanges;
        runner->LaneHeightChangeInProgress = c.heightChange;
        screen->SetTransparentLoadingScreenVisible(false, LoadingScreenReason::None);
        screen->SetTransparentLoadingScreenVisible(true, LoadingScreenReason::NotEnoughDistanceAvailable);
        screen->CheckLongLoading(6.0f, 300);
        EXPECT_TRUE(log.Has(c.text)) << log.All();
    }
}

TEST_F(LoadingScreenTest, TheRunRaisesAndLowersTheOverlayOfTheScreenInPlace) {
    Brivo::RunLoadingScreen& run = Brivo::RunContext::Current().LoadingScreen();
    // The run code gets at the screen through this static instance, which the component added in
    // SetUp has become. The checks below therefore see one and the same screen from both sides.
    ASSERT_EQ(Varnel::LoadingScreenBase::_instance.Get(), screen);
    EXPECT_TRUE(run.HasLoadingScreen());
    run.SetTransparentLoadingScreenVisible(true, LoadingScreenReason::SuperHeroWaitJob);
    EXPECT_TRUE(run.TransparentLoadingScreenVisible());
    EXPECT_TRUE(screen->transparentLoadingScreen->gameObject()->activeSelf());
    EXPECT_EQ(screen->loadingScreenReason, LoadingScreenReason::SuperHeroWaitJob);
    run.SetTransparentLoadingScreenVisible(false, LoadingScreenReason::None);
    EXPECT_FALSE(run.TransparentLoadingScreenVisible());
    EXPECT_FALSE(screen->transparentLoadingScreen->gameObject()->activeSelf());

    // Without a screen there is nothing to show or to ask.
    Varnel::LoadingScreenBase::_instance = nullptr;
    EXPECT_FALSE(run.HasLoadingScreen());
    run.SetTransparentLoadingScreenVisible(true, LoadingScreenReason::SuperHeroWaitJob);
    EXPECT_FALSE(run.TransparentLoadingScreenVisible());
    // The screen object still exists and just the static instance was cleared. Its flag staying
    // down shows that the run looks the instance up again instead of keeping the screen it used
    // before.
    EXPECT_FALSE(screen->transparentLoadingScreenVisible);
}

}  // namespace
