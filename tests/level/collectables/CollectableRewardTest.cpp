// What a pick-up gives, per kind, on collectables placed by the block code into a live block.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/root/Main.h"
#include "engine/loop/Loop.h"
#include "framework/event/EventKit.h"
#include "level/EnergyController.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionsAsset.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runmodes/skills/SkillExecuter.h"
#include "tests/level/collectables/CollectableRig.h"

namespace collecttest {
namespace {

using Brivo::EnergyType;
using Brivo::Enums::GLOBALTYPE;
using Brivo::Enums::MissionType;
using STAT = Brivo::Enums::RUNTIMESTAT;

// Power-ups as the skill runner sees them: which ones run, what was started and restarted.
class RecordingExecuter : public Varnel::Skills::SkillExecuter {
public:
    // Grows with each activation and is not shortened by this class, so a skill started once
    // counts as running for the rest of the test.
    std::vector<GLOBALTYPE> running;
    std::vector<GLOBALTYPE> started;
    std::vector<GLOBALTYPE> restarted;

    bool IsFirstSkillGroupRunning(GLOBALTYPE type) const override {
        return std::find(running.begin(), running.end(), type) != running.end();
    }
    // Records the call and leaves running alone: a restart keeps the one entry that the activation
    // made.
    void RestartFirstSkill(GLOBALTYPE type) override { restarted.push_back(type); }
    // The entry added to running makes a second pick-up of the same kind find its skill active.
    // The asset is dereferenced unchecked, so a skill needs its entry in ItemAssetsDict, which the
    // fixture fills for four skills.
    void ActivateNewItemAssetSkills(std::shared_ptr<Brivo::ItemAsset> itemAsset) override {
        started.push_back(itemAsset->globalType);
        running.push_back(itemAsset->globalType);
    }
};

// A HUD that keeps every flight request until the test lands or drops it.
class FlightRecorder {
public:
    FlightRecorder() {
        // The lambda holds this, so the recorder has to stay at its address while registered. The
        // destructor unregisters it before the vector it writes to is gone.
        proxy_ = MorvaneEvent::MakeProxy<Brivo::CollectableObjFlyToTargetArgsRef>(
            [this](const Brivo::CollectableObjFlyToTargetArgsRef& request) { requests.push_back(request); });
        MorvaneEvent::EventKit::Register({proxy_});
    }
    ~FlightRecorder() { MorvaneEvent::EventKit::Unregister(*std::static_pointer_cast<MorvaneEvent::EventProxy<>>(proxy_)); }

    // The end of a flight as the HUD runs it: the pooled object back, then the callback.
    void Land(std::size_t i) {
        // Copied rather than referenced, because a callback that led to a new request would append
        // to requests and could move its elements.
        auto request = requests[i];
        // Both the object and its pool item may be absent, and an item that is already inactive is
        // not returned a second time.
        if (auto* lane = request->objectToFly ? request->objectToFly->GetComponent<LaneObject>() : nullptr)
            if (lane->MyPoolItem && lane->MyPoolItem->IsActive()) lane->MyPoolItem->ReturnToPool(true);
        request->CallbackEnd();
    }

    // In order of arrival. Landing leaves the entry in place, so indices stay valid and a callback
    // can be run twice; clearing the vector is how a test drops a flight.
    std::vector<Brivo::CollectableObjFlyToTargetArgsRef> requests;

private:
    std::shared_ptr<MorvaneEvent::IEventProxy> proxy_;
};

// Adds to the rig what a reward writes to: run statistics, a recording skill runner, user data,
// the energy controller and two missions. A test calls StartRun, then Place, and triggers the
// pick-up itself.
class Rewards : public CollectableRig {
protected:
    static constexpr int kCupTarget = 4;
    static constexpr int kSavedCups = 1;

    void SetUp() override {
        // Has to come first: registry and level, which the lines below fill in, are set up by the
        // base fixture.
        CollectableRig::SetUp();
        // A static flag outlives the fixture, so it is cleared here as well as in TearDown; a
        // first-person case would otherwise raise the coin value in a later test.
        Varnel::Skills::FirstPersonSkill::FirstPersonActive = false;
        auto& infos = registry->laneObjectInfoAsset->infos;
        // The rig marks and pools its own kinds; these four are additional, and each needs both
        // the asset type here and a pool below before the placement can use it.
        for (LaneObjectType c : {LaneObjectType::Collectable_PowerIcon, LaneObjectType::Collectable_CharSkinFragment,
                                 LaneObjectType::Collectable_VillainToken, LaneObjectType::Collectable_Pogostick})
            infos[static_cast<std::size_t>(c)].LaneObjectAssetType = Brivo::LaneObjectAssetType::Collectable;
        for (LaneObjectType t : {LaneObjectType::Collectable_PowerIcon, LaneObjectType::Collectable_CharSkinFragment,
                                 LaneObjectType::Collectable_VillainToken, LaneObjectType::Collectable_Pogostick})
            AddPool(t, true);
        // Three batteries fill the counter: one or two leave the skill unstarted, the third starts
        // it.
        registry->GeneralConfigs->EnergyBatteryNumForBrooster = 3;

        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        // Points at the object Main holds, not at a copy, so values written by StartRun and values
        // counted by rewards meet in one place.
        stats = root->runtimeStatisticsDataValues;
        executer = engine::SceneObject::Create("Skills")->AddComponent<RecordingExecuter>();
        root->skillExecuter = executer;
        // Skill_Brooster has no pick-up of its own in these tests; it is registered for the full
        // battery counter.
        for (GLOBALTYPE g : {GLOBALTYPE::Skill_Magnet, GLOBALTYPE::Skill_DoubleCoins, GLOBALTYPE::Skill_Pogostick, GLOBALTYPE::Skill_Brooster}) {
            auto item = std::make_shared<Brivo::ItemAsset>();
            item->globalType = g;
            registry->ItemAssetsDict[g] = item;
        }
        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        // Both pointers name one object, so coins written through either are seen by SavedCoins.
        data->userDataBase = data->userData;
        energy = level->gameObject()->AddComponent<Brivo::EnergyController>();
        level->energyController = energy;

        // Mission 0: cups, the villain token its target; mission 1: a word.
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        registry->missionDetailsSo = std::make_shared<Brivo::MissionDetailsSO>();
        Brivo::Mission cups;
        cups.MissionGoal = Brivo::Enums::MissionGoal::Collect_VillainToken;
        // All three stages share one target, so the expected numbers do not depend on the stage in
        // use.
        cups.targetMax = {kCupTarget, kCupTarget, kCupTarget};
        Brivo::Mission word;
        word.MissionGoal = Brivo::Enums::MissionGoal::Collect_Letters;
        // Six is the length of "BANANA", repeated for the three stages.
        word.targetMax = {6, 6, 6};
        word.TargetString1 = "BANANA";
        registry->missionsAsset->Missions = {cups, word};
        // Indexed by goal.
        auto& details = registry->missionDetailsSo->infos;
        // Sized to the whole enum so that a goal can serve directly as the index; goals other than
        // the two set below keep default entries.
        details.resize(static_cast<std::size_t>(Brivo::Enums::MissionGoal::COUNT));
        details[static_cast<std::size_t>(cups.MissionGoal)] = {cups.MissionGoal, MissionType::Collect_Cup, LaneObjectType::Collectable_VillainToken};
        details[static_cast<std::size_t>(word.MissionGoal)] = {word.MissionGoal, MissionType::Collect_WordCard, LaneObjectType::None};
    }
    void TearDown() override {
        Varnel::Skills::FirstPersonSkill::FirstPersonActive = false;
        CollectableRig::TearDown();
    }

    // Writes the mission type, index and saved value before InitMission runs. The index has to
    // match the order of Missions in SetUp: 0 for cups, 1 for the word, and -1 for a run without
    // either.
    void StartRun(MissionType type) {
        stats->MissionType = type;
        stats->CurrentMissionIndex = type == MissionType::Collect_Cup ? 0 : type == MissionType::Collect_WordCard ? 1 : -1;
        stats->GrindMissionSavedTargetValue = type == MissionType::Collect_Cup ? kSavedCups : 0;
        energy->InitMission(type);
        // Cleared after InitMission, so the pick-ups meet an unpaused controller whatever state
        // the initialisation leaves.
        energy->paused = false;
    }

    // One collectable of this kind placed into a fresh block.
    Collectable* Place(LaneObjectType type, char16_t letter = 0) {
        // Each call replaces block and promise, so Placed(0) afterwards speaks of the newest
        // collectable and no longer of earlier ones.
        MakeBlock({Single(type, 5)});
        RunJob();
        LaneObject* placed = Placed(0);
        // Stays null when the job placed nothing, so a caller can assert on the result.
        Collectable* c = placed ? placed->gameObject()->GetComponent<Collectable>() : nullptr;
        // Set after the placement, so it overrides any letter the item got there; 0 keeps the item
        // as placed.
        if (c && letter) c->SetLetter(letter);
        return c;
    }

    std::int32_t Stat(STAT s) const { return stats->GetValue(s); }
    // Read from the user data rather than the run statistics, so a coin that reached just one of
    // the two shows up as a difference.
    std::int32_t SavedCoins() const { return data->userData->getInt(Varnel::UserDataHandling::IntValues::Coins); }

    Brivo::Main* root = nullptr;
    Brivo::RuntimeStatisticsData* stats = nullptr;
    Brivo::DataHandler* data = nullptr;
    Brivo::EnergyController* energy = nullptr;
    RecordingExecuter* executer = nullptr;
};

// One row of the table: the kind and run conditions go in, and the remaining values are what a
// single pick-up must leave behind.
struct KindCase {
    const char* what;
    LaneObjectType placed;  // as the block record names it
    MissionType mission;
    bool firstPerson;
    bool runEnding;
    // Expected:
    std::int32_t coins;         // CoinsCollected and the saved coins
    std::int32_t pickUps;       // the level's coin pick-up counter
    // CoinsCollected doubles as the mark for a kind without a counter of its own; counterValue is
    // then not compared.
    STAT counter;               // the kind's own run counter
    std::int32_t counterValue;
    std::vector<GLOBALTYPE> started;
    // A difference and not a level, since the meter need not start at zero.
    std::int32_t powerChange;
    std::int32_t fragments;
};

class RewardPerKind : public Rewards, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RewardPerKind, APickUpPaysItsRewardAndGoesBackToItsPool) {
    const KindCase& c = GetParam();
    StartRun(c.mission);
    // Set after StartRun and before the pick-up; TearDown clears it again, even if an assertion
    // ends the test early.
    Varnel::Skills::FirstPersonSkill::FirstPersonActive = c.firstPerson;
    level->RunEnding = c.runEnding;
    Collectable* item = Place(c.placed);
    ASSERT_NE(item, nullptr);
    // A tenfold coin has no pool of its own. It is a plain coin from the coin pool with another
    // material, so that pool is the one to count.
    const LaneObjectType poolType = c.placed == LaneObjectType::Collectable_Coin10x ? LaneObjectType::Collectable_Coin : c.placed;
    // Proves that the item came from this pool; without it, the zero after the pick-up would also
    // hold for an item that was never taken.
    ASSERT_EQ(Taken(PoolOf(poolType)), 1);
    const int powerBefore = energy->GetRuntimeEnergy(EnergyType::Power).curValueInt;

    // No flight recorder is registered here, so reward and return to the pool are both done by the
    // time this call returns.
    item->CollectedByPlayer();

    EXPECT_EQ(Stat(STAT::CoinsCollected), c.coins);
    EXPECT_EQ(SavedCoins(), c.coins);
    EXPECT_EQ(level->currentLevelGetCoinNum, c.pickUps);
    // Kinds marked with CoinsCollected had that counter compared above.
    if (c.counter != STAT::CoinsCollected) {
        EXPECT_EQ(Stat(c.counter), c.counterValue);
    }
    // Compares whole lists, so an additional or repeated start fails as well as a missing one.
    EXPECT_EQ(executer->started, c.started);
    EXPECT_EQ(energy->GetRuntimeEnergy(EnergyType::Power).curValueInt - powerBefore, c.powerChange);
    EXPECT_EQ(level->currentLevelGetSkinFragmentNum, c.fragments);
    // Without a HUD to fly to, every kind is back in its pool at once and out of its block.
    EXPECT_EQ(Taken(PoolOf(poolType)), 0);
    EXPECT_EQ(Placed(0), nullptr);
    if (poolType == LaneObjectType::Collectable_Coin) {
        // A pooled coin serves as a plain coin again.
        EXPECT_EQ(item->meshRenderer.Get()->sharedMaterial(), level->Effects.CoinMaterial);
        if (c.placed == LaneObjectType::Collectable_Coin10x) {
            EXPECT_EQ(item->overrideMaterial, nullptr);
        }
    }
}

const std::vector<GLOBALTYPE> kNone{};

// A tenfold coin, like a plain one in first person, adds 10 to the run and to the saved coins but
// 1 to the pick-up counter. The battery counts 1 and starts nothing, being two short of the three
// needed. Cases are named by index because the descriptions contain spaces, which a test name may
// not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RewardPerKind,
    ::testing::Values(
        KindCase{"a coin", LaneObjectType::Collectable_Coin, MissionType::None, false, false, 1, 1, STAT::CoinsCollected, 0, kNone, 0, 0},
        KindCase{"a tenfold coin", LaneObjectType::Collectable_Coin10x, MissionType::None, false, false, 10, 1, STAT::CoinsCollected, 0, kNone,
                 0, 0},
        KindCase{"a coin in first person", LaneObjectType::Collectable_Coin, MissionType::None, true, false, 10, 1, STAT::CoinsCollected, 0,
                 kNone, 0, 0},
        KindCase{"a magnet", LaneObjectType::Collectable_Magnet, MissionType::None, false, false, 0, 0, STAT::CountPowerupsCollected, 1,
                 {GLOBALTYPE::Skill_Magnet}, 0, 0},
        KindCase{"double coins", LaneObjectType::Collectable_DoubleCoins, MissionType::None, false, false, 0, 0, STAT::CountPowerupsCollected,
                 1, {GLOBALTYPE::Skill_DoubleCoins}, 0, 0},
        KindCase{"a pogostick", LaneObjectType::Collectable_Pogostick, MissionType::None, false, false, 0, 0, STAT::CountPowerupsCollected, 1,
                 {GLOBALTYPE::Skill_Pogostick}, 0, 0},
        KindCase{"a power-up while the run ends counts but starts nothing", LaneObjectType::Collectable_Magnet, MissionType::None, false, true,
                 0, 0, STAT::CountPowerupsCollected, 1, kNone, 0, 0},
        KindCase{"a power icon", LaneObjectType::Collectable_PowerIcon, MissionType::None, false, false, 0, 0, STAT::CountPowerCollected, 1,
                 kNone, 1, 0},
        KindCase{"a skin fragment", LaneObjectType::Collectable_CharSkinFragment, MissionType::None, false, false, 0, 0, STAT::CoinsCollected,
                 0, kNone, 0, 1},
        KindCase{"a battery", LaneObjectType::Collectable_EnergyBattery, MissionType::None, false, false, 0, 0, STAT::CountEnergyBattery, 1,
                 kNone, 0, 0},
        KindCase{"the mission's cup", LaneObjectType::Collectable_VillainToken, MissionType::Collect_Cup, false, false, 0, 0,
                 STAT::CountMissionItemCollected, 1, kNone, 0, 0},
        KindCase{"a mission item outside a mission gives nothing", LaneObjectType::Collectable_VillainToken, MissionType::None, false, false, 0,
                 0, STAT::CountMissionItemCollected, 0, kNone, 0, 0}),
    [](const ::testing::TestParamInfo<KindCase>& p) { return "case" + std::to_string(p.index); });

// The first pick-up leaves the magnet in the recorder's running list, so the second finds it
// active and goes to the restart. Both still count as collected.
TEST_F(Rewards, APowerUpPickedUpWhileItRunsRestartsItInsteadOfStacking) {
    StartRun(MissionType::None);
    Place(LaneObjectType::Collectable_Magnet)->CollectedByPlayer();
    Place(LaneObjectType::Collectable_Magnet)->CollectedByPlayer();
    EXPECT_EQ(executer->started, std::vector<GLOBALTYPE>{GLOBALTYPE::Skill_Magnet});
    EXPECT_EQ(executer->restarted, std::vector<GLOBALTYPE>{GLOBALTYPE::Skill_Magnet});
    EXPECT_EQ(Stat(STAT::CountPowerupsCollected), 2);
}

TEST_F(Rewards, TheThirdBatteryStartsTheGiantModeWhenItsFlightEnds) {
    StartRun(MissionType::None);
    // Registered before the pick-ups, which turns them from immediate rewards into flights that
    // wait for Land.
    FlightRecorder hud;
    std::vector<std::int32_t> shown;
    // Captures the local vector by reference, hence the unregistering at the end of the test.
    auto proxy = MorvaneEvent::MakeProxy<Brivo::RefreshEnergyBattery>([&](const Brivo::RefreshEnergyBattery& m) { shown.push_back(m.currentBatteryCount); });
    MorvaneEvent::EventKit::Register({proxy});
    // All three are in flight together, so the threshold is met by arrivals and not by pick-ups.
    for (int i = 0; i < 3; ++i) Place(LaneObjectType::Collectable_EnergyBattery)->CollectedByPlayer();
    ASSERT_EQ(hud.requests.size(), 3u);
    // Counted only on arrival.
    EXPECT_EQ(Stat(STAT::CountEnergyBattery), 0);
    hud.Land(0);
    hud.Land(1);
    EXPECT_TRUE(executer->started.empty());
    hud.Land(2);
    // Landings bring the counter to 1, 2 and 3. The third starts the skill and puts the counter
    // back to 0, yet the display was still told 3.
    EXPECT_EQ(executer->started, std::vector<GLOBALTYPE>{GLOBALTYPE::Skill_Brooster});
    EXPECT_EQ(Stat(STAT::CountEnergyBattery), 0);
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_EnergyBattery)), 0);
    MorvaneEvent::EventKit::Unregister(*std::static_pointer_cast<MorvaneEvent::EventProxy<>>(proxy));
}

TEST_F(Rewards, AFlightPaysOnceWhenItLandsOrIsDropped) {
    StartRun(MissionType::None);
    // Both endings run on one level, so the fragment counter carries over and each pass compares
    // with its own starting value.
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped);
        const std::int32_t before = level->currentLevelGetSkinFragmentNum;
        // Scoped to the pass: the recorder of the first ending is unregistered before the second
        // one listens.
        FlightRecorder hud;
        Collectable* fragment = Place(LaneObjectType::Collectable_CharSkinFragment);
        fragment->CollectedByPlayer();
        ASSERT_EQ(hud.requests.size(), 1u);
        // Refers into the recorded request, so it must not be used once requests is cleared
        // further down.
        const auto& request = *hud.requests[0];
        EXPECT_EQ(request.objectToFly, fragment->gameObject());
        EXPECT_EQ(request.flightCurve, Brivo::FlightAnimationCurves::CollectableFlyStraight);
        EXPECT_TRUE(request.useDummyObject && request.destroyAtEnd && request.viewportPosition && request.allowChangingParent);
        // In flight: out of its block, not back in the pool, nothing paid.
        EXPECT_EQ(Placed(0), nullptr);
        EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_CharSkinFragment)), 1);
        EXPECT_EQ(level->currentLevelGetSkinFragmentNum, before);
        if (dropped) {
            // The HUD lets go without reaching the counter: paid on the next frame.
            hud.requests.clear();
            EXPECT_EQ(level->currentLevelGetSkinFragmentNum, before);
            engine::Loop::RunFrame();
        } else {
            hud.Land(0);
            // Runs the callback again after the landing has paid. Neither this nor letting go of
            // the request afterwards may add a second fragment.
            hud.requests[0]->CallbackEnd();
            hud.requests.clear();
            engine::Loop::RunFrame();
        }
        EXPECT_EQ(level->currentLevelGetSkinFragmentNum, before + 1);
        // Holds for the dropped flight too, where Land never returned the item: paying late also
        // brings it back to the pool.
        EXPECT_EQ(Taken(PoolOf(LaneObjectType::Collectable_CharSkinFragment)), 0);
    }
    // The missing counters of the HUD are reported per flight.
    EXPECT_EQ(log.Count("的飞行目标为空"), 2);
}

TEST_F(Rewards, ALetterFillsTheFirstFreePlaceOfItsLetterInTheWord) {
    StartRun(MissionType::Collect_WordCard);
    // One blank for each letter of "BANANA"; a collected letter replaces the blank at its own
    // position.
    ASSERT_EQ(energy->lettersCollected, u"      ");
    std::vector<std::string> plot;
    auto proxy = MorvaneEvent::MakeProxy<Brivo::UIMessage::PlotFragmentChange>(
        [&](const Brivo::UIMessage::PlotFragmentChange& m) { plot.push_back(m.Letter); });
    MorvaneEvent::EventKit::Register({proxy});
    // A belongs at positions 1, 3 and 5, which the first three pick-ups fill from the left. The
    // fourth finds none free and changes nothing. N then takes position 2, the earlier of its two.
    const std::vector<std::u16string> after{u" A    ", u" A A  ", u" A A A", u" A A A", u" ANA A"};
    const std::u16string letters = u"AAAAN";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(i);
        Collectable* letter = Place(LaneObjectType::Collectable_Letter, letters[i]);
        ASSERT_EQ(letter->letter, letters[i]);
        letter->CollectedByPlayer();
        EXPECT_EQ(energy->lettersCollected, after[i]);
    }
    // The fourth A is announced although it filled no place, and the mission item counter below
    // includes it as well.
    EXPECT_EQ(plot, (std::vector<std::string>{"A", "A", "A", "A", "N"}));
    // "BANANA" less what was placed: one each of A, A, A (the fourth changed nothing) and N.
    EXPECT_EQ(energy->lettersLeft, (std::vector<char16_t>{u'B', u'N'}));
    EXPECT_EQ(Stat(STAT::CountMissionItemCollected), 5);
    MorvaneEvent::EventKit::Unregister(*std::static_pointer_cast<MorvaneEvent::EventProxy<>>(proxy));
}

struct ShareCase {
    const char* what;
    std::vector<std::int32_t> targets;  // the mission's stage targets; empty: no targets
    int saved;
    int cups;
    float meter;
};

class MissionShare : public Rewards, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(MissionShare, EachCupAddsItsShareAndABadTargetAddsNothing) {
    const ShareCase& c = GetParam();
    // Replaced ahead of StartRun, so the mission is initialised with the case's own targets.
    registry->missionsAsset->Missions[0].targetMax = c.targets;
    StartRun(MissionType::Collect_Cup);
    // Overrides the kSavedCups that StartRun has just written for a cup mission.
    stats->GrindMissionSavedTargetValue = c.saved;
    // Calls the reward directly, without placing or collecting an item, so the meter arithmetic is
    // tested apart from the pools.
    for (int i = 0; i < c.cups; ++i) Brivo::Collectable::CupReward();
    const float value = energy->GetRuntimeEnergy(EnergyType::Mission_Collect).curValueFloat;
    // The difference of two infinities is not a number, so a tolerance cannot judge this case and
    // infinity is tested for by itself.
    if (std::isinf(c.meter)) {
        EXPECT_TRUE(std::isinf(value));
    } else {
        EXPECT_NEAR(value, c.meter, 1e-5f);
    }
    // Cups are counted even where the target yields no share.
    EXPECT_EQ(Stat(STAT::CountMissionItemCollected), c.cups);
}

// In the first case each of the two cups adds 1.001 / 5 = 0.2002, so the meter reads 0.4004. With
// a bad target it stays at 0 while the two cups still count.
INSTANTIATE_TEST_SUITE_P(Targets, MissionShare,
                         ::testing::Values(ShareCase{"two of four with one saved", {4}, 1, 2, 2 * 1.001f / 5},
                                           // Saved 1 + 3 = 4: the count reaches the target.
                                           ShareCase{"the last cup", {4}, 1, 3, std::numeric_limits<float>::infinity()},
                                           // Neither divides: no infinite share, no negative one emptying the meter.
                                           ShareCase{"a target of 0", {0}, 0, 2, 0.0f},
                                           ShareCase{"a mission without targets (-1)", {}, 0, 2, 0.0f}));

}  // namespace
}  // namespace collecttest
