// The skill executer: groups started in order, skills that finish, run on or block, routines stepped
// once per frame, the end hook of every skill called exactly once whichever way a group ends, and
// the pick-up rule of a running power-up.
#include <gtest/gtest.h>

#include "runmodes/skills/AutomationSkills.h"
#include "tests/runmodes/skills/SkillRig.h"
#include "tests/support/AllocationCounterScope.h"

namespace {

using namespace skilltest;
using Brivo::Enums::ITEMACTION;
using Varnel::Skills::SkillData;
using Varnel::Skills::SkillGroupActivationBase;

// A journal line holds the frame number, the skill's name and the event. Start runs in frame 0, so
// the number also tells how many frames have passed since the item started.
class Executer : public SkillRig {};

TEST_F(Executer, GroupsOfTheActionStartInOrderAndTheItemGoesTheFrameAfterItsLastGroupEnded) {
    auto a = Skill("A"), b = Skill("B"), c = Skill("C"), other = Skill("Attack");
    auto item = Item({Group({a, b}), Group({other}, ITEMACTION::OnAttack), Group({c})});
    const auto activation = Start(item);
    // Started in the call itself: both groups of the action, in list order, each skill ended at once.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 A run", "0 A end", "0 B run", "0 B end", "0 C run", "0 C end"}));
    // Two activations for three groups: the OnAttack group gets none.
    ASSERT_EQ(activation->skillGroupActivations.size(), 2u);
    EXPECT_EQ(activation->skillGroupActivations[0]->groupActivationId, 1);
    // groupIndex is the place in the item's own list, where the skipped OnAttack group still
    // counts, so the second activation has index 2 and not 1.
    EXPECT_EQ(activation->skillGroupActivations[1]->groupIndex, 2);
    EXPECT_EQ(executer->FindItemAssetActivations(item->globalType), activation.get());
    Frame();  // the groups end (at their end)
    EXPECT_EQ(activation->skillGroupActivations[0]->status, S::AtEnd);
    EXPECT_EQ(executer->itemAssetActivations.size(), 1u);
    Frame();  // nothing ran at the start of this pass: removed
    EXPECT_TRUE(executer->itemAssetActivations.empty());
    // The test holds its own pointer to the activation, so it can still be read after the executer
    // has dropped it.
    EXPECT_TRUE(activation->IsDone());
    EXPECT_EQ(journal.Count("Attack run"), 0);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(Executer, AnItemWithoutAGroupOfTheActionIsRemovedNextFrameWithoutEffect) {
    auto item = Item({Group({Skill("Attack")}, ITEMACTION::OnAttack)});
    // Starting an item without a matching group still puts it on the executer's list; the next
    // frame finds nothing running and clears it.
    Start(item);
    Frame();
    EXPECT_TRUE(executer->itemAssetActivations.empty());
    EXPECT_TRUE(journal.lines.empty());
}

// A power-up: the skill hands its group a blocking routine and is done; the routine steps from the
// next frame on, later skills wait for it, and the end hook runs once when it ends.
TEST_F(Executer, ABlockingRoutineHoldsItsGroupAndEndsItWithTheEndHook) {
    auto power = Skill("Power");
    power->routineFrames = 3;
    auto after = Skill("After");
    auto item = Item({Group({power, after})});
    Start(item);
    executer->Update();  // later in the frame it was started in: not processed again
    EXPECT_EQ(journal.Count("Power step"), 0) << "a routine's first step waits for the next frame";
    // The three steps fall in frames 1, 2 and 3.
    Frames(3);
    EXPECT_EQ(journal.Count("Power step"), 3);
    EXPECT_EQ(journal.FrameOf("Power step"), 1);
    EXPECT_EQ(journal.Count("After run"), 0);
    EXPECT_EQ(journal.Count("Power end"), 0);
    Frame();  // the routine ends: the next skill starts, and with it the group ends
    // A routine of n steps frees its group in frame n + 1: here 3 steps, and the next skill runs
    // in frame 4.
    EXPECT_EQ(journal.FrameOf("After run"), 4);
    EXPECT_EQ(journal.Count("Power end"), 1);
    // Further frames show that the end hook isn't called again when the group closes and the item
    // is removed.
    Frames(3);
    EXPECT_EQ(journal.Count("Power end"), 1);
    EXPECT_EQ(journal.Count("After end"), 1);
    EXPECT_TRUE(executer->itemAssetActivations.empty());
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

struct ModeCase {
    const char* name;
    Mode mode;
    int secondStarts;  // frame in which the second skill first runs
};

class RunningSkills : public SkillRig, public ::testing::WithParamInterface<ModeCase> {};

// The first skill runs for three calls, then is done.
TEST_P(RunningSkills, ABlockingSkillHoldsTheNextOneAnOtherDoesNot) {
    const ModeCase c = GetParam();
    // One result is used per call, so the skill runs in frames 0 and 1 and reports Done in frame
    // 2.
    auto first = Skill("First", {S::CallAgain, S::YieldFrame, S::Done}, c.mode);
    auto second = Skill("Second");
    Start(Item({Group({first, second})}));
    Frames(4);
    EXPECT_EQ(journal.Count("First run"), 3);
    // The free skill lets the second one start in frame 0; the blocking one holds it until its own
    // Done in frame 2.
    EXPECT_EQ(journal.FrameOf("Second run"), c.secondStarts);
    EXPECT_EQ(journal.Count("First end"), 1);
    EXPECT_EQ(journal.Count("Second end"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, RunningSkills,
                         ::testing::Values(ModeCase{"free", Mode::None, 0}, ModeCase{"blocking", Mode::BlockExecution, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Executer, ASkillThatThrowsEndsAsDoneWithItsErrorAndTheRestGoOn) {
    auto broken = Skill("Broken");
    broken->throws = true;
    auto next = Skill("Next");
    Start(Item({Group({broken, next})}));
    // The exception's text reaches the log once. The skill isn't called again, its end hook still
    // runs, and the next skill starts as usual.
    EXPECT_EQ(log.Count("broken Broken"), 1) << log.All();
    EXPECT_EQ(journal.Count("Broken end"), 1);
    EXPECT_EQ(journal.Count("Next run"), 1);
    Frames(2);
    EXPECT_TRUE(executer->itemAssetActivations.empty());
}

TEST_F(Executer, KillingEndsEverythingOnceAndAnItemStartsAgainAfterwards) {
    auto power = Skill("Power");
    // Long enough that the routine is still running when the kill comes after 2 frames.
    power->routineFrames = 100;
    auto waiting = Skill("Waiting");
    auto item = Item({Group({power, waiting}), Group({Skill("Runner", {S::CallAgain})})});
    Start(item);
    Frames(2);
    executer->KillAllSkills();
    EXPECT_TRUE(executer->itemAssetActivations.empty());
    EXPECT_EQ(journal.Count("Power end"), 1);
    // Killing calls the end hook even of a skill that never started. A group that terminates
    // itself doesn't, so hooks must cope with not having run.
    EXPECT_EQ(journal.Count("Waiting end"), 1) << "never reached, still undone";
    EXPECT_EQ(journal.Count("Runner end"), 1);
    const int steps = journal.Count("Power step");
    executer->KillAllSkills();
    Frames(2);
    EXPECT_EQ(journal.Count("Power end"), 1);
    EXPECT_EQ(journal.Count("Power step"), steps) << "a killed routine takes no further step";
    EXPECT_FALSE(log.Has("Cleanup not done")) << log.All();

    // The same skill object is started a second time, so what it kept from the killed run has to
    // be reset first.
    power->Reset();
    Start(item);
    Frames(2);
    // The journal goes on counting over both starts: 2 steps before the kill and 2 after the
    // restart.
    EXPECT_EQ(journal.Count("Power step"), steps + 2);
}

TEST_F(Executer, APowerUpPickedUpWhileItRunsRestartsItsTimerInsteadOfStacking) {
    auto power = Skill("Power");
    power->routineFrames = 5;
    auto item = Item({Group({power})});
    EXPECT_FALSE(executer->IsFirstSkillGroupRunning(item->globalType));
    executer->ActivateNewItemAssetSkills(item);
    Frame();
    // Set by hand so that the restart has something to put back to 0.
    power->Elapsed = 2.5f;
    ASSERT_TRUE(executer->IsFirstSkillGroupRunning(item->globalType));
    executer->RestartFirstSkill(item->globalType);
    EXPECT_FLOAT_EQ(power->Elapsed, 0.0f);
    EXPECT_EQ(executer->itemAssetActivations.size(), 1u);

    // One frame has already run, so these are frames 2 to 6: the last four steps, then the frame
    // in which the routine ends.
    Frames(5);  // the routine ended: the group is over, the item not yet removed
    ASSERT_EQ(executer->itemAssetActivations.size(), 1u);
    // In this gap the item is still listed but its group is over, so a pick-up has to start it
    // anew; restarting the timer would have no routine to act on.
    EXPECT_FALSE(executer->IsFirstSkillGroupRunning(item->globalType));
    const auto* first = executer->itemAssetActivations.front().get();
    power->Reset();
    executer->ActivateNewItemAssetSkills(item);
    EXPECT_EQ(executer->itemAssetActivations.size(), 2u);
    // With two activations of one type the search returns the older one, here the finished one,
    // until it is removed.
    EXPECT_EQ(executer->FindItemAssetActivations(item->globalType), first);
}

TEST_F(Executer, TwoHundredAndFiftySkillsThatAllFinishTakeTwoFramesWithTheEndlessLoopLine) {
    std::vector<std::shared_ptr<ScriptedSkill>> skills;
    for (int i = 0; i < 250; ++i) skills.push_back(Skill("S" + std::to_string(i)));
    const auto activation = Start(Item({Group(skills)}));
    // One pass starts S0 to S200, 201 skills, and then stops with the log line. The remaining 49
    // follow in the next frame.
    EXPECT_EQ(journal.Count("S200 run"), 1);
    EXPECT_EQ(journal.Count("S201 run"), 0);
    EXPECT_EQ(log.Count("endless loop "), 1) << log.All();
    Frame();
    EXPECT_EQ(journal.Count("S249 run"), 1);
    EXPECT_EQ(activation->skillGroupActivations[0]->status, S::AtEnd);
    // The second pass stays below the limit, so no further line is added.
    EXPECT_EQ(log.Count("endless loop "), 1);
}

TEST_F(Executer, ASecondBlockingRoutineIsRefusedAndOnlyTheFirstRuns) {
    auto greedy = Skill("Greedy");
    greedy->routineFrames = 3;
    // The skill offers its group two blocking routines of three steps.
    greedy->routines = 2;
    Start(Item({Group({greedy})}));
    Frames(6);
    // Six steps would mean that the refused routine ran as well.
    EXPECT_EQ(journal.Count("Greedy step"), 3);
    EXPECT_EQ(log.Count("multiple blocking coroutines. itemAsset "), 1) << log.All();
    EXPECT_EQ(journal.Count("Greedy end"), 1);
}

TEST_F(Executer, ADataProviderStaysFoundUntilItsGroupEndsAndIsCleanedUpThen) {
    auto source = Skill("Source");
    source->provides = SkillData::Instance;
    // Runs in frames 0, 1 and 2, which keeps the group open while the provider is looked up.
    auto user = Skill("User", {S::CallAgain, S::CallAgain, S::Done});
    const auto activation = Start(Item({Group({source, user})}));
    auto& group = *activation->skillGroupActivations[0];
    // Within the internal bits, done stands alone: the provider has finished but its cleanup is
    // still owed, because later skills may ask for its data.
    EXPECT_EQ(group.skillExecutionDatas[0].skillActivationEnded & SkillGroupActivationBase::MaskInternal,
              SkillGroupActivationBase::BitDone);
    auto* found = group.FindSkillActivation(SkillData::Instance, 1, true, 1);
    EXPECT_EQ(found, group.skillExecutionDatas[0].skillActivation.get());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->ExecutionEnded());
    EXPECT_FALSE(found->CleanupDone());
    // Asking for data that no skill of the group provides gives null and a log line.
    EXPECT_FALSE(group.FindSkillActivation(SkillData::TargetPosition, 1, true, 1));
    EXPECT_TRUE(log.Has(" no data found for TargetPosition")) << log.All();
    EXPECT_EQ(journal.Count("Source end"), 0);
    // User is done in frame 2; that ends the group and with it calls the provider's delayed end
    // hook.
    Frames(3);
    EXPECT_EQ(journal.Count("Source end"), 1);
}

TEST_F(Executer, TerminatingUndoesWhatRanAndSkipsWhatNeverStarted) {
    auto running = Skill("Running", {S::CallAgain});
    // Blocks the group in frame 0 and terminates it in frame 1, so the skill behind it is never
    // reached.
    auto stopper = Skill("Stopper", {S::CallAgain, S::Terminate}, Mode::BlockExecution);
    auto never = Skill("Never");
    auto item = Item({Group({running, stopper, never})});
    Start(item);
    Frames(3);
    EXPECT_EQ(journal.Count("Running end"), 1);
    EXPECT_EQ(journal.Count("Stopper end"), 1);
    EXPECT_EQ(journal.Count("Never run"), 0);
    // Unlike after a kill, a skill that never started gets no end hook here.
    EXPECT_EQ(journal.Count("Never end"), 0);
    EXPECT_TRUE(executer->itemAssetActivations.empty());
}

TEST_F(Executer, SwitchedOffAndDisabledSkillsAndTheirChainsAreSkippedWithoutAnEndHook) {
    auto off = Skill("Off"), chainHead = Skill("Head", {S::Done}, Mode::NextSkillChained), chainTail = Skill("Tail"),
         on = Skill("On");
    // Its type isn't in the enabled set passed below, which holds None alone.
    off->skillType = Brivo::Enums::SKILLTYPE::Magnet;
    // Disabling the head of a chain also skips the skill chained to it, although Tail itself is
    // enabled.
    chainHead->Enabled = 0;
    Varnel::Skills::ItemAssetActivations::SkillEnableSet enabled;
    enabled.set(static_cast<std::size_t>(Brivo::Enums::SKILLTYPE::None));
    executer->ActivateNewItemAssetSkills(Item({Group({off, chainHead, chainTail, on})}), ITEMACTION::OnActivate, nullptr,
                                         enabled, SkillData::None);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 On run", "0 On end"}));
}

TEST_F(Executer, AnEmptySkillSlotIsPassedOver) {
    auto group = Group({Skill("Before"), Skill("After")});
    // The null goes between the two skills, so the group has to step over it and still reach the
    // second in frame 0.
    group.Skills.insert(group.Skills.begin() + 1, nullptr);
    Start(Item({group}));
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 Before run", "0 Before end", "0 After run", "0 After end"}));
    EXPECT_TRUE(executer->itemAssetActivations.empty());
}

TEST_F(Executer, ARunningPowerUpAllocatesNothingPerFrame) {
    auto power = Skill("Power");
    power->routineFrames = 1000;
    power->quiet = true;
    auto item = Item({Group({power})});
    item->setName("Skill_Magnet_with_a_long_name");  // messages about it would not fit a short string
    Start(item);
    // What is allocated at the start, and in the first frames of the routine, stays outside the
    // count.
    Frames(3);
    allocation_counter::CountedAllocations counted;
    for (int i = 0; i < 20; ++i) {
        // The host and the executer are stepped directly, so the count covers little besides the
        // executer's own pass.
        host.NextFrame();
        executer->Update();
    }
    EXPECT_EQ(counted.Count(), 0);
    // The power-up must still be running, or the count of 0 would be that of an idle executer.
    EXPECT_EQ(executer->itemAssetActivations.size(), 1u);
}

// Automation is not part of the game: each automation skill says so a frame after it is reached,
// holding its group that long.
TEST_F(Executer, AutomationSkillsReportTheyAreOffAndLetTheGroupGoOnAFrameLater) {
    struct Case {
        std::shared_ptr<BaseSkill> skill;
        const char* message;
    };
    const Case cases[] = {{std::make_shared<Varnel::Skills::AutomationClickUiElementSkill>(), "automation not enabled"},
                          {std::make_shared<Varnel::Skills::AutomationWaitMenuPanelActiveSkill>(), "automation not enabled"},
                          {std::make_shared<Varnel::Skills::AutomationCustomCheck>(), "Error: Automation not enabled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The lines are cleared between cases but the frame number runs on, which is why the start
        // frame is remembered below.
        journal.lines.clear();
        auto after = Skill("After");
        Varnel::Skills::SkillGroup group;
        group.Action = ITEMACTION::OnActivate;
        group.Skills = {c.skill, after};
        const int startFrame = journal.frame;
        Start(Item({group}));
        EXPECT_EQ(log.Count(c.message), 0);
        Frame();
        EXPECT_EQ(log.Count(c.message), 1);
        // The message comes in the first frame after the start, and the group stays held for that
        // frame; the next skill follows in the second.
        EXPECT_EQ(journal.Count("After run"), 0);
        Frame();
        EXPECT_EQ(journal.FrameOf("After run"), startFrame + 2);
        Frames(2);
        EXPECT_TRUE(executer->itemAssetActivations.empty());
        log.Clear();
    }
}

}  // namespace
