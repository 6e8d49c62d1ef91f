// The legacy top bar as the start-up scene authors it, driven by the player data: the energy
// "amount/max" with its countdown, the coin and stunt-point counter with its flip and scroll, the
// power count with its animation, tips, and a start that grants nothing. 0.1 s frames.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "core/tools/Tools.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Text.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "core/animation/AnimatorExtensions.h"
#include "scenes/legacyui/LegacyHudCanvas.h"
#include "scenes/legacyui/UIController.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::UIController;
using Resource = UIController::TopLeftResource;
using Varnel::UserDataHandling::IntValues;

// Reads from the source tree, so the tests see the content as it is authored. A file that cannot
// be opened gives an empty string, on which the JSON parse in TopBarScene throws.
std::string Read(const std::string& key) {
    std::ifstream in(std::filesystem::path(BRIVO_SOURCE_DIR) / "content" / key, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The top bar object of the start-up scene, alone.
std::string TopBarScene() {
    // Takes the one object out of the real scene instead of keeping a copy, so a change to the
    // authored bar reaches these tests at once.
    const nlohmann::json init = nlohmann::json::parse(Read("Scenes/Init.scene"));
    for (const auto& object : init["objects"])
        if (object["name"] == "UIController") return nlohmann::json{{"objects", {object}}}.dump();
    // With no object of that name the result is a scene without objects, so there is no bar for
    // the fixture to find.
    return "{}";
}

// Declares the two triggers that the bar sets, and a single state without transitions. Nothing
// uses up a trigger, so a test can set one and read it back.
const char* kPowerIconController = R"({
  "parameters": [{"name": "Play", "type": "Trigger"}, {"name": "Reset", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle.anim"}]}]
})";

// Loads the authored bar first and then builds the registry, the root and the player data around
// it in code. Tests change the player data or the tuning and read what the bar shows. The raw
// pointers do not own anything: the objects belong to the scene, and tuning points into the
// configs held by the registry.
class TopBar : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        // The component registry lasts longer than one test, so the UI components are registered
        // just once per process.
        if (!engine::ComponentRegistry::Find("RectTransform")) engine::RegisterUIComponents();
        engine::AnimationModule::Install();
        // The lists are static and could still hold entries from an earlier test, so they are
        // emptied here and again in TearDown.
        Brivo::AnimatorExtensions::ClearLists();
        content_ = std::make_unique<rendertest::TempContent>(std::map<std::string, std::string>{
            {"Scenes/TopBar.scene", TopBarScene()},
            {"Idle.anim", R"({"length": 1, "loop": true})"},
            {"PowerIcon.controller", kPowerIconController}});
        // First: loading a scene ends the objects of the one before.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Scenes/TopBar.scene"));
        bar = UIController::Instance();
        ASSERT_TRUE(bar);

        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        // The object is switched off before the component is added. It serves as a holder for the
        // configs, and the instance pointers are set by hand below.
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        // The registry in place, not one in the run's context: the bar (a scene above the run) and
        // the root's player-data host read the registry in place.
        Brivo::ResLoad::instance = registry;
        // There is one instance pointer on the derived class and one on the base class. Both are
        // set, so that code going through either of them reaches the same registry.
        Varnel::ResLoadBase::_instance = registry;
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        tuning = registry->GeneralConfigs.get();
        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        // Both pointers share one object, so a value written through one is seen through the
        // other.
        data->userDataBase = data->userData;
        // This maximum is the second number in the energy texts below, as in 3/5.
        data->tuning.MissionEnergyMax = 5;

    }
    void TearDown() override {
        Brivo::AnimatorExtensions::ClearLists();
        ScenesTest::TearDown();
    }

    // Writes the slot directly and does not refresh the bar, so a test can set up an amount first
    // and then check which call makes the bar show it.
    void SetCoins(std::int32_t coins) { data->userData->setInt(IntValues::Coins, coins); }
    void SetEnergy(std::int32_t energy) { data->userData->setInt(IntValues::Mission_Energy, energy); }
    void SetStuntScore(std::int32_t score) {
        root->runtimeStatisticsDataValues->SetValue(Brivo::Enums::RUNTIMESTAT::StuntScoreGained, score);
    }
    // A missing text gives a marker string, so a broken reference shows up as a readable mismatch
    // and not as a crash.
    static std::string Shown(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->text() : "<none>"; }
    engine::Transform* Indicator() const { return bar->topLeftCornerIndicator.Get()->transform(); }
    std::string IconSprite() const {
        return bar->topLeftCornerIndicatorImage.Get()->GetComponent<engine::Image>()->sprite().key;
    }

    std::unique_ptr<rendertest::TempContent> content_;
    Brivo::ResLoad* registry = nullptr;
    Brivo::GeneralConfigsAsset* tuning = nullptr;
    Brivo::Main* root = nullptr;
    Brivo::DataHandler* data = nullptr;
    UIController* bar = nullptr;
};

// The references have different types, so they are cast to plain pointers to be checked in one
// loop. A null among them means that the scene no longer fills that field.
TEST_F(TopBar, TheAuthoredBarIsWiredAndAStartGrantsNothing) {
    for (const void* ref : {static_cast<const void*>(bar->UIResourceCanvas.Get()), static_cast<const void*>(bar->CoinsHolder.Get()),
                            static_cast<const void*>(bar->EnergyHolder.Get()), static_cast<const void*>(bar->PowerIcon.Get()),
                            static_cast<const void*>(bar->topLeftCornerShine.Get()),
                            static_cast<const void*>(bar->topLeftCornerIndicator.Get()),
                            static_cast<const void*>(bar->topLeftCornerIndicatorImage.Get()),
                            static_cast<const void*>(bar->GameTip.Get()), static_cast<const void*>(bar->CoinCountText.Get()),
                            static_cast<const void*>(bar->EnergyCountText.Get()),
                            static_cast<const void*>(bar->EnergyTimerText.Get()),
                            static_cast<const void*>(bar->PowerCountText.Get()), static_cast<const void*>(bar->GameTipText.Get()),
                            static_cast<const void*>(bar->ModelCamera.Get()), static_cast<const void*>(bar->ModelHandler.Get())})
        EXPECT_TRUE(ref);
    EXPECT_TRUE(bar->UIResourceCanvas.Get()->CanvasPanel.Get());
    EXPECT_EQ(bar->currentTopLeftResource, Resource::Coins);

    SetCoins(40);
    // Several frames run so that a gift made after the first one would show as well. The total is
    // checked too, since a grant that was spent again would leave the amount at 40.
    Frames(5);
    EXPECT_EQ(data->CurrentCoinAmount(), 40) << "no coins for starting the game";
    EXPECT_EQ(data->userData->getInt(IntValues::TotalCoinsGained), 0);
}

TEST_F(TopBar, ASecondBarTakesOverAndSaysSo) {
    // The newer bar becomes the instance, so code that goes through Instance reaches this one from
    // here on, and the change is logged as an error.
    auto* second = engine::SceneObject::Create("SecondBar")->AddComponent<UIController>();
    EXPECT_EQ(UIController::Instance(), second);
    EXPECT_TRUE(Logged(engine::LogType::Error, "multiple instances of MenuController"));
}

// Below the maximum the countdown shows, and at the maximum it is hidden and its text cleared.
// With energy switched off the method leaves the count alone, which the placeholder text makes
// visible.
TEST_F(TopBar, EnergyTextAndCountdown) {
    struct Case {
        const char* name;
        std::int32_t energy;
        bool disabled;
        const char* text;
        bool timerShown;
    };
    const Case cases[] = {
        {"3 of 5", 3, false, "3/5", true},
        {"full", 5, false, "5/5", false},
        {"none", 0, false, "0/5", true},
        {"energy switched off", 3, true, "untouched", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tuning->BooleanFlags = static_cast<decltype(tuning->BooleanFlags)>(
            c.disabled ? static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::MissionEnergyDisabled) : 0);
        bar->EnergyCountText.Get()->setText("untouched");
        engine::Text* timer = bar->EnergyTimerText.Get();
        // The countdown starts with a text and hidden, the opposite of what each enabled case
        // expects in at least one respect, so an update that did nothing would be noticed.
        timer->setText("09:59");
        timer->gameObject()->SetActive(false);
        SetEnergy(c.energy);
        bar->UpdateEnergyText();
        EXPECT_EQ(Shown(bar->EnergyCountText), c.text);
        EXPECT_EQ(timer->gameObject()->activeSelf(), c.timerShown);
        // The text is checked just for full energy. The disabled case makes no statement about it.
        if (!c.timerShown && !c.disabled) {
            EXPECT_EQ(timer->text(), "");
        }
    }
}

// No test line refreshes the bar here: the player data does so itself when energy is used, given
// or filled. From 5 the steps are 4, 5, 4 and 5 again, and the full state also hides the
// countdown.
TEST_F(TopBar, EnergyFollowsThePlayerData) {
    SetEnergy(5);
    data->UseOneEnergy();
    EXPECT_EQ(Shown(bar->EnergyCountText), "4/5");
    data->GiveCurrency(Brivo::Enums::GLOBALTYPE::Currency_Energy, 1, true);
    EXPECT_EQ(Shown(bar->EnergyCountText), "5/5");
    data->UseOneEnergy();
    data->FillEnergy();
    EXPECT_EQ(Shown(bar->EnergyCountText), "5/5");
    EXPECT_FALSE(bar->EnergyTimerText.Get()->gameObject()->activeSelf());
}

TEST_F(TopBar, TheCountdownTicksInRealTimeWhileTheHolderShows) {
    // A recovery takes 600 s and began 30 s ago, so 570 s remain. Ticks count 10,000,000 to the
    // second. The tolerance of 1 s covers the real time that passes between writing the timer and
    // reading it.
    tuning->MissionEnergyRecoveryInterval = 600;
    SetEnergy(2);
    // Recovery started 30 s ago.
    data->userData->setLong(Varnel::UserDataHandling::LongValues::Mission_Timer,
                            Varnel::Tools::getTicks() - 30LL * 10'000'000LL);
    bar->SetEnergyVisible(true);
    EXPECT_TRUE(bar->missionTimerRoutine.IsValid());
    EXPECT_NEAR(bar->energyRestoreTime, 570.0, 1.0);
    // The expected text is formatted from the bar's own remaining time, because the exact second
    // depends on the real clock.
    EXPECT_EQ(Shown(bar->EnergyTimerText), Varnel::Tools::returnTimeInMinutesSecondsFormat(bar->GetEnergyRestoreTime()));
    // Hiding the holder also has to end the routine, which would otherwise go on ticking for a
    // text that is not on show.
    bar->SetEnergyVisible(false);
    EXPECT_FALSE(bar->missionTimerRoutine.IsValid());
    EXPECT_FALSE(bar->EnergyHolder.Get()->gameObject()->activeSelf());

    // Before any recovery started the facade answers seconds since year 1: no overflow, no countdown.
    SetEnergy(5);
    data->userData->setLong(Varnel::UserDataHandling::LongValues::Mission_Timer, 0);
    bar->CalcEnergyRestoreTime();
    EXPECT_EQ(bar->GetEnergyRestoreTime(), 0);
    // A remaining time of 0 hides the countdown instead of showing zeros.
    bar->UpdateEnergyTimerText(bar->GetEnergyRestoreTime());
    EXPECT_FALSE(bar->EnergyTimerText.Get()->gameObject()->activeSelf());
}

// The last argument of GiveCurrency decides whether the bar is refreshed. The amounts run 100, 70,
// 75, 80 and 70, while the text stops at 75 after the second gift, which asks for no refresh.
TEST_F(TopBar, CoinsFollowSpendsAndGiftsWhileCoinsShow) {
    SetCoins(100);
    ASSERT_TRUE(data->TrySpendCoins(30));
    EXPECT_EQ(Shown(bar->CoinCountText), "70");
    EXPECT_EQ(bar->currentUICoinValue, 70);
    data->GiveCurrency(Brivo::Enums::GLOBALTYPE::Currency_Coins, 5, true);
    EXPECT_EQ(Shown(bar->CoinCountText), "75");
    data->GiveCurrency(Brivo::Enums::GLOBALTYPE::Currency_Coins, 5, false);
    EXPECT_EQ(Shown(bar->CoinCountText), "75") << "a gift without a refresh";

    // Stunt points on show: coins change under them without showing.
    bar->currentTopLeftResource = Resource::Stunts;
    ASSERT_TRUE(data->TrySpendCoins(10));
    EXPECT_EQ(Shown(bar->CoinCountText), "75");
}

// StuntUp acts as a marker for a single spend: it decides whether a failed spend shows the tip,
// and it is back at 0 afterwards whatever the outcome. A marker left set would show the tip on a
// later spend that did not ask for it.
TEST_F(TopBar, AShortSpendShowsTheTipOnlyWhenTheSceneAskedForIt) {
    struct Case {
        const char* name;
        std::int32_t stuntUp;
        bool tip;
    };
    for (const Case& c : {Case{"marker set", 1, true}, Case{"marker clear", 0, false}}) {
        SCOPED_TRACE(c.name);
        // The tip is hidden and emptied in each round, so the second case cannot pass or fail on
        // what the first one left behind.
        bar->GameTip.Get()->SetActive(false);
        bar->GameTipText.Get()->setText("");
        bar->StuntUp = c.stuntUp;
        SetCoins(5);
        EXPECT_FALSE(data->TrySpendCoins(6));
        EXPECT_EQ(bar->GameTip.Get()->activeSelf(), c.tip);
        EXPECT_EQ(Shown(bar->GameTipText), c.tip ? bar->NotEnoughCoinsTip : "");
        EXPECT_EQ(bar->StuntUp, 0);
    }
    bar->StuntUp = 1;
    SetCoins(5);
    // Spending exactly what is there goes through: 5 of 5 coins.
    EXPECT_TRUE(data->TrySpendCoins(5));
    EXPECT_EQ(bar->StuntUp, 0) << "a spend that goes through clears the marker too";
}

// Resource and icon change at the half turn, not at the request. That is why coins are still
// current after two frames and stunt points after six.
TEST_F(TopBar, TheCounterFlipsInTwoHalfTurnsAndTakesTheLastAmount) {
    bar->automaticResourceFlipTimer = 3.0f;
    bar->Tween_FlipTopLeftResource(Resource::Stunts, 120);
    EXPECT_TRUE(bar->topLeftResourceFlipOnGoing);
    // A value of -1 switches off the automatic return, so it cannot start a second turn while this
    // one is running.
    EXPECT_EQ(bar->automaticResourceFlipTimer, -1.0f);
    Frames(2);
    // A request while it turns only records its amount.
    bar->automaticResourceFlipTimer = 3.0f;
    bar->Tween_FlipTopLeftResource(Resource::Coins, 77);
    EXPECT_EQ(bar->automaticResourceFlipTimer, -1.0f);
    EXPECT_EQ(bar->currentTopLeftResource, Resource::Coins);
    Frames(4);  // past the first half turn
    // The second request asked for coins, yet the turn ends on stunt points: a request made during
    // a turn changes the amount but not the resource.
    EXPECT_EQ(bar->currentTopLeftResource, Resource::Stunts);
    EXPECT_EQ(IconSprite(), bar->StuntSprite);
    EXPECT_EQ(Shown(bar->CoinCountText), "77") << "the amount recorded last";
    // The second half turn runs with x mirrored. Once the turn is over, scale and rotation must be
    // back at their plain values, or the next flip would start from a skewed indicator.
    EXPECT_EQ(Indicator()->localScale(), glm::vec3(-1, 1, 1));
    EXPECT_TRUE(bar->topLeftResourceFlipOnGoing);
    Frames(5);
    EXPECT_FALSE(bar->topLeftResourceFlipOnGoing);
    EXPECT_EQ(Indicator()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Indicator()->localEulerAngles(), glm::vec3(0.0f));

    // Already on show: nothing turns.
    bar->Tween_FlipTopLeftResource(Resource::Stunts, 5);
    EXPECT_FALSE(bar->topLeftResourceFlipOnGoing);

    // 7 is not a known resource. It is reported as an error, and the call passes no amount.
    bar->Tween_FlipTopLeftResource(static_cast<Resource>(7));
    EXPECT_TRUE(Logged(engine::LogType::Error, "Unhandled topLeftResource"));
}

// The timer of 0.25 s survives two frames (0.2 s) and runs out in the third (0.3 s), which starts
// the turn. Nobody passes an amount here, so the 321 must come from the player data.
TEST_F(TopBar, CoinsComeBackOnTheirOwnAfterStuntPointsShowed) {
    bar->currentTopLeftResource = Resource::Stunts;
    SetCoins(321);
    bar->automaticResourceFlipTimer = 0.25f;
    Frames(2);
    EXPECT_FALSE(bar->topLeftResourceFlipOnGoing);
    Frames(1);
    EXPECT_TRUE(bar->topLeftResourceFlipOnGoing);
    Frames(11);
    EXPECT_EQ(bar->currentTopLeftResource, Resource::Coins);
    EXPECT_EQ(Shown(bar->CoinCountText), "321");
    EXPECT_EQ(IconSprite(), bar->CoinSprite);
}

// The rate is the new score over the full time: 150 / 2 s = 75 points per second, so the 50 new
// points take 50 / 75 = 0.667 s. From 0 all 150 points are new and take the full 2 s. The fixed
// setting skips this and uses the full time in any case.
TEST_F(TopBar, StuntScrollDurationFollowsTheRateUnlessFixed) {
    struct Case {
        const char* name;
        float d;
        bool fixed;
        std::int32_t previous, next;
        float duration;
    };
    // In the last two rows the score or the scroll time is 0, which would put a zero into a
    // division. Both have to give a duration of 0 instead.
    const Case cases[] = {
        {"slower than the full time", 2.0f, false, 100, 150, 50.0f / 75.0f},
        {"all of it new", 2.0f, false, 0, 150, 2.0f},
        {"fixed", 2.0f, true, 100, 150, 2.0f},
        {"no score yet", 2.0f, false, 0, 0, 0.0f},
        {"no scroll time", 0.0f, false, 100, 150, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tuning->gameplayUiSettings.stuntScoreScrollDuration = c.d;
        tuning->gameplayUiSettings.fixedStuntScoreDuration = c.fixed;
        EXPECT_NEAR(UIController::StuntScrollDuration(c.previous, c.next), c.duration, 1e-5f);
    }
}

TEST_F(TopBar, StuntPointsScrollThenCoinsReturn) {
    tuning->gameplayUiSettings.stuntScoreScrollDuration = 2.0f;
    bar->currentTopLeftResource = Resource::Stunts;
    bar->currentUIStuntPointsValue = 100;
    SetStuntScore(163);
    SetCoins(9);
    bar->UpdateStuntPointsText();
    // The stored value jumps to the new score at once, while the text catches up over the
    // following frames.
    EXPECT_EQ(bar->currentUIStuntPointsValue, 163);
    EXPECT_FLOAT_EQ(bar->automaticResourceFlipTimer, 4.0f);
    // 63 points over 63 / (163 / 2) = 0.773 s, 8.15 points per 0.1 s frame, rounded up.
    EXPECT_EQ(Shown(bar->CoinCountText), "100");
    // The first step is 100 + 8.15 = 108.15, shown as 109, and the next 116.3, shown as 117. The
    // eighth would reach 165.2 and is held at 163, so the counter does not run past the score.
    const char* expected[] = {"109", "117", "125", "133", "141", "149", "158", "163"};
    for (const char* e : expected) {
        Frames(1);
        EXPECT_EQ(Shown(bar->CoinCountText), e);
    }
    // By now 8 + 10 frames, or 1.8 s, have passed since the update. The turn is already running
    // although the timer began at 4 s, so the end of the scroll shortens the wait.
    Frames(10);
    EXPECT_TRUE(bar->topLeftResourceFlipOnGoing) << "a second after the scroll, coins come back";
    // Ten more frames are enough to finish the turn, after which the coins set at the start are on
    // show.
    Frames(10);
    EXPECT_EQ(bar->currentTopLeftResource, Resource::Coins);
    EXPECT_EQ(Shown(bar->CoinCountText), "9");
}

TEST_F(TopBar, PowerCountAndItsAnimation) {
    struct Case {
        std::int32_t count;
        const char* text;
    };
    // A negative count is shown as 0, so the bar does not print x-2.
    for (const Case& c : {Case{3, "x3"}, Case{0, "x0"}, Case{-2, "x0"}}) {
        SCOPED_TRACE(c.count);
        bar->UpdatePowerCountText(c.count);
        EXPECT_EQ(Shown(bar->PowerCountText), c.text);
    }

    // The icon's animator: its second child holds the text that the animation fades.
    engine::SceneObject* icon = engine::SceneObject::Create("PowerIconAnim");
    auto* animator = icon->AddComponent<engine::Animator>();
    std::string error;
    animator->setRuntimeAnimatorController(
        engine::AssetStore::Load<engine::RuntimeAnimatorController>("PowerIcon.controller", &error));
    ASSERT_TRUE(animator->runtimeAnimatorController()) << error;
    // Glow is attached before Count, so that Count becomes the second child. Swapping the two
    // would leave the bar looking for the text on the wrong object.
    engine::SceneObject::Create("Glow")->transform()->SetParent(icon->transform(), false);
    engine::SceneObject* count = engine::SceneObject::Create("Count");
    count->transform()->SetParent(icon->transform(), false);
    auto* text = count->AddComponent<engine::Text>();
    bar->powerIconAnimator = animator;

    // The trigger is not set while the icon is inactive, so no animation is left waiting for the
    // moment when the icon is shown again.
    icon->SetActive(false);
    bar->PlayPowerDecreaseAnim();
    EXPECT_FALSE(animator->GetTrigger("Play")) << "a hidden icon does not play";
    icon->SetActive(true);
    bar->PlayPowerDecreaseAnim();
    EXPECT_TRUE(animator->GetTrigger("Play"));
    // Stopping takes back a Play that has not been used yet, sets Reset and makes the text fully
    // transparent, so the count does not stay on screen half faded.
    bar->StopPowerDecreaseAnim();
    EXPECT_FALSE(animator->GetTrigger("Play"));
    EXPECT_TRUE(animator->GetTrigger("Reset"));
    EXPECT_EQ(text->color(), glm::vec4(1, 1, 1, 0));
}

TEST_F(TopBar, TheRunsPowerCountReachesTheBarThroughTheRootsHost) {
    // The root came up with the bar: the run reaches it through its context's host.
    Brivo::RunHost& host = Brivo::RunContext::Current().Host();
    // The empty host would accept the calls below and do nothing, so the test first makes sure
    // that the root has put its own host in place.
    ASSERT_NE(&host, &Brivo::RunHost::None());
    host.UpdatePowerCountText(4);
    EXPECT_EQ(Shown(bar->PowerCountText), "x4");

    // Between scenes there is no bar: the run's count goes nowhere, and nothing fails.
    engine::SceneObject::Destroy(bar->gameObject());
    // One frame passes so that the destruction is complete before the instance is read. The host
    // belongs to the root and stays usable without the bar.
    Frames(1);
    ASSERT_EQ(UIController::Instance(), nullptr);
    host.UpdatePowerCountText(2);
    host.PlayPowerDecreaseAnim();
    EXPECT_FALSE(Logged(engine::LogType::Error, ""));
}

// Checks the switches for the whole canvas, the menu items and the gameplay items separately,
// since each of them covers a different set of holders.
TEST_F(TopBar, VisibilitySwitches) {
    bar->EnableDisableResources(true);
    EXPECT_TRUE(bar->UIResourceCanvas.Get()->gameObject()->activeSelf());
    bar->EnableDisableResources(false);
    EXPECT_FALSE(bar->UIResourceCanvas.Get()->gameObject()->activeSelf());

    // The tokens holder is switched on first. If it were already hidden, the check after the call
    // would prove nothing.
    bar->CharacterTokensHolder.Get()->gameObject()->SetActive(true);
    bar->SetMenuItemsVisibility(false);
    EXPECT_FALSE(bar->EnergyHolder.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(bar->CharacterTokensHolder.Get()->gameObject()->activeSelf());

    struct Case {
        const char* name;
        bool instakill, visible, iconShown;
    };
    // When one hit ends the run, the power icon stays hidden even with the gameplay items visible,
    // while the pause button follows the visible flag in all three cases.
    for (const Case& c : {Case{"shown", false, true, true}, Case{"hidden", false, false, false},
                          Case{"one hit ends the run", true, true, false}}) {
        SCOPED_TRACE(c.name);
        tuning->BooleanFlags = static_cast<decltype(tuning->BooleanFlags)>(
            c.instakill ? static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::EnableInstakill) : 0);
        bar->SetGameplayItemsVisibility(c.visible);
        EXPECT_EQ(bar->PowerIcon.Get()->gameObject()->activeSelf(), c.iconShown);
        EXPECT_EQ(bar->PauseButton.Get()->gameObject()->activeSelf(), c.visible);
    }
    // The second argument alone brings up the close button; the background is asked to stay off in
    // the same call.
    bar->EnableDisableTopBarBackground(false, true);
    EXPECT_TRUE(bar->CloseButton.Get()->gameObject()->activeSelf());
}

// The safe area spans 50 to 950 of 1000 in width and 100 to 1800 of 2000 in height. As anchors
// that is 0.05 to 0.95 and 0.05 to 0.9. With the flag set, just the top anchor takes its value
// (0.9) and the other edges stay at the screen border.
TEST_F(TopBar, OnlyTheTopEdgeFollowsTheSafeArea) {
    engine::Screen::SetSize(1000, 2000, 0);
    engine::Screen::SetSafeArea({50, 100, 900, 1700});
    engine::RectTransform* panel = bar->UIResourceCanvas.Get()->CanvasPanel.Get();
    UIController::ResizeToSafeArea(bar->UIResourceCanvas.Get(), true);
    EXPECT_EQ(panel->anchorMin(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(panel->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->anchorMax().y, 0.9f);
    // The same panel is resized again without the flag, so the left, right and bottom anchors must
    // now move in from the border as well.
    UIController::ResizeToSafeArea(bar->UIResourceCanvas.Get(), false);
    EXPECT_FLOAT_EQ(panel->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(panel->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(panel->anchorMax().x, 0.95f);
    // The screen size and safe area are set through static calls, so they are put back for the
    // tests that follow.
    engine::Screen::ResetForTests();
}

TEST(TopBarText, ThePesoSignIsSpelledOut) {
    EXPECT_TRUE(UIController::TextMeshProCanRender(nullptr, "100 coins"));
    // The literal is split after the three UTF-8 bytes of the sign, because a hex escape takes in
    // all hex digits that follow and would swallow the 99.
    EXPECT_FALSE(UIController::TextMeshProCanRender(nullptr, "\xE2\x82\xB1" "99"));
    // The sign occurs twice, to show that each occurrence is replaced and not just the first, with
    // the text around it unchanged.
    EXPECT_EQ(UIController::FilterOrReplaceBadCharacters(nullptr, "\xE2\x82\xB1" "99 or \xE2\x82\xB1" "1"), "PHP99 or PHP1");
}

}  // namespace
