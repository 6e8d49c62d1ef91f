/*
 * Runs an energy controller through short scripts of hits, pick-ups and meter changes, then
 * compares the meters, the statistics and the scripted player's record with expected values.
 * Tuning and run bonus must be in place before StartRun, which stores the mission in the
 * statistics, calls InitMission and clears the paused flag. Power is an integer meter that counts
 * as left down to zero, while mission meters are floats between a lose and a win amount. A win is
 * handed to the scripted player, which counts the calls; a loss kills the runner and pauses the
 * controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "tests/level/energy/EnergyRig.h"

namespace energytest {
namespace {

// The floor of the power meter: losses saturate here, so a meter already at the floor cannot wrap
// round to a positive value.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

enum class Op { Hit, Fall, PickUp, Pause, Resume };

// One script for the power meter, with the state expected after its last step. The bonus and the
// instant-kill flag apply from the start of the run.
struct PowerCase {
    // Describes the row for readers; the test's name is built from the row's index, because gtest
    // names cannot hold spaces or punctuation.
    const char* what;
    bool instakill;
    std::int32_t attackBonus;
    std::vector<Op> ops;
    std::int32_t power;
    // Zero still counts as power left, so this turns false at -1, not at 0.
    bool left;
    // Counts ordinary hits, including one taken while paused that costs no power. Falls and
    // instant kills add nothing.
    std::int32_t glovesUsed;
};

class PowerMeter : public EnergyRig, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerMeter, CostsAndRefillsOfThePowerMeter) {
    const PowerCase& c = GetParam();
    if (c.instakill) tuning->BooleanFlags = static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::EnableInstakill);
    // The extra 0.7 shows that the bonus is truncated: 2.7 adds 2, so the run starts at 3 + 2 = 5
    // and one hit leaves 4. Rounding would leave 5.
    if (c.attackBonus) stats->CurrentRunBonus = {Brivo::Enums::RunBonusType::Attack, static_cast<float>(c.attackBonus) + 0.7f};
    StartRun(MissionType::None);
    for (Op op : c.ops) {
        switch (op) {
            case Op::Hit: energy->ProcessHeadOnCollisionEnergyLoss(LaneObjectType::None); break;
            case Op::Fall: energy->ProcessFallingOffTrackEnergyLoss(); break;
            case Op::PickUp: energy->AddToEnergyValue(EnergyType::Power, 1); break;
            // Sets the flag directly, so the steps that follow reach a controller that is paused
            // but otherwise unchanged.
            case Op::Pause: energy->paused = true; break;
            case Op::Resume: energy->paused = false; break;
        }
    }
    EXPECT_EQ(Power(), c.power);
    EXPECT_EQ(energy->HasEnergyLeft(EnergyType::Power), c.left);
    EXPECT_EQ(stats->GetValue(STAT::GlovesUsed), c.glovesUsed);
    // A damaging collision never hands anything to the mission end.
    EXPECT_EQ(player->asked, 0);
}

// The fall rows rest on integer limits. One fall takes 2147483647 from 3 and leaves -2147483644. A
// second would give -4294967291, which wraps to 5 in 32 bits and would look like power left, so
// the subtraction has to stop at kMin. A pick-up at the floor adds its one and stays far below
// zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerMeter,
    ::testing::Values(PowerCase{"three hits leave zero, still power left", false, 0, {Op::Hit, Op::Hit, Op::Hit}, 0, true, 3},
                      PowerCase{"the fourth hit leaves none", false, 0, {Op::Hit, Op::Hit, Op::Hit, Op::Hit}, -1, false, 4},
                      PowerCase{"a pick-up gives one back", false, 0, {Op::Hit, Op::Hit, Op::PickUp}, 2, true, 2},
                      PowerCase{"paused meters take no hit and no pick-up", false, 0, {Op::Pause, Op::Hit, Op::PickUp, Op::Resume, Op::Hit}, 2, true, 2},
                      PowerCase{"an attack bonus adds its whole part", false, 2, {Op::Hit}, 4, true, 1},
                      PowerCase{"instant kill takes everything at once", true, 0, {Op::Hit}, kMin, false, 0},
                      PowerCase{"a further hit after instant kill stays at the floor", true, 0, {Op::Hit, Op::Hit}, kMin, false, 0},
                      PowerCase{"a pick-up after instant kill leaves no power", true, 0, {Op::Hit, Op::PickUp}, kMin + 1, false, 0},
                      PowerCase{"falling off leaves power deeply negative", false, 0, {Op::Fall}, 3 - 2147483647, false, 0},
                      PowerCase{"a second fall saturates instead of wrapping to power left", false, 0, {Op::Fall, Op::Fall}, kMin, false, 0},
                      PowerCase{"hits after a fall stay below zero", false, 0, {Op::Fall, Op::Fall, Op::Hit, Op::Hit}, kMin, false, 2}),
    [](const ::testing::TestParamInfo<PowerCase>& p) { return "case" + std::to_string(p.index); });

// The bonus raises the starting power to 5, yet "maxed" is measured against the tuning's 3, so a
// run can stay maxed after losing some power.
TEST_F(EnergyRig, PowerIsMaxedAgainstTheTuningWithoutTheBonus) {
    stats->CurrentRunBonus = {Brivo::Enums::RunBonusType::Attack, 2};
    StartRun(MissionType::None);
    EXPECT_EQ(Power(), 5);
    // The check comes before each hit and therefore sees 5, 4 and 3, all maxed. The third hit
    // leaves 2, the first value below the limit.
    for (int hits = 0; hits < 3; ++hits) {
        SCOPED_TRACE(hits);
        EXPECT_EQ(energy->IsPowerMaxed(), Power() >= kMaxPower);
        energy->ProcessHeadOnCollisionEnergyLoss(LaneObjectType::None);
    }
    EXPECT_FALSE(energy->IsPowerMaxed());
    // A later stage leaves the power alone: it is set once per level.
    energy->InitMission(MissionType::None);
    EXPECT_EQ(Power(), 2);
}

// Power has an integer path of its own. Each of the three float calls must log the message once
// and change neither the integer nor the float value of the meter.
TEST_F(EnergyRig, FloatChangesOfThePowerAreRefused) {
    StartRun(MissionType::None);
    energy->SetEnergyValue(EnergyType::Power, 2.5f);
    energy->AddToEnergyValue(EnergyType::Power, 1.0f, false);
    energy->AdjustEnergy(EnergyType::Power, 1.0f);
    EXPECT_EQ(Power(), kMaxPower);
    EXPECT_EQ(Meter(EnergyType::Power).curValueFloat, 0.0f);
    EXPECT_EQ(log.Count("Power should be updated by int value instead"), 3);
}

// Pairs a mission type with the meter that InitMission has to prepare for it.
struct InitCase {
    MissionType mission;
    EnergyType meter;
};

class InitMission : public EnergyRig, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitMission, SetsThePowerOnceAndTheMissionsOwnMeter) {
    const InitCase& c = GetParam();
    // Leftovers of an earlier stage.
    energy->paused = false;
    // Fills the meter with values a fresh one must not keep: value 0.7, multiplier 3, lose amount
    // 5, win amount 6 and integer value 9. The checks below then prove a real reset rather than
    // untouched defaults.
    energy->InitRuntimeEnergy(c.meter, 0, 0.7f, 3, 5, 6, 9);
    // StartRun calls InitMission before it clears this flag, so the meter is set up while the
    // controller is still paused.
    energy->paused = true;
    StartRun(c.mission);
    EXPECT_EQ(Brivo::EnergyController::MissionTypeToEnergyType(c.mission), c.meter);
    const auto m = Meter(c.meter);
    EXPECT_EQ(m.curValueFloat, 0.0f);
    EXPECT_EQ(m.valueMultiplier, 1.0f);
    EXPECT_EQ(m.energyRecoveryRate, 0.0f);
    // The meter starts at 0, between losing at -1 and winning at 1, so a new run is neither lost
    // nor won.
    EXPECT_EQ(m.loseGameAmount, -1.0f);
    EXPECT_EQ(m.winGameAmount, 1.0f);
    EXPECT_EQ(m.curValueInt, 0);
    EXPECT_EQ(Power(), kMaxPower);
    // The other mission meters stay as created: paused by their multiplier.
    for (int t = 1; t < Brivo::EnergyController::kCount; ++t) {
        const auto type = static_cast<EnergyType>(t);
        // The mission's own meter has multiplier 1 and would fail the check below.
        if (type == c.meter) continue;
        SCOPED_TRACE(t);
        // StartRun has cleared the controller's paused flag, so a true answer here comes from the
        // meter's own multiplier of 0.
        EXPECT_TRUE(energy->IsEnergyPaused(type));
    }
    if (c.mission == MissionType::Collect_WordCard) {
        // Stage 0 takes the mission's first target string. Its letters wait in order in
        // lettersLeft, and lettersCollected holds one space for each of the five.
        EXPECT_EQ(energy->lettersLeft, (std::vector<char16_t>{u'B', u'R', u'I', u'V', u'O'}));
        EXPECT_EQ(energy->lettersCollected, u"     ");
    } else {
        EXPECT_TRUE(energy->lettersLeft.empty());
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Types, InitMission,
                         ::testing::Values(InitCase{MissionType::Run, EnergyType::Mission_Run},
                                           InitCase{MissionType::Collect_Cup, EnergyType::Mission_Collect},
                                           InitCase{MissionType::Collect_WordCard, EnergyType::Mission_Collect_Letters},
                                           InitCase{MissionType::Get_StarPoint, EnergyType::Mission_Get_StuntPoints},
                                           InitCase{MissionType::Get_BreakPoint, EnergyType::Mission_Get_BreaksPoints}));

TEST_F(EnergyRig, AFreeRunSetsOnlyThePowerAndAnUnknownTypeHasNoMeter) {
    StartRun(MissionType::None);
    EXPECT_EQ(Power(), kMaxPower);
    // InitMission gives a mission's meter a win amount of 1, so 0 shows that the free run left
    // these meters alone.
    for (int t = 1; t < Brivo::EnergyController::kCount; ++t) EXPECT_EQ(Meter(static_cast<EnergyType>(t)).winGameAmount, 0.0f);
    // COUNT is no real mission: the answer is EnergyType::COUNT, and the log names it by its
    // number, 6.
    EXPECT_EQ(Brivo::EnergyController::MissionTypeToEnergyType(MissionType::COUNT), EnergyType::COUNT);
    EXPECT_EQ(log.Count("Unhandled missionType 6"), 1);
}

// --- wins and losses ---

enum class Step { Adjust, AddFloat, SetFloat, Items, Letters, Check };

// What value means depends on the step: a meter amount for the float steps, a number of items for
// Items, and for Letters a positive value picks the matching word. Check ignores it, and Items and
// Letters ignore the meter.
struct MeterStep {
    Step step;
    EnergyType meter;
    float value;
};

struct WinCase {
    const char* what;
    MissionType mission;
    bool completes;  // the facade's answer
    // Progress kept from earlier runs, which counts towards the target together with this run's
    // items.
    int saved;
    std::vector<MeterStep> steps;
    int asked;
    EnergyType watched;
    bool win;
    // Infinity marks a meter won by item count or by word, where the float itself did not decide
    // the win.
    float valueAfter;
};

class Wins : public EnergyRig, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Wins, MeterWinsReachTheFacadeOnlyForTheMissionsOwnMeter) {
    const WinCase& c = GetParam();
    // With false, the scripted player calls InitMission from inside the hand-over, so the
    // controller's meter is restarted while its win is still being handled.
    player->complete = c.completes;
    StartRun(c.mission, 0, c.saved);
    for (const MeterStep& s : c.steps) {
        switch (s.step) {
            // The value replaces the old one instead of adding to it: 1.0 followed by 1.2 leaves
            // 1.2.
            case Step::Adjust: energy->AdjustEnergy(s.meter, s.value); break;
            case Step::AddFloat: energy->AddToEnergyValue(s.meter, s.value, false); break;
            case Step::SetFloat: energy->SetEnergyValue(s.meter, s.value); break;
            // Items go into the statistics and leave the meter alone, so a later meter step has to
            // trigger the check that counts them.
            case Step::Items: stats->AddValue(STAT::CountMissionItemCollected, static_cast<std::int32_t>(s.value)); break;
            // The losing word differs in its last letter only, which shows that a full set of
            // letters is not enough. Nothing is checked until a Check step.
            case Step::Letters: energy->lettersCollected = s.value > 0 ? u"BRIVO" : u"BRIVE"; break;
            case Step::Check: energy->CheckMissionWinLose(s.meter); break;
        }
    }
    EXPECT_EQ(player->asked, c.asked);
    if (c.asked) {
        EXPECT_EQ(player->lastSituation, Brivo::MainCharacterController::EndGameSituation::MissionTargetReached);
    }
    EXPECT_EQ(Meter(c.watched).win, c.win);
    // The difference of two infinities is NaN, which is no usable distance, so infinity gets a
    // check of its own.
    if (std::isinf(c.valueAfter)) {
        EXPECT_TRUE(std::isinf(Meter(c.watched).curValueFloat));
    } else {
        EXPECT_NEAR(Meter(c.watched).curValueFloat, c.valueAfter, 1e-6f);
    }
    // None of these is a loss.
    EXPECT_FALSE(energy->paused);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr auto kRun = EnergyType::Mission_Run;
constexpr auto kCups = EnergyType::Mission_Collect;
constexpr auto kWord = EnergyType::Mission_Collect_Letters;
constexpr auto kStunts = EnergyType::Mission_Get_StuntPoints;
constexpr auto kBreaks = EnergyType::Mission_Get_BreaksPoints;

// Item missions are decided by count, not by the float. For cups the target is 5: 2 saved and 3
// collected reach it with the meter at 0.01, while 2 and 2 make 4 and fail at 0.99. In the stage
// row the player answers false and restarts the meter, so it ends at 0 and not won although it was
// handed over once.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wins,
    ::testing::Values(
        WinCase{"half the distance wins nothing", MissionType::Run, true, 0, {{Step::Adjust, kRun, 0.5f}}, 0, kRun, false, 0.5f},
        WinCase{"the whole distance completes the mission", MissionType::Run, true, 0, {{Step::Adjust, kRun, 1.0f}}, 1, kRun, true, 1.0f},
        WinCase{"a won meter is handed over once", MissionType::Run, true, 0,
                {{Step::Adjust, kRun, 1.0f}, {Step::Adjust, kRun, 1.2f}}, 1, kRun, true, 1.2f},
        WinCase{"a stage restarts the meter and does not mark it won", MissionType::Run, false, 0, {{Step::Adjust, kRun, 1.0f}}, 1, kRun, false,
                0.0f},
        WinCase{"cups: the saved value and this run's count reach the target", MissionType::Collect_Cup, true, 2,
                {{Step::Items, kCups, 3}, {Step::AddFloat, kCups, 0.01f}}, 1, kCups, true, kInf},
        WinCase{"cups: one short of the target whatever the meter shows", MissionType::Collect_Cup, true, 2,
                {{Step::Items, kCups, 2}, {Step::AddFloat, kCups, 0.99f}}, 0, kCups, false, 0.99f},
        WinCase{"letters: the exact word wins", MissionType::Collect_WordCard, true, 0, {{Step::Letters, kWord, 1}, {Step::Check, kWord, 0}}, 1,
                kWord, true, kInf},
        WinCase{"letters: a different word does not", MissionType::Collect_WordCard, true, 0,
                {{Step::Letters, kWord, 0}, {Step::Check, kWord, 0}}, 0, kWord, false, 0.0f},
        WinCase{"stunt points are not checked by setting them", MissionType::Get_StarPoint, true, 0, {{Step::SetFloat, kStunts, 2.0f}}, 0,
                kStunts, false, 2.0f},
        WinCase{"the stunt code's own check hands them over", MissionType::Get_StarPoint, true, 0,
                {{Step::SetFloat, kStunts, 2.0f}, {Step::Check, kStunts, 0}}, 1, kStunts, true, 2.0f},
        WinCase{"breaks complete a break mission by count", MissionType::Get_BreakPoint, true, 0,
                {{Step::Items, kBreaks, 5}, {Step::Adjust, kBreaks, 0.6f}}, 1, kBreaks, true, kInf},
        // The meter keeps its creation values: multiplier 0 and a win amount of 0 it already meets.
        WinCase{"giant-mode breaks in a distance mission complete nothing", MissionType::Run, true, 0,
                {{Step::Items, kBreaks, 7}, {Step::Adjust, kBreaks, 0.4f}}, 0, kBreaks, false, 0.0f},
        WinCase{"a meter the mission did not set never wins", MissionType::Collect_Cup, true, 0,
                {{Step::Adjust, kRun, 3.0f}, {Step::Check, kStunts, 0}, {Step::Check, kRun, 0}}, 0, kRun, false, 0.0f},
        WinCase{"a free run hands nothing over", MissionType::None, true, 0, {{Step::Adjust, kRun, 1.0f}, {Step::Adjust, kBreaks, 1.0f}}, 0,
                kRun, false, 0.0f}),
    [](const ::testing::TestParamInfo<WinCase>& p) { return "case" + std::to_string(p.index); });

// A lost mission meter does not ask the player about a win; the runner dies and the controller
// pauses. Value left in the timed refill meter prevents both.
TEST_F(EnergyRig, AnEmptyMissionMeterEndsTheRunThroughTheActiveMode) {
    for (const bool timedRefillLeft : {true, false}) {
        SCOPED_TRACE(timedRefillLeft);
        // Both passes share one runner, so its state is set again before each run.
        runner->MovementState = Brivo::BaseMovementController::MOVEMENTSTATE::Running;
        StartRun(MissionType::Run);
        // A timed refill meter with value left keeps the run going.
        energy->InitRuntimeEnergy(EnergyType::Mission_Refill_Timed, 0, timedRefillLeft ? 0.5f : 0.0f, 0, 0, 1, 0);
        // -1 is exactly the lose amount that InitMission gave this meter.
        energy->SetEnergyValue(EnergyType::Mission_Run, -1.0f);
        EXPECT_EQ(player->asked, 0);
        EXPECT_EQ(runner->MovementState == Brivo::BaseMovementController::MOVEMENTSTATE::Dead, !timedRefillLeft);
        EXPECT_EQ(energy->paused, !timedRefillLeft);
    }
}

// --- refills over a fixed clock ---

TEST_F(EnergyRig, RecoveringMetersRefillPerFrameTimeUpToFull) {
    StartRun(MissionType::Run);
    // The LateUpdate calls below are made by hand with no frame between them, so each one refills
    // for this frame's time.
    engine::Loop::RunFrame();  // 1/60 s frames
    // Half a meter per second at twice the speed.
    energy->InitRuntimeEnergy(EnergyType::Mission_Refill_Timed, 0.5f, 0.1f, 2, -1, 1, 0);
    // A recovery rate of 0 keeps this meter out of the recovering list.
    energy->InitRuntimeEnergy(EnergyType::Mission_Collect, 0, 0.1f, 1, -1, 1, 0);
    ASSERT_EQ(energy->recoveringEnergies, std::vector<EnergyType>{EnergyType::Mission_Refill_Timed});
    // Asking for recovery again must not list the meter twice, or it would refill at double speed.
    energy->SetEnergyRecover(EnergyType::Mission_Refill_Timed);
    EXPECT_EQ(energy->recoveringEnergies.size(), 1u);

    for (int i = 0; i < 24; ++i) energy->LateUpdate();
    // Each call adds 0.5 * 2 / 60, so 24 calls add 0.4 and bring 0.1 to 0.5.
    EXPECT_NEAR(Meter(EnergyType::Mission_Refill_Timed).curValueFloat, 0.1f + 24 * 0.5f * 2 / 60.0f, 1e-4f);
    energy->paused = true;
    for (int i = 0; i < 24; ++i) energy->LateUpdate();
    EXPECT_NEAR(Meter(EnergyType::Mission_Refill_Timed).curValueFloat, 0.5f, 1e-4f);
    energy->paused = false;
    // Sixty calls would add a whole 1.0 to the 0.5; the meter has to stop at exactly 1.
    for (int i = 0; i < 60; ++i) energy->LateUpdate();
    EXPECT_EQ(Meter(EnergyType::Mission_Refill_Timed).curValueFloat, 1.0f);
    // The timed meter's full value is no mission win.
    EXPECT_EQ(player->asked, 0);
    // Untouched by the refill.
    EXPECT_EQ(Meter(EnergyType::Mission_Collect).curValueFloat, 0.1f);

    // A recovering meter that is a mission's win meter completes it when it fills.
    energy->InitRuntimeEnergy(EnergyType::Mission_Run, 30, 0, 1, -1, 1, 0);
    // At 30 per second each call adds 0.5, so the second one fills the meter and hands over the
    // win.
    for (int i = 0; i < 2; ++i) energy->LateUpdate();
    EXPECT_EQ(player->asked, 1);
    EXPECT_TRUE(Meter(EnergyType::Mission_Run).win);

    energy->DisableEnergyRecover(EnergyType::Mission_Refill_Timed);
    // The run meter is full by now but still listed: filling up does not end recovery, disabling
    // does.
    EXPECT_EQ(energy->recoveringEnergies, std::vector<EnergyType>{EnergyType::Mission_Run});
    energy->DisableAllEnergiesRecover();
    EXPECT_TRUE(energy->recoveringEnergies.empty());
}

TEST_F(EnergyRig, TheClampedFloatAdditionStaysWithinZeroAndOne) {
    StartRun(MissionType::Collect_Cup);
    energy->AddToEnergyValue(EnergyType::Mission_Collect, -0.4f, true);
    // The meter stops at 0 instead of going to -0.4. Without that, the two additions below would
    // end at 0.4 rather than 0.8.
    EXPECT_EQ(Meter(EnergyType::Mission_Collect).curValueFloat, 0.0f);
    energy->AddToEnergyValue(EnergyType::Mission_Collect, 0.4f, true);
    energy->AddToEnergyValue(EnergyType::Mission_Collect, 0.4f, true);
    EXPECT_NEAR(Meter(EnergyType::Mission_Collect).curValueFloat, 0.8f, 1e-6f);
    EXPECT_EQ(Meter(EnergyType::Mission_Collect).winGameAmount, 1.0f);
    EXPECT_EQ(player->asked, 0);
}

}  // namespace
}  // namespace energytest
