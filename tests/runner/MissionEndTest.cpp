// The end of a mission run: a goal completes a stage (the meter restarts) or the mission (the
// victory sequence takes the character to a clean spot and opens the settlement panel with the
// stars gained), the run-end hand-over to the settlement panel, the mission's minimum speed step,
// and the cut-scene template key built from mission data.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FacadeRig.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/assets/AssetStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routines/ComponentRoutines.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/MissionsAsset.h"
#include "meta/panels/RevivePanelMediator.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/context/RunContext.h"
#include "level/context/RunScreens.h"
#include "level/results/RunResults.h"
#include "level/road/BlockPromise.h"
#include "level/road/ObjectStatus.h"
#include "level/road/RoadBlock.h"
#include "meta/ui/UIBinding.h"
#include "meta/widgets/RegisterMetaWidgets.h"
#include "playerdata/data/Mission.h"
#include "runmodes/MissionObject.h"
#include "runmodes/timeline/TimelineController.h"
#include "ui/UIFramework.h"
#include "ui/UIManger.h"

namespace facadetest {
namespace {

using Brivo::SettlementPanelMediator;
using Situation = MainCharacterController::EndGameSituation;

// Fixture around a table with one mission at index 0, whose three stages have the targets 10, 20
// and 30. The tests change that mission, the flags and the statistics in place. A test that loops
// over cases therefore has to put back what the previous case left behind.
class MissionEnd : public FacadeRig {
protected:
    // The base set-up runs first because the registry, tuning, statistics, energy, player and
    // runner used below come from it. The UI types are only registered here. A test that wants a
    // panel on screen calls UIManger::Initialize itself, and one test depends on that call being
    // absent.
    void SetUp() override {
        FacadeRig::SetUp();
        MorvaneUI::RegisterUIFramework();
        MorvaneUI::RegisterUIContent();
        MorvaneUI::RegisterUIBinding();
        Brivo::RegisterMetaWidgets();
        engine::AssetStore::SetDeterministicFrames(2);
        // The record of the last opened panel is static and outlives a test. Left uncleared, a
        // panel from an earlier test would make RunUntilSettlement succeed without running a
        // single frame.
        SettlementPanelMediator::ResetLastOpened();

        tuning->LaneWidth = 2.5f;
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        Brivo::Mission mission;
        mission.targetMax = {10, 20, 30};
        // The user data slot tied to this mission. Tests that need the mission to count as
        // unplayed zero this slot as well as the mission object.
        mission.SaveValueInt = Varnel::UserDataHandling::IntValues::Mission_Progress_1;
        registry->missionsAsset->Missions.push_back(mission);
        stats->PlayMode = Brivo::PLAYMODE::mission;
        stats->MissionType = Brivo::Enums::MissionType::Run;
        stats->CurrentMissionIndex = 0;
        energy->InitMission(stats->MissionType);
        player->transform()->setPosition({0, 0, 0});
        runner->CurrentLane = LANE::Middle;
    }
    void TearDown() override {
        SettlementPanelMediator::ResetLastOpened();
        FacadeRig::TearDown();
    }

    // The reference points into the vector's storage, so it must not be kept across a push_back on
    // Missions.
    Brivo::Mission& TheMission() { return registry->missionsAsset->Missions[0]; }

    // Frames until the settlement panel opened; false when it did not within `limit`.
    bool RunUntilSettlement(int limit) {
        // The panel is looked for before each frame, so one that is already open costs no frame,
        // and one opened by the last allowed frame is still seen by the return below.
        for (int i = 0; i < limit && !SettlementPanelMediator::LastOpened(); ++i) Frame();
        return SettlementPanelMediator::LastOpened().has_value();
    }

    // Touches one bit and leaves the other flags as they were: setting ORs the bit in, clearing
    // ANDs with its complement.
    void SetFlag(Brivo::BOOLEANFLAGS flag, bool on) {
        const auto bit = static_cast<std::int32_t>(flag);
        tuning->BooleanFlags = on ? (tuning->BooleanFlags | bit) : (tuning->BooleanFlags & ~bit);
    }

    // A one-metre cube with its collider centred on `position`, so a crate at y 0.5 rests on the
    // ground. CustomShape and sibling index 0 let it stand by itself without a block that lays it
    // out.
    Brivo::LaneObject* Crate(glm::vec3 position) {
        Brivo::LaneObject* lo = Obstacle("Crate", position);
        auto* box = lo->gameObject()->AddComponent<engine::BoxCollider>();
        box->setSize({1, 1, 1});
        lo->MyCollider = box;
        lo->CustomShape = true;
        lo->MySiblingIndex = 0;
        return lo;
    }
};

// Drives the win check directly and runs no frames, so what is checked is the state
// IsWinConditionReached leaves behind at the moment it returns.
TEST_F(MissionEnd, GoalsCompleteStagesUntilTheLastWhichEndsTheRun) {
    struct Case {
        const char* name;
        bool oneStar;
        int goalsToEnd;
    };
    // With three stages, goals 1 and 2 return false and the character stays Alive, while goal 3
    // returns true and pauses it. With the one-star flag the first goal already does what the
    // third did.
    const Case cases[] = {{"three stages", false, 3}, {"one-star missions", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A mission never played: a replay of a won one would not count again.
        TheMission().initMissionProgressOnLevelStart();
        // The user data is shared by both cases. The first case ends with the mission won, so the
        // saved progress and the completed count go back to 0 before the second.
        data->userData->setInt(TheMission().SaveValueInt, 0);
        data->userData->setInt(Varnel::UserDataHandling::IntValues::MissionsCompletedCount, 0);
        // A finished case leaves the stars gained and the character Paused. Both are put back, or
        // the checks before the first goal of the next case would fail.
        stats->StarsGained = false;
        player->MyState = State::Alive;
        SetFlag(Brivo::BOOLEANFLAGS::UseOneStarMissions, c.oneStar);
        const int completedBefore = data->GetCompletedMissionsCount();

        EXPECT_FALSE(player->IsWinConditionReached(Situation::Collision)) << "only a reached target counts";
        EXPECT_FALSE(stats->StarsGained);
        for (int goal = 1; goal <= c.goalsToEnd; ++goal) {
            SCOPED_TRACE(goal);
            const bool ended = player->IsWinConditionReached(Situation::MissionTargetReached);
            EXPECT_EQ(ended, goal == c.goalsToEnd);
            EXPECT_EQ(TheMission().completion, goal);
            EXPECT_TRUE(stats->StarsGained);
            EXPECT_EQ(player->State(), ended ? State::Paused : State::Alive);
            EXPECT_EQ(energy->paused, ended) << "a stage restarts the meter, the end stops it";
            // The count rises by one on the ending goal only. Completing an intermediate stage
            // leaves it unchanged.
            EXPECT_EQ(data->GetCompletedMissionsCount(), completedBefore + (ended ? 1 : 0));
        }
        EXPECT_TRUE(player->IsInvulnerable());
        EXPECT_TRUE(level->StuntCoinsPaid()) << "the level was told the run ended";
        // The win started the victory routine. It is stopped and the invulnerability taken back,
        // so neither carries over into the next case.
        engine::StopRoutine(player, player->MissionVictoryHandle);
        player->SetIsInvulnerable(false);
    }
}

TEST_F(MissionEnd, TheVictoryTakesTheCharacterToAClearSpotAndOpensTheSettlementWithTheStars) {
    MorvaneUI::UIManger::Initialize();
    Brivo::LaneObject* ahead = Crate({0, 0.5f, 1.2f});
    // The character starts 3 m up in the right lane, while the crate fills z 0.7 to 1.7 of the
    // middle lane. Ending at x 0, at ground height and with the crate inactive can therefore only
    // come from the sequence having moved and cleared things.
    player->transform()->setPosition({2.5f, 3, 0});
    runner->CurrentLane = LANE::Right;
    // One goal is enough to win with this flag, so the victory starts from a single call.
    SetFlag(Brivo::BOOLEANFLAGS::UseOneStarMissions, true);

    ASSERT_TRUE(player->IsWinConditionReached(Situation::MissionTargetReached));
    EXPECT_TRUE(level->RunEnding) << "control is taken at once on level ground";
    // 600 frames are an upper bound of 10 s at 60 frames a second, not the expected length. The
    // log is printed when the panel does not come.
    ASSERT_TRUE(RunUntilSettlement(600)) << log.All();
    EXPECT_EQ(SettlementPanelMediator::LastOpened()->LevelID, 0);
    EXPECT_TRUE(SettlementPanelMediator::LastOpened()->IsWin);
    EXPECT_TRUE(log.Has("Settlement: level 0, win true"));
    EXPECT_FALSE(ahead->gameObject()->activeSelf()) << "nothing stands where the character stops";
    EXPECT_EQ(runner->CurrentLane, LANE::Middle) << "without a cut-scene the character ends in the middle";
    EXPECT_FLOAT_EQ(player->transform()->position().x, 0);
    EXPECT_FLOAT_EQ(player->transform()->position().y, level->CurrentGroundY());
    EXPECT_TRUE(player->IsInvulnerable());
}

// The mission object names a timeline, yet no director comes of it here. The sequence must log
// that, place the character and still reach the settlement, so a failed cut-scene can't leave the
// run hanging.
TEST_F(MissionEnd, AMissingCutSceneIsLoggedAndTheCharacterEndsInTheMissionObjectsLane) {
    MorvaneUI::UIManger::Initialize();
    engine::SceneObject* chased = engine::SceneObject::Create("Chased");
    auto* missionObject = chased->AddComponent<Brivo::MissionObject>();
    missionObject->missionEndTimeline = Brivo::TimelineType::Mission_1_Saving_Vuzedav;
    missionObject->currentLane = LANE::Left;
    level->missionObject = missionObject;
    SetFlag(Brivo::BOOLEANFLAGS::UseOneStarMissions, true);

    ASSERT_TRUE(player->IsWinConditionReached(Situation::MissionTargetReached));
    ASSERT_TRUE(RunUntilSettlement(600));
    EXPECT_TRUE(log.Has("No playable director found for Mission_1_Saving_Vuzedav"));
    EXPECT_EQ(runner->CurrentLane, LANE::Left);
    // Left is one lane width to the negative side: -1 * 2.5 = -2.5. In the victory without a
    // mission object the same sequence ends at x 0.
    EXPECT_FLOAT_EQ(player->transform()->position().x, -2.5f);
}

// A death after at least one completed stage is still reported as a win, because the result
// follows StarsGained and not the way the run ended.
TEST_F(MissionEnd, EveryRunEndOpensTheSettlementWinningOnceAStageWasCompleted) {
    MorvaneUI::UIManger::Initialize();
    struct Case {
        const char* name;
        int stagesBeforeDeath;
        bool win;
    };
    const Case cases[] = {{"died without a stage", 0, false}, {"died after a stage", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementPanelMediator::ResetLastOpened();
        // Closing the panel goes with resetting the record. Otherwise the second case would start
        // with the first one's settlement still open.
        MorvaneUI::UIManger::ClosePanel<SettlementPanelMediator>();
        stats->StarsGained = false;
        TheMission().completion = 0;
        // The one-star flag is left off here, so a single goal completes stage 1 of 3 and returns
        // false. It sets StarsGained, which turns the later result into a win.
        for (int i = 0; i < c.stagesBeforeDeath; ++i) ASSERT_FALSE(player->IsWinConditionReached(Situation::MissionTargetReached));
        player->ZeroEnergy(Situation::Collision);
        // What the runner's end animation leads to once the revive was refused.
        runner->Brivo::BaseMovementController::EndRun();
        // Ten frames suffice, as no victory sequence runs before the panel on this path.
        ASSERT_TRUE(RunUntilSettlement(10));
        EXPECT_EQ(SettlementPanelMediator::LastOpened()->IsWin, c.win);
        // Brings the character back from the death, so that the next case can complete a stage and
        // die again.
        player->ContinueRun();
    }
}

// UIManger::Initialize is deliberately not called. The result has nowhere to go but the log, and
// the line must still carry the win that StarsGained stands for.
TEST_F(MissionEnd, WithoutAUiTheRunEndIsLoggedNotLost) {
    stats->StarsGained = true;
    MainCharacterController::OpenSettlementPanel();
    EXPECT_TRUE(log.Has("OpenSettlementPanel: no UI to show the result, win true"));
    EXPECT_FALSE(SettlementPanelMediator::LastOpened());
}

TEST_F(MissionEnd, TheSpeedStepMeetsTheMissionsMinimumAndNeverPassesTheLastStep) {
    using STEP = Brivo::Enums::RUNTIMESTAT;
    // Steps count from 0, so five of them make 4 the last one. That is the limit the second half
    // of the test runs into.
    tuning->SpeedIncreaseSteps = 5;
    TheMission().MinSpeed1 = 3;  // stage 0 asks for step 2
    struct Case {
        const char* name;
        bool speedPerStar;
        int stepBefore;
        bool reached;
        int stepAfter;
    };
    // Only the first case is below step 2: CheckMinSpeedReached returns false, lifts the step from
    // 0 to 2 and clears both pending speed-up values. A step of 2 or 4 is kept, and without the
    // flag even step 0 counts as reached.
    const Case cases[] = {
        {"below the minimum", true, 0, false, 2},
        {"at the minimum", true, 2, true, 2},
        {"above it", true, 4, true, 4},
        {"no minimum without the flag", false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFlag(Brivo::BOOLEANFLAGS::SpeedPerStar, c.speedPerStar);
        Varnel::RuntimeStatisticsBase::Set(STEP::SpeedIncreaseCount, c.stepBefore);
        // Both values start non-zero, so a reset to 0 can be told from values that were left
        // alone.
        level->nextStartBlockIncreasesSpeedPlayer = 2;
        level->speedUpDistanceCounter = 40;
        EXPECT_EQ(player->CheckMinSpeedReached(), c.reached);
        EXPECT_EQ(Varnel::RuntimeStatisticsBase::Get(STEP::SpeedIncreaseCount), c.stepAfter);
        EXPECT_EQ(level->nextStartBlockIncreasesSpeedPlayer, c.reached ? 2 : 0) << "raised to the minimum: no speed-ups pending";
        EXPECT_EQ(level->speedUpDistanceCounter, c.reached ? 40 : 0);
    }

    SetFlag(Brivo::BOOLEANFLAGS::SpeedPerStar, false);
    // Pairs of step before and after one increase: 0 becomes 1 and 3 becomes 4, but 4 stays at 4
    // because it is the last step.
    for (const auto& [before, after] : {std::pair{0, 1}, std::pair{3, 4}, std::pair{4, 4}}) {
        SCOPED_TRACE(before);
        Varnel::RuntimeStatisticsBase::Set(STEP::SpeedIncreaseCount, before);
        player->IncreaseSpeed(true);
        EXPECT_EQ(Varnel::RuntimeStatisticsBase::Get(STEP::SpeedIncreaseCount), after);
    }
}

TEST_F(MissionEnd, ACutSceneNameThatWouldLeaveTheContentFolderIsRefusedAndNothingLoads) {
    // Four shapes of bad key: climbing out at the start, an absolute path, a backslash, and a
    // climb hidden behind a valid-looking folder.
    for (const char* name : {"../../../etc/passwd", "/tmp/evil", "a\\b", "Timeline/../x"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that the refusal of one key can't satisfy the check for the
        // next.
        log.Clear();
        EXPECT_EQ(Brivo::TimelineController::LoadTimelineTemplate(name), nullptr);
        EXPECT_TRUE(log.Has(std::string("No playable director found for ") + name));
        EXPECT_TRUE(log.Has("refused asset key"));
    }
    log.Clear();
    // The counter-check: an ordinary name loads with no refusal logged, so the null results above
    // come from the key check and not from loading that fails altogether.
    EXPECT_NE(Brivo::TimelineController::LoadTimelineTemplate("Mission_1_Saving_Vuzedav"), nullptr);
    EXPECT_FALSE(log.Has("refused"));
}

}  // namespace
}  // namespace facadetest

namespace facadetest {
namespace {

TEST_F(MissionEnd, ADeathOffersTheReviveAndTheReviveGivesLifePowerAShieldAndAClearRoad) {
    MorvaneUI::UIManger::Initialize();
    // The clearing runs on the level's own routines: the level wakes, its start-up stopped.
    Brivo::LevelManager::SetInstance(nullptr);
    level->gameObject()->SetActive(true);
    // Stopped before any frame runs, so the level's own start-up can't interfere with the road
    // laid by hand below.
    engine::StopRoutine(level, level->InitializeRoutine);
    auto blockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
    blockTemplate->BlockLength = 10;
    auto promise = std::make_shared<Brivo::BlockPromise>(blockTemplate, std::uint8_t{1});
    // The block is 10 m long and starts at z -10, so it ends at z 0, where the character stands.
    promise->Position = {0, 0, -10};
    engine::SceneObject* blockObject = engine::SceneObject::Create("Block");
    blockObject->transform()->setPosition({0, 0, -10});
    auto* block = blockObject->AddComponent<Brivo::RoadBlock>();
    block->MyStatus = Brivo::ObjectStatus::Active;
    block->MyBlockTemplate = blockTemplate;
    block->MyBlockPromise = promise;
    // Block and promise have to point at each other: the level lists promises, while the obstacles
    // hang on the block.
    promise->roadBlock = block;
    level->ActiveBlocks.push_back(promise);
    // With the character at z 0 and a cut-off of 30 m, the crate at z 10 falls inside the stretch
    // to clear and the one at z 45 outside. Both belong to the block, so distance is what tells
    // them apart.
    tuning->ResumeRunCutOffDistance = 30;
    Brivo::LaneObject* ahead = Crate({0, 0.5f, 10});
    Brivo::LaneObject* far = Crate({0, 0.5f, 45});
    block->MyLaneObjects = {ahead, far};
    Frame();

    SetLife(0);
    player->ZeroEnergy(Situation::Collision);
    // After 50 frames the offer must still be closed, and after 65 it must be open, which brackets
    // a delay of about one second at 60 frames a second.
    Frames(50);
    EXPECT_FALSE(MorvaneUI::UIManger::HasPanel<Brivo::RevivePanelMediator>()) << "not before its delay";
    Frames(15);
    ASSERT_TRUE(MorvaneUI::UIManger::HasPanel<Brivo::RevivePanelMediator>()) << log.All();

    // The offer taken: the facade gives life and power back, the runner gets up and, a second
    // later, runs on.
    player->ContinueRun();
    EXPECT_EQ(Life(), kReviveLife);
    EXPECT_EQ(Power(), kMaxPower);
    runner->Brivo::GeneralRunner::RunContinued();
    // The same bracket around the second between getting up and running on: no shield and no
    // clearing at frame 50, both in place by frame 64.
    Frames(50);
    EXPECT_FALSE(player->IsInvulnerable());
    EXPECT_FALSE(ahead->IsFlyingOff());
    Frames(14);
    EXPECT_TRUE(player->IsInvulnerable()) << "a shield for the restart";
    EXPECT_TRUE(ahead->IsFlyingOff()) << "the obstacle ahead flies off";
    EXPECT_FALSE(far->IsFlyingOff()) << "beyond the cut-off";
    // By frame 124 the one-second shield that began between frames 50 and 64 must have run out.
    Frames(60);
    EXPECT_FALSE(player->IsInvulnerable()) << "for a second";
}

}  // namespace
}  // namespace facadetest

namespace facadetest {
namespace {

// The meta game's screens as a recorder: what the run asked for, with the results it handed over;
// `refuse` makes every screen fail to open.
class RecordedScreens : public Brivo::RunScreens {
public:
    std::vector<std::string> asked;
    // Stays empty until a settlement is asked for, which lets a test tell "never asked" from
    // results that are all zero.
    std::optional<Brivo::RunResults> results;
    bool refuse = false;

    void OpenSettlement(const Brivo::RunResults& given) override {
        // Recorded before the possible throw, so `asked` and `results` also cover requests that
        // failed.
        asked.push_back("settlement");
        results = given;
        if (refuse) throw std::runtime_error("no settlement template");
    }
    void OpenReviveOffer() override {
        asked.push_back("revive");
        if (refuse) throw std::runtime_error("no revive template");
    }
};

// Hands the run the recorder for one test, then the screens it had before.
class ScreensHanded {
public:
    // Copies the whole current context and replaces only the screens, so the run keeps everything
    // else it reached through it. The pointer is not owned: the recorder has to be declared before
    // this object, so that it is destroyed after it.
    explicit ScreensHanded(Brivo::RunScreens* screens) : before_(Brivo::RunContext::Current()) {
        Brivo::RunContext context = before_;
        context.screens = screens;
        Brivo::RunContext::Install(context);
    }
    // Restores on every way out of the test, including a failed ASSERT, so later tests don't see a
    // pointer to a dead recorder.
    ~ScreensHanded() { Brivo::RunContext::Install(before_); }

private:
    Brivo::RunContext before_;
};

TEST_F(MissionEnd, TheRunEndAndTheReviveGoToTheScreensTheRunWasGivenAndAScreenThatFailsIsNoDeadEnd) {
    // The real UI is up on purpose. Had the run gone to it instead of the recorder, a settlement
    // would show in LastOpened.
    MorvaneUI::UIManger::Initialize();
    RecordedScreens screens;
    ScreensHanded handed(&screens);
    level->currentLevelGetCoinNum = 9;
    level->currentLevelGetSkinFragmentNum = 2;
    stats->StarsGained = true;

    MainCharacterController::OpenSettlementPanel();
    ASSERT_TRUE(screens.results.has_value());
    // The results name the run by the level's instance id. Coins and fragments are given different
    // values, 9 and 2, so a mix-up between them would show.
    EXPECT_EQ(screens.results->run, level->GetInstanceID());
    EXPECT_EQ(screens.results->coins, 9);
    EXPECT_EQ(screens.results->skinFragments, 2);
    EXPECT_TRUE(screens.results->starsGained);
    EXPECT_EQ(screens.results->missionType, Brivo::Enums::MissionType::Run);
    EXPECT_FALSE(SettlementPanelMediator::LastOpened()) << "only the screens handed over are asked";

    player->ShowContinueRunPanel();
    EXPECT_EQ(screens.asked, (std::vector<std::string>{"settlement", "revive"}));
    EXPECT_EQ(runner->Count("ended"), 0) << "the offer is open: the run waits for its answer";

    // A screen that cannot open: the result is logged, the refused offer ends the run.
    screens.refuse = true;
    // The recorder now throws. The exception must be caught inside the call and its text end up in
    // the log, or it would escape here and fail the test.
    MainCharacterController::OpenSettlementPanel();
    EXPECT_TRUE(log.Has("OpenSettlementPanel: no settlement template"));
    player->ShowContinueRunPanel();
    EXPECT_TRUE(log.Has("ShowContinueRunPanel: no revive template, the run ends"));
    // Exactly one end: the offer that opened earlier added none, and the refused one ends the run
    // once.
    EXPECT_EQ(runner->Count("ended"), 1);
}

}  // namespace
}  // namespace facadetest
