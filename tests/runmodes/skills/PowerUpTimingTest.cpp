// How long the power-ups last and how they end: the selected character's level, the run's bonus,
// no level at all, a second pick-up while one runs, a refused second start, killing everything, and
// the stat-changing skill. Picked up through the collectables' code, run by the app root's executer
// on a fixed 1/8 s clock, with an idle level manager and no character.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "scenes/audio/AudioSystem.h"
#include "engine/audio/AudioModule.h"
#include "engine/loop/Loop.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "runmodes/skills/GameSkill.h"
#include "runmodes/skills/ModifyStatSkill.h"
#include "runmodes/skills/SkillGroupActivation.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/runmodes/skills/PowerUpSupport.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace {

using namespace poweruptest;
using Brivo::Enums::RunBonusType;
using Varnel::Skills::GameSkill;

// At this step 10 s are exactly 80 frames, and a sum such as 6 + 0.125 has an exact float value.
// That is why the tests compare durations with EXPECT_EQ; a step such as 0.1f would accumulate
// error and break those comparisons.
constexpr float kFrame = 0.125f;  // exact in binary: timers add up without rounding

// The test's track; a fixture-wide one, since the power-up table below is built once.
Track*& trackSlot() {
    // Null outside a running test: SetUp points it at the fixture's track and TearDown clears it
    // as its last step.
    static Track* t = nullptr;
    return t;
}
// Dereferences the slot without a check, so it may be called only between SetUp and TearDown.
Track& track() { return *trackSlot(); }

// One power-up as the tests start it.
struct PowerUp {
    // Shown in the failure trace of the looped cases.
    const char* name;
    GLOBALTYPE item;
    // Has to start the power-up within the call, because the tests read the flag right afterwards
    // without running a frame.
    std::function<void()> pickUp;
    bool* flag;
    int startFrames;  // frames between the pick-up and the timer's first tick
};

// These constants are built during static initialization, before a fixture exists. The lambda
// captures nothing and asks for track() when it is called, so it reaches the track of the test
// then running.
const PowerUp kHighJump{"high jump", GLOBALTYPE::Skill_Pogostick, [] { track().PickUp(LaneObjectType::Collectable_Pogostick); },
                        &Varnel::Skills::PogostickSkill::PogostickActive, 1};
// Started through the collectable's static function, without a pooled pick-up, so the test's track
// isn't involved.
const PowerUp kSuperPowers{"super powers", GLOBALTYPE::Skill_SuperPowers, [] { Brivo::Collectable::StartSkill_SuperPowers(nullptr); },
                           &Varnel::Skills::SuperPowersSkill::SuperPowersActive, 1};
// LoadItems files the first-person item under GLOBALTYPE::None, so None is a real key here and
// SkillOf and Routines work with it as with the others.
const PowerUp kFirstPerson{"first person", GLOBALTYPE::None, [] { track().PickUp(LaneObjectType::Collectable_FirstPerson); },
                           &Varnel::Skills::FirstPersonSkill::FirstPersonActive, 1};
// The giant needs one more frame than the others before its timer ticks: at level 0 its 4 s end
// 4.25 s after the pick-up, where a start of one frame would give 4.125 s.
const PowerUp kGiant{"giant", GLOBALTYPE::Skill_Brooster, [] { Brivo::Collectable::StartSkill_Brooster(nullptr); },
                     &Varnel::Skills::BroosterSkill::BroosterActive, 2};

// Fixture that builds the run's surroundings by hand: registry, app root, player data and level. A
// test picks a power-up up, steps frames and reads the class-wide flag, the shared skill object,
// the log and the executer's list. The items are shared by the cases of a looped test, so a case
// has to let its item leave the executer before the next one starts.
class PowerUps : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        trackSlot() = &track_;
        engine::Loop::SetFixedFrameTime(kFrame);
        UseGameContent();
        // The flags are static members and outlive a test; one left set would make the next start
        // of that skill count as a second one and be refused.
        ClearFlags();
        engine::AudioModule::ResetForTests();
        Varnel::AudioSystem::Create(nullptr, 2);

        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        // The scopes take the registry by reference, so it has to exist before them. TearDown
        // releases them in the opposite order.
        resources_.emplace(*registry);
        // The run reads its tuning and the characters through the player's data, which a host of the rig's
        // own answers from this registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        // The giant's tests expect this count back in the HUD line "init 3"; change both together.
        registry->GeneralConfigs->EnergyBatteryNumForBrooster = 3;
        registry->characterInfoAsset = Characters();
        // Comes after the resource scope is in place and before a pick-up, since the tests look
        // the items up in this registry.
        LoadItems(*registry);

        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        stats = root->runtimeStatisticsDataValues;
        stats->PlayMode = Brivo::PLAYMODE::free_run;
        executer = AttachExecuter(*root);
        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        // Both pointers share one object, so a level written through userData is also what a
        // reader of userDataBase gets.
        data->userDataBase = data->userData;
        // Yolvar has a duration list for the levelled power-ups. Tests of a missing level switch
        // to Roduredo, whose list is empty.
        data->SelectedCharacter(Character::Yolvar);

        engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Brivo::LevelManager>();
        // The instance is set by hand because the end sound depends on it: without a level, or
        // with one whose run is ending, the sound stays out.
        Brivo::LevelManager::SetInstance(level);
        // One frame lets the new objects settle, and the log is cleared after it, so messages from
        // the setup don't enter the counts of the tests.
        Frame();
        log.Clear();
    }
    void TearDown() override {
        // Runs first because killing calls the end hooks, which still need the level, the tables
        // and the resources released below. The null check covers a setup that stopped before the
        // executer was made.
        if (executer) executer->KillAllSkills();
        ClearFlags();
        Brivo::LevelManager::SetInstance(nullptr);
        tables_.reset();
        resources_.reset();
        Varnel::AudioSystem::instance = nullptr;
        AssetTest::TearDown();
        trackSlot() = nullptr;
    }

    static void Frame() { engine::Loop::RunFrame(); }
    // Frames until the flag drops; the seconds that took, or -1 after `limit` seconds.
    static float SecondsUntilOff(const bool* flag, float limit = 60) {
        for (int i = 1; i * kFrame <= limit; ++i) {
            Frame();
            if (!*flag) return static_cast<float>(i) * kFrame;
        }
        return -1;
    }
    // Returns the skill object held by the registry's item, not a copy, so its Elapsed is the one
    // the running power-up counts with. at() throws for an item, group or skill that isn't there;
    // a skill of another kind gives null.
    GameSkill* SkillOf(GLOBALTYPE item) const {
        return dynamic_cast<GameSkill*>(registry->ItemAssetsDict.at(item)->SkillGroups.at(0).Skills.at(0).get());
    }
    template <class T>
    T* SkillAs(GLOBALTYPE item) const {
        return dynamic_cast<T*>(SkillOf(item));
    }
    // The value is an index into the durations of TestLevels: for the high jump's {6, 8, 10},
    // level 2 means 10 s. An item without an entry, such as the first-person one, writes nothing.
    void SetLevel(GLOBALTYPE item, int value) {
        for (const Levels& l : TestLevels())
            if (l.powerUp == item) data->userData->setInt(l.slot, value);
    }
    // There is one bonus at a time; a new one replaces the last, and it stays until the next call.
    void SetBonus(RunBonusType type, float value) { stats->CurrentRunBonus = {type, value}; }
    // Counts from the last log.Clear(), so a test has to clear the log before the stretch it wants
    // to measure.
    int EndSounds() const { return log.Count("varnels----clipQiDong"); }
    // Routines of the item's first group; -1 when the item is not running.
    int Routines(GLOBALTYPE item) const {
        const Varnel::Skills::ItemAssetActivations* a = executer->FindItemAssetActivations(item);
        if (!a || a->skillGroupActivations.empty()) return -1;
        const auto& routines = a->skillGroupActivations[0]->coroutines;
        // A group without a routine list counts as 0, which keeps "runs without a routine" apart
        // from the -1 of an item that isn't running.
        return routines ? static_cast<int>(routines->size()) : 0;
    }

    Track track_;
    Brivo::ResLoad* registry = nullptr;
    // The run reaches the test's registry through its context.
    std::optional<runtest::RunResourcesScope> resources_;
    // The player's data reaches its tables through a host of the rig's own.
    std::optional<runtest::PlayerDataTablesScope> tables_;
    Brivo::Main* root = nullptr;
    Brivo::RuntimeStatisticsData* stats = nullptr;
    Brivo::DataHandler* data = nullptr;
    Brivo::LevelManager* level = nullptr;
    Varnel::Skills::SkillExecuter* executer = nullptr;
};

TEST_F(PowerUps, EachLastsTheSelectedCharactersLevelAndEndsWithItsEndHook) {
    struct Case {
        // A reference is enough: the cases name constants at namespace scope, which outlive the
        // loop.
        const PowerUp& powerUp;
        int level;
        float seconds;
    };
    // The first-person view has no level in the player data: its item's own 10 s.
    for (const Case& c : {Case{kHighJump, 0, 6}, Case{kHighJump, 2, 10}, Case{kSuperPowers, 1, 7}, Case{kGiant, 0, 4},
                          Case{kGiant, 1, 6}, Case{kFirstPerson, 0, 10}}) {
        SCOPED_TRACE(std::string(c.powerUp.name) + " level " + std::to_string(c.level));
        SetLevel(c.powerUp.item, c.level);
        log.Clear();
        c.powerUp.pickUp();
        EXPECT_TRUE(*c.powerUp.flag) << "on from the pick-up" << log.All();
        // The high jump at level 2 gives 10 + 1 * 0.125 = 10.125 s, or 81 frames: one before the
        // timer starts and 80 ticks.
        EXPECT_EQ(SecondsUntilOff(c.powerUp.flag), c.seconds + c.powerUp.startFrames * kFrame);
        EXPECT_EQ(EndSounds(), 1);
        GameSkill* skill = SkillOf(c.powerUp.item);
        // The skill object is used again by the next activation, so its end has to put the timer
        // and the active mark back; a leftover Elapsed would shorten the next case.
        EXPECT_EQ(skill->Elapsed, 0.0f);
        EXPECT_FALSE(skill->IsSkillActive);
        Frame();
        EXPECT_TRUE(executer->itemAssetActivations.empty()) << "gone the frame after its group ended";
        EXPECT_EQ(log.Errors(), 0) << log.All();
    }
}

TEST_F(PowerUps, TheRunBonusStretchesOnlyThePowerUpOfItsType) {
    struct Case {
        const PowerUp& powerUp;
        RunBonusType bonus;
        float value;
        float seconds;
    };
    // Level 0 everywhere: high jump 6 s, super powers 5 s, giant 4 s; the first-person item 10 s.
    for (const Case& c : {Case{kHighJump, RunBonusType::HighJumpDuration, 1.5f, 9}, Case{kHighJump, RunBonusType::MagnetDuration, 1.5f, 6},
                          Case{kSuperPowers, RunBonusType::SuperPowers, 2, 10}, Case{kSuperPowers, RunBonusType::HighJumpDuration, 2, 5},
                          Case{kFirstPerson, RunBonusType::FirstPersonDuration, 1.5f, 15},
                          Case{kFirstPerson, RunBonusType::DoubleCoinsDuration, 1.5f, 10},
                          // The giant takes no bonus at all.
                          Case{kGiant, RunBonusType::HighJumpDuration, 1.5f, 4}}) {
        SCOPED_TRACE(std::string(c.powerUp.name) + " with bonus " + Brivo::Enums::ToString(c.bonus));
        // A matching bonus multiplies the level's time: 6 s * 1.5 = 9 s for the high jump. The
        // same factor under another type leaves it at 6 s.
        SetBonus(c.bonus, c.value);
        c.powerUp.pickUp();
        EXPECT_EQ(SecondsUntilOff(c.powerUp.flag), c.seconds + c.powerUp.startFrames * kFrame);
        // The executer drops the finished item in this frame, so the next case begins with a fresh
        // start.
        Frame();
    }
}

TEST_F(PowerUps, WithoutALevelForTheCharacterAPowerUpEndsAtItsFirstTimerCheck) {
    // Roduredo's entry exists but holds no power-ups, so the lookup finds the character and no
    // duration for the item.
    data->SelectedCharacter(Character::Roduredo);
    for (const PowerUp* p : {&kHighJump, &kSuperPowers, &kGiant}) {
        SCOPED_TRACE(p->name);
        log.Clear();
        // Made anew in the loop, before the pick-up, so it holds the messages of this power-up
        // alone and unregisters at the end of the pass.
        HudMessages hud;
        p->pickUp();
        ASSERT_TRUE(*p->flag);
        // With no time to run, the first tick is also the last: the high jump goes off in frame 2
        // (0.25 s) and the giant in frame 3 (0.375 s).
        EXPECT_EQ(SecondsUntilOff(p->flag), (p->startFrames + 1) * kFrame);
        EXPECT_EQ(EndSounds(), 1) << "its end hook ran";
        if (p == &kGiant) {
            // Even a giant without any time sends both HUD messages, in this order, so the battery
            // display isn't left hidden.
            EXPECT_EQ(hud.lines, (std::vector<std::string>{"hide 0", "init 3"}));
        }
        Frame();
    }
}

TEST_F(PowerUps, PickingOneUpWhileItRunsRestartsItsTimerWithoutASecondRoutine) {
    // High jump 6 s, super powers 5 s, first person 10 s; the second pick-up comes 3 s after the first.
    struct Case {
        const PowerUp& powerUp;
        float seconds;
    };
    for (const Case& c : {Case{kHighJump, 6}, Case{kSuperPowers, 5}, Case{kFirstPerson, 10}}) {
        SCOPED_TRACE(c.powerUp.name);
        log.Clear();
        c.powerUp.pickUp();
        // 3 / 0.125 = 24 frames.
        for (int i = 0; i < static_cast<int>(3 / kFrame); ++i) Frame();
        c.powerUp.pickUp();
        EXPECT_EQ(executer->itemAssetActivations.size(), 1u);
        EXPECT_EQ(Routines(c.powerUp.item), 1);
        // The timer is back at 0 within the pick-up call itself, before another frame runs.
        EXPECT_EQ(SkillOf(c.powerUp.item)->Elapsed, 0.0f);
        // No start frames are added here, unlike after a first pick-up: the routine is already
        // running and ticks in the next frame, so the high jump takes exactly 48 more frames.
        EXPECT_EQ(SecondsUntilOff(c.powerUp.flag), c.seconds) << "the full time again from the second pick-up";
        EXPECT_EQ(EndSounds(), 1);
        EXPECT_EQ(log.Errors(), 0) << log.All();
        Frame();
    }
}

TEST_F(PowerUps, PickingUpTheGiantWhileItRunsChangesNothing) {
    HudMessages hud;
    kGiant.pickUp();
    for (int i = 0; i < static_cast<int>(3 / kFrame); ++i) Frame();
    kGiant.pickUp();
    // From the first pick-up the giant lasts 32 + 2 = 34 frames. After 24 of them 10 are left,
    // which is 1.25 s; a restarted timer would give at least 4 s.
    EXPECT_EQ(executer->itemAssetActivations.size(), 1u);
    // Level 0: 4 s in all, 3 of them gone before the second pick-up.
    EXPECT_EQ(SecondsUntilOff(kGiant.flag), 1 + 2 * kFrame);
    // A second activation would have added another pair of lines.
    EXPECT_EQ(hud.lines, (std::vector<std::string>{"hide 0", "init 3"}));
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(PowerUps, ASecondStartWhileOneRunsIsRefusedAndLeavesTheRunningOneAlone) {
    struct Case {
        const PowerUp& powerUp;
        const char* refusal;
        float seconds;
    };
    // The expected texts are part of the log lines the skills write when they find their own flag
    // already set.
    for (const Case& c : {Case{kHighJump, "Multiple pogostick skills", 6}, Case{kSuperPowers, "Multiple super powers skills", 5},
                          Case{kFirstPerson, "Multiple first person skills", 10}, Case{kGiant, "Multiple giant mode skills", 4}}) {
        SCOPED_TRACE(c.powerUp.name);
        log.Clear();
        c.powerUp.pickUp();
        Frame();
        Frame();
        // Kept from before the second start, because both activations work on the same skill
        // object and the refused one could overwrite its timer.
        const float elapsed = SkillOf(c.powerUp.item)->Elapsed;
        // A second activation of the same item, as a start from elsewhere than a pick-up makes.
        executer->ActivateNewItemAssetSkills(registry->ItemAssetsDict.at(c.powerUp.item), Brivo::Enums::ITEMACTION::OnActivate,
                                             nullptr, std::nullopt, Varnel::Skills::SkillData::None);
        EXPECT_EQ(log.Count(c.refusal), 1);
        EXPECT_TRUE(*c.powerUp.flag) << "the refused start's end left the flag of the running one";
        EXPECT_EQ(SkillOf(c.powerUp.item)->Elapsed, elapsed) << "and its timer";
        EXPECT_EQ(EndSounds(), 0);
        // Two frames have already passed: for the high jump 6 + 0.125 - 0.25 = 5.875 s, or 47
        // frames. The refused start must neither lengthen nor shorten this.
        EXPECT_EQ(SecondsUntilOff(c.powerUp.flag), c.seconds + c.powerUp.startFrames * kFrame - 2 * kFrame);
        Frame();
        Frame();
        // The refused activation has to leave the list as well as the one that ran its time.
        EXPECT_TRUE(executer->itemAssetActivations.empty());
    }
}

TEST_F(PowerUps, KillingAllSkillsRunsEveryEndHookAtOnce) {
    HudMessages hud;
    // The four belong to different items, so they run side by side instead of restarting one
    // another.
    for (const PowerUp* p : {&kHighJump, &kSuperPowers, &kFirstPerson, &kGiant}) p->pickUp();
    // Half a second is past the longest start of two frames and well short of the shortest
    // duration, the giant's 4 s, so none has ended by itself.
    for (int i = 0; i < 4; ++i) Frame();
    for (const PowerUp* p : {&kHighJump, &kSuperPowers, &kFirstPerson, &kGiant}) ASSERT_TRUE(*p->flag) << p->name;
    log.Clear();
    executer->KillAllSkills();
    for (const PowerUp* p : {&kHighJump, &kSuperPowers, &kFirstPerson, &kGiant}) {
        // No frame runs between the kill and these checks: the end hooks have to do their work
        // inside KillAllSkills.
        EXPECT_FALSE(*p->flag) << p->name;
        EXPECT_EQ(SkillOf(p->item)->Elapsed, 0.0f) << p->name;
    }
    // One sound for each of the four power-ups.
    EXPECT_EQ(EndSounds(), 4);
    EXPECT_EQ(hud.lines.back(), "init 3");
    EXPECT_TRUE(executer->itemAssetActivations.empty());
    EXPECT_EQ(log.Count("Cleanup not done"), 0) << log.All();
    executer->KillAllSkills();
    EXPECT_EQ(EndSounds(), 4) << "a second kill has nothing left to end";
}

TEST_F(PowerUps, TheEndSoundPlaysOnlyWhileARunGoesOn) {
    struct Case {
        const char* name;
        bool levelExists;
        bool runEnding;
        int sounds;
    };
    for (const Case& c : {Case{"in a run", true, false, 1}, Case{"the run ending", true, true, 0}, Case{"no level", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        // The member `level` keeps pointing at the object when the instance is null, so RunEnding
        // can still be written in the last case.
        Brivo::LevelManager::SetInstance(c.levelExists ? level : nullptr);
        level->RunEnding = c.runEnding;
        log.Clear();
        kSuperPowers.pickUp();
        // The flag has to fall by the timer in the silent cases too; otherwise a count of 0 sounds
        // would prove nothing.
        ASSERT_GT(SecondsUntilOff(kSuperPowers.flag), 0);
        EXPECT_EQ(EndSounds(), c.sounds);
        Frame();
    }
}

TEST_F(PowerUps, TheFillIconShowsTheShareOfTimeLeft) {
    auto* high = SkillAs<Varnel::Skills::PogostickSkill>(GLOBALTYPE::Skill_Pogostick);
    auto* icon = engine::SceneObject::Create("Fill")->AddComponent<engine::Image>();
    // The icon is set on the shared item's skill, so the pick-up below uses it.
    high->FillIcon = icon;
    kHighJump.pickUp();
    // 6 s: the timer's first tick comes a frame after the pick-up; 24 ticks are 3 s.
    for (int i = 0; i < 1 + 24; ++i) Frame();
    // 24 ticks * 0.125 s = 3 s gone of 6 s, which leaves a share of 0.5.
    EXPECT_FLOAT_EQ(icon->fillAmount(), 0.5f);
    // The second argument is the time gone and the third the whole time: 1 - 1.5 / 6 = 0.75.
    GameSkill::SetIconFillAmount(icon, 1.5f, 6);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 0.75f);
    // A skill without an icon passes null, which has to be accepted quietly.
    GameSkill::SetIconFillAmount(nullptr, 1, 2);
    ASSERT_GT(SecondsUntilOff(kHighJump.flag), 0);
    Frame();

    // A character without a level of it: no time at all, an empty icon (not 0 / 0).
    data->SelectedCharacter(Character::Roduredo);
    // Filled first, so the 0 expected below shows that the running skill wrote to the icon.
    icon->setFillAmount(1);
    kHighJump.pickUp();
    ASSERT_GT(SecondsUntilOff(kHighJump.flag), 0);
    EXPECT_EQ(icon->fillAmount(), 0.0f);
    GameSkill::SetIconFillAmount(icon, 0, 0);
    EXPECT_EQ(icon->fillAmount(), 0.0f);
    // The icon belongs to this test while the skill belongs to the item, so the link is cut before
    // teardown runs.
    high->FillIcon = nullptr;
}

TEST_F(PowerUps, TheSuperHeroMarkerLastsOneFrame) {
    auto item = std::make_shared<Brivo::ItemAsset>();
    // The type is borrowed to give the item an identity; the behaviour comes from the
    // SuperHeroSkill in its group.
    item->globalType = GLOBALTYPE::Skill_SuperPowers;
    Varnel::Skills::SkillGroup group;
    group.Action = Brivo::Enums::ITEMACTION::OnActivate;
    group.Skills.push_back(std::make_shared<Varnel::Skills::SuperHeroSkill>());
    item->SkillGroups.push_back(group);
    executer->ActivateNewItemAssetSkills(item, Brivo::Enums::ITEMACTION::OnActivate, nullptr, std::nullopt,
                                         Varnel::Skills::SkillData::None);
    // The flag is up when the activation call returns, so the second start below already finds it
    // set.
    ASSERT_TRUE(Varnel::Skills::SuperHeroSkill::SuperHeroActive);
    executer->ActivateNewItemAssetSkills(item, Brivo::Enums::ITEMACTION::OnActivate, nullptr, std::nullopt,
                                         Varnel::Skills::SkillData::None);
    EXPECT_EQ(log.Count("Multiple superhero skills"), 1);
    // The count begins at the start call: the flag is still up after the first frame and falls in
    // the second.
    EXPECT_EQ(SecondsUntilOff(&Varnel::Skills::SuperHeroSkill::SuperHeroActive), 2 * kFrame);
}

// Same setup as PowerUps, under a suite name of its own.
class StatChange : public PowerUps {};

TEST_F(StatChange, EveryStatOfItsTypeIsChangedInTheSharedItem) {
    using Action = Varnel::Skills::ModifyStatSkill::Action;
    struct Case {
        const char* name;
        Action action;
        float value;
        float flat;  // the run-time addend of the matching stats after one run, from 2
        const char* error;
    };
    // From a starting addend of 2: 2 + 3 = 5, set to 7, 2 * 4 = 8, 2 / 4 = 0.5. The last two cases
    // have to leave the 2 as it was and log an error.
    for (const Case& c : {Case{"increment", Action::Increment, 3, 5, nullptr}, Case{"set", Action::Set, 7, 7, nullptr},
                          Case{"multiply", Action::Multiply, 4, 8, nullptr}, Case{"divide", Action::Divide, 4, 0.5f, nullptr},
                          Case{"divide by 0", Action::Divide, 0, 2, "ModifyStatSkill divides by 0"},
                          Case{"unknown action", static_cast<Action>(7), 1, 2, "Unhandled case 7 "}}) {
        SCOPED_TRACE(c.name);
        auto item = std::make_shared<Brivo::ItemAsset>();
        item->globalType = GLOBALTYPE::Skill_Magnet;
        // Two matching stats stand around one that doesn't match, so stopping at the first match
        // or changing by position would show.
        for (auto type : {Brivo::Enums::STATTYPE::Duration, Brivo::Enums::STATTYPE::Speed, Brivo::Enums::STATTYPE::Duration}) {
            Brivo::ItemAssetBase::ItemStat stat;
            stat.statType = type;
            stat.value = Varnel::Skills::LevelableFloat(10, 1, Varnel::Skills::LEVELINGTYPE::Flat, 5);
            stat.value.runtimeValueFlat = 2;
            item->stats.push_back(stat);
        }
        auto change = std::make_shared<Varnel::Skills::ModifyStatSkill>();
        change->statType = Brivo::Enums::STATTYPE::Duration;
        change->action = c.action;
        change->value = c.value;
        Varnel::Skills::SkillGroup group;
        group.Action = Brivo::Enums::ITEMACTION::OnActivate;
        group.Skills.push_back(change);
        item->SkillGroups.push_back(group);
        log.Clear();
        executer->ActivateNewItemAssetSkills(item, Brivo::Enums::ITEMACTION::OnActivate, nullptr, std::nullopt,
                                             Varnel::Skills::SkillData::None);
        // Read straight after the call: the change is made during activation, without a frame.
        EXPECT_FLOAT_EQ(item->stats[0].value.runtimeValueFlat, c.flat);
        EXPECT_FLOAT_EQ(item->stats[2].value.runtimeValueFlat, c.flat) << "every match, not only the first";
        EXPECT_FLOAT_EQ(item->stats[1].value.runtimeValueFlat, 2) << "another stat is left alone";
        // In the increment case this is 10 + 5 + 1 = 16: the run-time addend comes on top of the
        // stat's own value.
        EXPECT_FLOAT_EQ(item->TryGetStatFlatValue(Brivo::Enums::STATTYPE::Duration, 1), 10 + c.flat + 1);
        if (c.error) {
            // Two stats match but one line is expected, so the error is logged per run of the
            // skill and not per stat.
            EXPECT_EQ(log.Count(c.error), 1) << log.All();
        } else {
            EXPECT_EQ(log.Errors(), 0) << log.All();
        }
        Frame();
        Frame();
        EXPECT_TRUE(executer->itemAssetActivations.empty());
    }
}

}  // namespace
