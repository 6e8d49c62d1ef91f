// The run's result on its real template: what one run pays into the archive and how often, the
// stars it lights one after another, the level text and the faces, the banner, and where every run
// choice leads (also with forced adverts due and without mission energy).
#include <string>

#include "RunPanelRig.h"
#include "core/config/FeatureOnOffAssetBase.h"
#include "core/enums/EnumNames.h"
#include "core/enums/GAMESTATE.h"
#include "core/enums/MissionType.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/MissionsAsset.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/messages/ArchiveMessage.h"
#include "core/messages/StandAloneMessages.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "meta/views/SettlementPanel.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/Mission.h"
#include "playerdata/settings/Settings.h"
#include "tests/meta/MetaTestSupport.h"

namespace paneltest {
namespace {

using Brivo::ArchiveKit;
using Brivo::OpenModel;
using Brivo::SettlementPanelMediator;
using Brivo::UIPanelType;
using Choice = SettlementPanelMediator::RunChoice;
using Varnel::UserDataHandling::IntValues;

// Prepares a finished run in the level, the statistics and the player data, opens the result over
// it and checks what the panel made of it. Opening is the step that pays the run, records its
// level result and sets up stars, texts and layout, so a test changes its inputs before calling
// OpenResult. Leaving is a separate step, through RunClicked or the retry button, which selects
// the mission, spends energy and starts the menu load, with an advert in between when one is due.
// The payment is tied to the level instance and not to the opening of the panel, so a test that
// needs a second payment installs another level.
class SettlementPanel : public RunPanelRig {
protected:
    // The base comes first because it creates the registry, statistics, data and level that are
    // filled here. Eight missions make index 7 the last one, which the level text and the run
    // choices both use. Coins (7) and fragments (3) differ so that one cannot pass for the other.
    void SetUp() override {
        RunPanelRig::SetUp();
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        registry->missionsAsset->Missions.resize(8);
        stats->PlayMode = Brivo::PLAYMODE::mission;
        stats->MissionType = Brivo::Enums::MissionType::Run;
        stats->CurrentMissionIndex = 0;
        data->SelectedMissionIndex(0);
        data->userData->setInt(IntValues::Mission_Energy, 3);
        level->currentLevelGetCoinNum = 7;
        level->currentLevelGetSkinFragmentNum = 3;
        root->SetGameState(Brivo::Enums::GAMESTATE::Game);
    }
    void SetFlag(Brivo::BOOLEANFLAGS flag, bool on) {
        const auto bit = static_cast<std::int32_t>(flag);
        // Changes one bit and leaves the other flags alone: with flags 101 and bit 100, off gives
        // 001 and on gives 101 again.
        tuning->BooleanFlags = on ? (tuning->BooleanFlags | bit) : (tuning->BooleanFlags & ~bit);
    }
    // The win goes both into the statistics, where true becomes 1 star gained and false 0, and
    // into the model handed to the panel, so the two sources agree.
    SettlementPanelMediator* OpenResult(bool win) {
        stats->StarsGained = win;
        return Open<SettlementPanelMediator>(UIPanelType::SettlementPanel, OpenModel{0, win});
    }
    // The faces are switched through their canvas groups, so being shown means fully opaque and
    // taking input. A missing group counts as not shown.
    static bool Shown(engine::CanvasGroup* group) { return group && group->alpha() == 1.0f && group->blocksRaycasts(); }
};

TEST_F(SettlementPanel, ARunPaysItsCoinsAndFragmentsOnceAndRecordsItsLevelResult) {
    // Opening pays, so the balances are taken before it and the checks compare against them.
    const int coins = ArchiveKit::Coin();
    const int pieces = ArchiveKit::RolePiece();
    stats->SetValue(Brivo::Enums::RUNTIMESTAT::MissionDistanceRan, 800);
    // Has to exist before the panel opens, or it would miss the change announced by the payment.
    metatest::Counter<Brivo::ArchiveMessage::CoinValueChanged> coinChanges;
    SettlementPanelMediator* panel = OpenResult(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(ArchiveKit::Coin(), coins + 7);
    EXPECT_EQ(ArchiveKit::RolePiece(), pieces + 3);
    const Brivo::GameLevelData* result = ArchiveKit::GetCurrentMap(0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->propValue, "800");
    EXPECT_EQ(result->star, 2) << "800 m of the first level's 300, 600 and 1000";
    EXPECT_EQ(panel->View()->TxtCoinNum.Get()->text(), std::to_string(coins + 7)) << "the balance after the payment";
    EXPECT_EQ(panel->View()->TxtGetCoinNum.Get()->text(), "<color=#FDFBF4>+</color>7");
    EXPECT_EQ(panel->View()->TxtSkinFragmentNum.Get()->text(), "<color=#FDFBF4>+</color>3");
    EXPECT_EQ(panel->View()->TxtStarNum.Get()->text(), std::to_string(ArchiveKit::GetTotalStar()));
    EXPECT_EQ(coinChanges.count, 1);

    // The mission's victory and the run's end both open it: the run still pays once.
    MorvaneUI::UIManger::ClosePanel<SettlementPanelMediator>();
    // The level instance is still the same, so this open finds a run that has already been paid.
    OpenResult(true);
    EXPECT_TRUE(Visible<SettlementPanelMediator>());
    EXPECT_EQ(ArchiveKit::Coin(), coins + 7);
    EXPECT_EQ(ArchiveKit::RolePiece(), pieces + 3);
    EXPECT_EQ(panel->View()->TxtGetCoinNum.Get()->text(), "<color=#FDFBF4>+</color>7") << "it still shows the run's coins";

    // The next run pays again, a run without coins too (its change is still announced).
    MorvaneUI::UIManger::ClosePanel<SettlementPanelMediator>();
    engine::SceneObject* nextObject = engine::SceneObject::Create("NextLevel");
    nextObject->SetActive(false);
    auto* next = nextObject->AddComponent<Brivo::LevelManager>();
    // A new level instance is what makes a new run for the payment. No coins were set on this one,
    // so it pays 0: the balance stays while the change is announced a second time.
    Brivo::LevelManager::SetInstance(next);
    OpenResult(false);
    EXPECT_EQ(ArchiveKit::Coin(), coins + 7);
    EXPECT_EQ(coinChanges.count, 2) << "the reopen paid nothing, the next run's none was announced";
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(SettlementPanel, WinsLightTheirStarsOneAfterAnotherLossesNone) {
    struct Case {
        const char* name;
        bool win;
        bool oneStarMissions;
        int completion;
        int stars;
    };
    // A loss lights none, although its mission has a completion of 2. A win normally lights as
    // many stars as the mission's completion, here 2. With one-star missions switched on a win
    // lights all 3, although the completion is 1.
    const Case cases[] = {
        {"a loss", false, false, 2, 0},
        {"a win of a two-star mission", true, false, 2, 2},
        {"a win with one-star missions", true, true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag and the completion are both set before the open, since StarsToLight is checked
        // straight after it.
        SetFlag(Brivo::BOOLEANFLAGS::UseOneStarMissions, c.oneStarMissions);
        registry->missionsAsset->Missions[0].completion = c.completion;
        SettlementPanelMediator* panel = OpenResult(c.win);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->View(), nullptr);
        EXPECT_EQ(panel->StarsToLight(), c.stars);
        EXPECT_EQ(Shown(panel->View()->Win.Get()), c.win);
        EXPECT_EQ(Shown(panel->View()->Fail.Get()), !c.win);
        // Each star waits for the one before it: a light clip is 0.4 s.
        std::vector<float> lit;
        const float start = engine::Time::time();
        // Starts from the count at the open, so a star that is already lit there is missing from
        // the list and fails the size check.
        int seen = panel->StarsLit();
        // Three stars need 1.2 s. The rest of the 2 s would reveal one star too many.
        while (engine::Time::time() - start < 2.0f) {
            Frame();
            // The comma keeps both steps under the if. Two stars lit in the same frame would add a
            // single entry, so the size check also proves that they come one by one.
            if (panel->StarsLit() != seen) lit.push_back(engine::Time::time() - start), seen = panel->StarsLit();
        }
        ASSERT_EQ(static_cast<int>(lit.size()), c.stars);
        // The expected times are 0.4, 0.8 and 1.2 s after the open, each with a tolerance of 0.05
        // s, which is three frames.
        for (std::size_t i = 0; i < lit.size(); ++i) EXPECT_NEAR(lit[i], 0.4f * static_cast<float>(i + 1), 0.05f) << "star " << i;
        MorvaneUI::UIManger::ClosePanel<SettlementPanelMediator>();
    }
}

TEST_F(SettlementPanel, TheLevelTextNamesChapterAndLevelOfTheMission) {
    // Five levels make a chapter, and both numbers count from 1. Index 4 gives 4 / 5 + 1 = 1 and 4
    // % 5 + 1 = 5, so "1_5"; index 5 starts the next chapter as "2_1"; index 7 gives "2_3".
    const std::pair<int, const char*> cases[] = {{0, "1_1"}, {4, "1_5"}, {5, "2_1"}, {7, "2_3"}};
    for (const auto& [index, name] : cases) {
        SCOPED_TRACE(index);
        stats->CurrentMissionIndex = index;
        SettlementPanelMediator* panel = OpenResult(false);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->View(), nullptr);
        EXPECT_EQ(panel->View()->TxtLevel.Get()->text(), std::string(" CHAPTER3 <color=#FBD600>") + name + "</color>");
        MorvaneUI::UIManger::ClosePanel<SettlementPanelMediator>();
    }
}

TEST_F(SettlementPanel, TheLevelResultRecordedFollowsTheRunsMissionType) {
    using Brivo::Enums::MissionType;
    using Brivo::Enums::RUNTIMESTAT;
    // Every statistic gets a value of its own, so reading the wrong one for a mission type cannot
    // pass unnoticed.
    stats->SetValue(RUNTIMESTAT::MissionDistanceRan, 800);
    stats->SetValue(RUNTIMESTAT::CountMissionItemCollected, 4);
    stats->SetValue(RUNTIMESTAT::StuntsPerformed, 5);
    stats->SetValue(RUNTIMESTAT::CountBreakPoints, 6);
    registry->missionsAsset->Missions[0].completion = 2;
    // Collect_WordCard is the exception: its 2 is the mission's completion and not a statistic. A
    // mission type of None yields 0.
    const std::pair<MissionType, int> cases[] = {
        {MissionType::Run, 800},          {MissionType::Collect_Cup, 4},    {MissionType::Collect_WordCard, 2},
        {MissionType::Get_StarPoint, 5}, {MissionType::Get_BreakPoint, 6}, {MissionType::None, 0},
    };
    for (const auto& [type, value] : cases) {
        SCOPED_TRACE(Brivo::Enums::ToString(type));
        stats->MissionType = type;
        // The value is asked for without opening the panel, so the loop pays nothing and records
        // nothing.
        EXPECT_EQ(SettlementPanelMediator::MissionValue(), value);
    }

    // Without a level in play there is no run to pay, whatever the statistics say.
    Brivo::LevelManager::SetInstance(nullptr);
    stats->MissionType = MissionType::Run;
    const int coins = ArchiveKit::Coin();
    SettlementPanelMediator* panel = OpenResult(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CoinReward(), 0);
    EXPECT_EQ(panel->SkinFragmentReward(), 0);
    EXPECT_EQ(ArchiveKit::Coin(), coins);
}

TEST_F(SettlementPanel, WithTheBannerBothAreasSit160Lower) {
    SettlementPanelMediator* panel = OpenResult(false);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    // Taken from an open before the banner is switched on; these are the positions that the later
    // opens are measured against.
    const glm::vec2 top = panel->View()->TopArea.Get()->anchoredPosition();
    const glm::vec2 middle = panel->View()->MidleArea.Get()->anchoredPosition();
    MorvaneUI::UIManger::ClosePanel<SettlementPanelMediator>();
    Brivo::ABTest::rc_showbanner = "1";
    OpenResult(false);
    // The shift is 160 down on y with x unchanged: an area at y = -50 would move to -210.
    EXPECT_EQ(panel->View()->TopArea.Get()->anchoredPosition(), top - glm::vec2(0, 160));
    EXPECT_EQ(panel->View()->MidleArea.Get()->anchoredPosition(), middle - glm::vec2(0, 160));
    EXPECT_EQ(std::count(Channel().calls.begin(), Channel().calls.end(), "ShowBanner"), 1);
    MorvaneUI::UIManger::ClosePanel<SettlementPanelMediator>();
    Brivo::ABTest::rc_showbanner = "0";
    // Opens once more with the banner off, to show that the shift is worked out from the authored
    // position. A shift that stayed on the area would still leave it 160 too low here.
    OpenResult(false);
    EXPECT_EQ(panel->View()->TopArea.Get()->anchoredPosition(), top) << "back where it was authored";
}

TEST_F(SettlementPanel, EveryRunChoiceLeadsSomewhereAndSaysWhyWhenItCannotGoThePlainWay) {
    struct Case {
        const char* name;
        bool win;
        int selected;
        bool simplifiedFlow;
        int energy;
        bool forcedAds;
        bool interstitial;  // the channel has one to show
        Choice choice;
        bool toast;
        Brivo::Enums::GAMESTATE arrival;
        int selectedAfter;
        int energyAfter;
    };
    using GS = Brivo::Enums::GAMESTATE;
    // A win moves the selection on and keeps the energy, so 0 becomes 1 and 3 stays 3. A loss
    // keeps the selection and spends one, 3 to 2, but never goes below 0. Mission 7 is the last of
    // the eight, so a win there has no next one to select. The simplified flow changes where a win
    // arrives, not what it selects.
    const Case cases[] = {
        {"a win goes to the map with the next mission", true, 0, false, 3, false, false, Choice::NextMission, false, GS::MenuWithoutHome, 1, 3},
        {"a win in the simplified flow goes home", true, 0, true, 3, false, false, Choice::NextMission, false, GS::MainMenu, 1, 3},
        {"a loss spends an energy", false, 0, false, 3, false, false, Choice::Menu, false, GS::MainMenu, 0, 2},
        {"a loss without energy says so and goes home", false, 0, false, 0, false, false, Choice::MenuWithoutEnergy, true, GS::MainMenu, 0, 0},
        {"forced adverts without one to show go on", false, 0, false, 3, true, false, Choice::Menu, true, GS::MainMenu, 0, 2},
        {"a win of the last mission keeps it selected", true, 7, false, 3, false, false, Choice::NextMission, false, GS::MenuWithoutHome, 7, 3},
        {"forced adverts show one first", true, 0, false, 3, true, true, Choice::Interstitial, true, GS::MenuWithoutHome, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework sets up the rig before the first case and tears it down after the
        // last, so the calls in between stay paired. Root, data and level belong to the new rig
        // afterwards, so pointers to them must not be kept from one case to the next.
        if (&c != cases) {  // each case on a fresh rig
            TearDown();
            SetUp();
        }
        SetFlag(Brivo::BOOLEANFLAGS::SimplifiedUIFlow, c.simplifiedFlow);
        SetFlag(Brivo::BOOLEANFLAGS::ForcedAdsEnabled, c.forcedAds);
        auto features = std::make_shared<Varnel::FeatureOnOffAssetBase>();
        // Adverts are enabled here in every case, which leaves the ForcedAdsEnabled flag and the
        // channel's answer to decide whether one is shown.
        features->showAdsEnabled = true;
        engine::SceneObject::Create("Settings")->AddComponent<Varnel::Settings>(features);
        data->userData->setInt(IntValues::Mission_Energy, c.energy);
        data->SelectedMissionIndex(c.selected);
        SettlementPanelMediator* panel = OpenResult(c.win);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->View(), nullptr);
        Channel().hasInters = c.interstitial;
        // Created after the open, so just the toasts of the run choice are counted.
        metatest::Counter<Brivo::PopUpToastMessage> toasts;
        EXPECT_EQ(panel->RunClicked(), c.choice);
        EXPECT_EQ(toasts.count, c.toast ? 1 : 0);
        // Without a toast there is no last message to look at.
        if (toasts.last) {
            // Without a translation the toast says it in English, never the lookup's marker.
            EXPECT_FALSE(toasts.last->Content.empty());
            EXPECT_EQ(toasts.last->Content.find('#'), std::string::npos) << toasts.last->Content;
        }
        EXPECT_EQ(root->GameStartType, "DeathRestart");
        if (c.choice == Choice::Interstitial) {
            EXPECT_EQ(Channel().calls.back(), "ShowInters settlement_panel");
            EXPECT_FALSE(root->menuIsLoading) << "the advert first";
            EXPECT_TRUE(Visible<SettlementPanelMediator>());
            // Copied out first, so the close can be delivered twice whatever happens to the
            // channel's own callback.
            Pellon::Action closed = Channel().intersClose;
            ASSERT_TRUE(closed);
            closed();
            closed();  // a close reported twice goes on once
        }
        // From here both ways meet: once the advert has closed, its case must end just as one
        // without an advert.
        EXPECT_TRUE(root->menuIsLoading);
        EXPECT_FALSE(Visible<SettlementPanelMediator>());
        EXPECT_EQ(root->OverrideGameStateOnMenuLoaded, c.arrival);
        // In the advert case this is also the proof against going on twice: a second step would
        // have selected mission 2 instead of 1.
        EXPECT_EQ(data->SelectedMissionIndex(), c.selectedAfter);
        EXPECT_EQ(data->GetEnergyAmount(), c.energyAfter);
    }
}

// Covers a channel that shows the advert but stays silent about its close. The first press waits
// for the advert and the second goes on without it, so the player is not stuck on the result. A
// loss is used because it spends energy, which makes going on twice visible.
TEST_F(SettlementPanel, ASecondPressGoesOnWhenTheForcedAdvertNeverReportsItsClose) {
    SetFlag(Brivo::BOOLEANFLAGS::ForcedAdsEnabled, true);
    auto features = std::make_shared<Varnel::FeatureOnOffAssetBase>();
    features->showAdsEnabled = true;
    engine::SceneObject::Create("Settings")->AddComponent<Varnel::Settings>(features);
    SettlementPanelMediator* panel = OpenResult(false);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    Channel().hasInters = true;
    Press(panel->View()->BtnRetry.Get());
    EXPECT_FALSE(root->menuIsLoading);
    Press(panel->View()->BtnRetry.Get());
    EXPECT_TRUE(root->menuIsLoading);
    // One energy of the 3 is spent for the two presses together, not one for each.
    EXPECT_EQ(data->GetEnergyAmount(), 2);
    // The close arrives after the run has already gone on. If it were acted on, it would spend
    // another energy and leave 1.
    Channel().intersClose();
    EXPECT_EQ(data->GetEnergyAmount(), 2) << "the late close changes nothing";
}

}  // namespace
}  // namespace paneltest
