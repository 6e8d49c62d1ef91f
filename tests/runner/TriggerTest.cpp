// The default runner's level triggers: the dispatch by trigger type, holes, the ramp to another
// layer with its site change, the wormhole teleport with its track rebuild, and the waits for the
// level, all on the fixed 10 ms clock.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/LoadingScreenBase.h"
#include "app/resources/ResLoad.h"
#include "core/utils/LaneAsset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "game/RegisterGameTypes.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/building/LevelTrigger.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/JunctionRotation.h"
#include "level/streaming/LevelController_ChangeSite.h"
#include "level/streaming/RestartLevelGenerationDone.h"
#include "runmodes/TutorialSystem.h"
#include "scenes/cameras/CameraController.h"
#include "core/cameras/TargetFollower.h"
#include "tests/level/streaming/StreamRig.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/runner/GeneralRunnerRig.h"
#include "tests/support/RunResourcesScope.h"

namespace {

using Brivo::LevelTrigger;
using GT = Brivo::Enums::GLOBALTYPE;
using Site = Brivo::Enums::Site;
using BlockType = Brivo::Enums::BlockType;
using CS = Brivo::BaseMovementObject::CONTROLSTATE;
using Reason = Varnel::Base::LoadingScreenReason;
using runnertest::kFrame;
using runnertest::LANE;
using runnertest::MS;

// Records the tutorial prompts the triggers hand over.
class RecordingTutorial : public Brivo::TutorialSystem {
public:
    // The calls in order of arrival, in one list for both kinds so that a test can check count,
    // order and content at once. An entry is the kind and the trigger type's number, with ":show"
    // added when the prompt is to be shown: StartWaitingForInput with type 15 and show true gives
    // "wait:15:show", TriggerTutorialDone with type 20 gives "done:20".
    std::vector<std::string> calls;
    void StartWaitingForInput(GT type, bool show) override {
        calls.push_back("wait:" + std::to_string(static_cast<int>(type)) + (show ? ":show" : ""));
    }
    void TriggerTutorialDone(GT type) override { calls.push_back("done:" + std::to_string(static_cast<int>(type))); }
};

// The runner on flat ground before one built block (a lane holder with one lane object whose
// children are the triggers), the loading screen, a level queue nobody runs, two site templates in
// the registry, the tutorial system and a camera controller with its dolly and look cameras.
class TriggerRig : public runnertest::GeneralRunnerRig {
public:
    // The case tables below reach into the rig.
    using GeneralRunnerRig::level;
    using GeneralRunnerRig::Place;
    using GeneralRunnerRig::player;
    using GeneralRunnerRig::runner;

protected:
    // The base set-up comes first because the lines below write into its level and registry. What
    // is built here hangs together as block, lane holder, lane object, and then the triggers that
    // the tests add later.
    void SetUp() override {
        GeneralRunnerRig::SetUp();
        loading = engine::SceneObject::Create("Loading")->AddComponent<Varnel::LoadingScreenBase>();
        // Jobs put in this queue stay in ListJobs unfinished. A test that needs a job's outcome
        // finds it with Queued and sets the flag on the job itself.
        level->MyJobQueue = std::make_shared<Varnel::JobQueue>();

        // These three are the block's own site and its two targets. The registry is indexed by the
        // enum's value, so a handler that looks up another site than these finds no template made
        // here.
        for (Site s : {Site::MiniScene_MiniTown, Site::MiniScene_SweetTown, Site::MiniScene_FossilMuseum}) {
            auto t = std::make_shared<Brivo::SiteTemplate>();
            t->site = s;
            registry->SiteTemplates[static_cast<std::size_t>(s)] = t;
        }
        level->CurrentSiteTemplate = SiteTemplate(Site::MiniScene_MiniTown);

        blockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
        blockTemplate->BlockLength = 10;
        blockTemplate->Site = Site::MiniScene_MiniTown;
        // The two targets differ so that a test can tell which one a handler took: the right route
        // of a two-sided junction leads to TargetSite2, the other routes tested here to
        // TargetSite.
        blockTemplate->TargetSite = Site::MiniScene_SweetTown;
        blockTemplate->TargetSite2 = Site::MiniScene_FossilMuseum;
        promise = std::make_shared<Brivo::BlockPromise>(blockTemplate, std::uint8_t{1});
        engine::SceneObject* blockObject = engine::SceneObject::Create("Block");
        block = blockObject->AddComponent<Brivo::RoadBlock>();
        block->MyStatus = Brivo::ObjectStatus::Active;
        block->MyBlockTemplate = blockTemplate;
        block->MyBlockPromise = promise;
        // Block and promise refer to each other, so both links are set by hand. Handlers reach the
        // block from the trigger, while the track length ahead is read from the promise in
        // ActiveBlocks.
        promise->roadBlock = block;
        engine::SceneObject* holder = engine::SceneObject::Create("LaneHolder");
        holder->transform()->SetParent(blockObject->transform(), false);
        block->LaneHolder = holder->transform();
        engine::SceneObject* laneObjectObject = engine::SceneObject::Create("Entrance");
        laneObjectObject->transform()->SetParent(holder->transform(), false);
        laneObject = laneObjectObject->AddComponent<Brivo::LaneObject>();
        laneObject->myRoadBlock = block;
        // The track ahead never runs short.
        promise->Position = {0, 0, 1000 - blockTemplate->Length()};
        level->ActiveBlocks.push_back(promise);

        tutorial = engine::SceneObject::Create("Tutorial")->AddComponent<RecordingTutorial>();
        // The instance is shared by the whole process, so TearDown has to clear it again or the
        // next test would see a tutorial object from this one.
        Brivo::TutorialSystem::SetInstance(tutorial);

        engine::SceneObject* cameraObject = engine::SceneObject::Create("Cameras");
        cameras = cameraObject->AddComponent<Brivo::CameraController>();
        dolly = engine::SceneObject::Create("Dolly")->AddComponent<Brivo::TargetFollower>();
        cameras->runningCameraDolly = dolly;
        // Each of the six camera slots gets a camera object of its own. A test can then tell by
        // pointer which one became active, and ActiveCamera stays null until a trigger picks one.
        for (auto member : {&Brivo::CameraController::LookAtDistance, &Brivo::CameraController::LookUp,
                            &Brivo::CameraController::LookDown, &Brivo::CameraController::Middle,
                            &Brivo::CameraController::Left, &Brivo::CameraController::Right})
            cameras->*member = engine::SceneObject::Create("Camera")->AddComponent<engine::VirtualCamera>();
    }

    // The tutorial instance and the restart's Done flag are static and outlive the rig. Both are
    // reset here; a Done left true would let a later teleport stop waiting at once.
    void TearDown() override {
        Brivo::TutorialSystem::SetInstance(nullptr);
        Brivo::JobQueueJobs::RestartLevelGenerationDone::Done = false;
        GeneralRunnerRig::TearDown();
    }

public:
    std::shared_ptr<Brivo::SiteTemplate> SiteTemplate(Site s) const { return registry->SiteTemplates[static_cast<std::size_t>(s)]; }

    // A trigger box in the lane object, on the trigger layer.
    LevelTrigger* Trigger(GT type, glm::vec3 position = {0, 0.5f, 10}, glm::vec3 size = {2.5f, 2, 1}) {
        // The object is parented before it is placed, so position is where the trigger ends up in
        // the world. It becomes the lane object's last child at that moment, which matters to the
        // teleport tests because the wormhole is looked for in that place.
        engine::SceneObject* o = engine::SceneObject::Create("Trigger" + std::to_string(static_cast<int>(type)));
        o->transform()->SetParent(laneObject->transform(), false);
        o->transform()->setPosition(position);
        o->setLayer(Brivo::GameConstant::layer_Trigger);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize(size);
        auto* trigger = o->AddComponent<LevelTrigger>();
        trigger->GlobalType = type;
        return trigger;
    }

    // What the mover's sweep hands over when it first touches the collider.
    void Hit(engine::Collider* collider) {
        // OnEnter is called directly, so no frame passes and the character need not be near the
        // box. Only the collider and the point are filled in; the point is the collider's centre,
        // and its x is what picks the target lane of a ramp.
        engine::RaycastHit hit;
        hit.collider = collider;
        hit.point = collider->transform()->position();
        runner->OnEnter(hit);
    }
    void Hit(LevelTrigger* trigger) { Hit(trigger->gameObject()->GetComponent<engine::BoxCollider>()); }

    // Picks the jobs of one type out of the queue in queue order. The pointers are shared with the
    // queue, so a flag changed through the result is seen by the code that waits for that job.
    template <class Job>
    std::vector<std::shared_ptr<Job>> Queued() const {
        std::vector<std::shared_ptr<Job>> out;
        for (const auto& j : level->MyJobQueue->ListJobs)
            if (auto typed = std::dynamic_pointer_cast<Job>(j)) out.push_back(typed);
        return out;
    }

    // Both parts are needed: the reason alone may be left from an earlier showing, and visibility
    // alone does not tell which wait put the overlay up.
    bool Overlay(Reason reason) const { return loading->transparentLoadingScreenVisible && loading->loadingScreenReason == reason; }

    Varnel::LoadingScreenBase* loading = nullptr;
    std::shared_ptr<Brivo::BlockGroupSO::BlockTemplate> blockTemplate;
    std::shared_ptr<Brivo::BlockPromise> promise;
    Brivo::RoadBlock* block = nullptr;
    Brivo::LaneObject* laneObject = nullptr;
    RecordingTutorial* tutorial = nullptr;
    Brivo::CameraController* cameras = nullptr;
    Brivo::TargetFollower* dolly = nullptr;
};

// --- the dispatch by trigger type ---

struct DispatchCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    GT type;
    // Runs before the hit (block type, stunt state, ...).
    std::function<void(TriggerRig&, LevelTrigger&)> arrange;
    // Runs right after the hit, before any frame, so it sees only what the handler does at once
    // and not what a routine does later. Left null where the unhandled check says it all.
    std::function<void(TriggerRig&, LevelTrigger&)> check;
    // "Unhandled trigger hit" is logged.
    bool unhandled = false;
};

// ExpectUntouched is public because the table's lambdas receive a TriggerRig and cast it down to
// Dispatch to call it. The cast holds since the table is only run by tests of this fixture.
class Dispatch : public TriggerRig, public testing::WithParamInterface<DispatchCase> {
public:
    // What no handler but the one under test may change.
    void ExpectUntouched(const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(runner->ControlState, CS::FullControl);
        EXPECT_FALSE(runner->LaneHeightChangeInProgress);
        EXPECT_EQ(player->MyState, Brivo::MainCharacterController::CharacterState::Alive);
        EXPECT_FALSE(level->RotatingWithJunction);
        EXPECT_TRUE(level->MyJobQueue->AllDone());
        EXPECT_EQ(level->CurrentGameMode, Brivo::Enums::GameMode::Default);
        EXPECT_TRUE(tutorial->calls.empty());
        // No camera is made active in SetUp, so a null here means that no camera trigger's handler
        // ran.
        EXPECT_EQ(cameras->ActiveCamera.Get(), nullptr);
    }
};

// The trigger exists before arrange runs, so arrange can set its CustomValue or TargetGameMode.
// Log capture starts after arrange, so that only messages from the hit itself can satisfy the
// unhandled check.
TEST_P(Dispatch, EachTypeReachesItsHandlerAndTheOthersChangeNothing) {
    const DispatchCase& c = GetParam();
    LevelTrigger* trigger = Trigger(c.type);
    if (c.arrange) c.arrange(*this, *trigger);
    testing_support::LogCapture logs;
    Hit(trigger);
    if (c.check) c.check(*this, *trigger);
    if (c.unhandled) {
        EXPECT_TRUE(logs.Has("Unhandled trigger hit " + Brivo::Enums::ToString(c.type) + " path ")) << logs.All();
        ExpectUntouched("an unhandled type");
    }
}

// One row for each trigger type under test, with extra rows where the result depends on the block
// type or the character's height. Rows that end in true expect the log message and an untouched
// state.
const DispatchCase kDispatchCases[] = {
    {"MainCharacter", GT::MainCharacter, nullptr, [](TriggerRig& r, LevelTrigger&) { static_cast<Dispatch&>(r).ExpectUntouched("ignored"); }},
    {"GameModeLoader", GT::GameModeLoader, nullptr, [](TriggerRig& r, LevelTrigger&) { static_cast<Dispatch&>(r).ExpectUntouched("ignored"); }},
    {"EndTrigger", GT::EndTrigger, nullptr, [](TriggerRig& r, LevelTrigger&) { static_cast<Dispatch&>(r).ExpectUntouched("ignored"); }},
    {"JunctionRight", GT::Junction_Right, [](TriggerRig& r, LevelTrigger&) { r.blockTemplate->BlockType = BlockType::Junction_Right; },
     [](TriggerRig& r, LevelTrigger&) {
         // Control is taken at the hit, while the turn itself is left to the queued job. The
         // INT_MAX in CollidedOnThisFrame sets this apart from a counted collision, which leaves 1
         // there as a fatal hole does.
         EXPECT_EQ(r.runner->ControlState, CS::NoControl);
         EXPECT_EQ(r.runner->CollidedOnThisFrame, INT_MAX);
         auto turns = r.Queued<Brivo::JobQueueJobs::JunctionRotation>();
         ASSERT_EQ(turns.size(), 1u);
         EXPECT_EQ(turns[0]->JunctionDirection, GT::Junction_Right);
         EXPECT_EQ(turns[0]->site, Site::MiniScene_SweetTown);
     }},
    // A two-sided junction's right route leads to its second target.
    {"JunctionRightOfTwoSided", GT::Junction_Right,
     [](TriggerRig& r, LevelTrigger&) { r.blockTemplate->BlockType = BlockType::Junction_LeftAndRight; },
     [](TriggerRig& r, LevelTrigger&) {
         // The junction's block names two targets, and right takes TargetSite2. A handler that
         // ignored the block type would queue the first target here and still pass the one-sided
         // case above.
         auto turns = r.Queued<Brivo::JobQueueJobs::JunctionRotation>();
         ASSERT_EQ(turns.size(), 1u);
         EXPECT_EQ(turns[0]->site, Site::MiniScene_FossilMuseum);
     }},
    {"JunctionLeftOfTwoSided", GT::Junction_Left,
     [](TriggerRig& r, LevelTrigger&) { r.blockTemplate->BlockType = BlockType::Junction_LeftAndRight; },
     [](TriggerRig& r, LevelTrigger&) {
         // Left keeps the block's first target even when the junction has two sides, so only the
         // right route depends on the block type.
         auto turns = r.Queued<Brivo::JobQueueJobs::JunctionRotation>();
         ASSERT_EQ(turns.size(), 1u);
         EXPECT_EQ(turns[0]->JunctionDirection, GT::Junction_Left);
         EXPECT_EQ(turns[0]->site, Site::MiniScene_SweetTown);
     }},
    {"LaneUp", GT::Lane_Up, [](TriggerRig& r, LevelTrigger& t) {
         // The block type decides the sign of the height change and CustomValue the ramp's length
         // in lane pieces, so both have to be set before the hit.
         r.blockTemplate->BlockType = BlockType::HighLaneEntrance;
         t.CustomValue = 3;
     },
     [](TriggerRig& r, LevelTrigger&) {
         // The change is marked as in progress during the hit itself. This is what makes a second
         // changer met in the approach be ignored.
         EXPECT_TRUE(r.runner->LaneHeightChangeInProgress);
         EXPECT_EQ(r.runner->ControlState, CS::MovementControl);
         EXPECT_EQ(r.runner->CollidedOnThisFrame, INT_MAX);
     }},
    {"LaneDown", GT::Lane_Down, [](TriggerRig& r, LevelTrigger& t) {
         r.blockTemplate->BlockType = BlockType::LowLaneEntrance;
         t.CustomValue = 3;
     },
     [](TriggerRig& r, LevelTrigger&) { EXPECT_TRUE(r.runner->LaneHeightChangeInProgress); }},
    {"Hole", GT::Hole, nullptr,
     [](TriggerRig& r, LevelTrigger&) {
         EXPECT_EQ(r.player->MyState, Brivo::MainCharacterController::CharacterState::Dead);
         EXPECT_EQ(r.level->reasonOfDeath, "Hole");
     }},
    {"GameModeChanger", GT::GameModeChanger, [](TriggerRig&, LevelTrigger& t) { t.TargetGameMode = Brivo::Enums::GameMode::WallRun; },
     [](TriggerRig& r, LevelTrigger& t) {
         EXPECT_EQ(r.level->CurrentGameMode, Brivo::Enums::GameMode::WallRun);
         EXPECT_EQ(r.player->GameModeActivator.Get(), &t);
     }},
    {"GameModeEnd", GT::GameModeEnd, [](TriggerRig& r, LevelTrigger&) { r.level->CurrentGameMode = Brivo::Enums::GameMode::WallRun; },
     [](TriggerRig& r, LevelTrigger& t) {
         EXPECT_EQ(r.level->CurrentGameMode, Brivo::Enums::GameMode::Default);
         EXPECT_EQ(r.player->GameModeActivator.Get(), &t);
     }},
    {"StartingBlock", GT::StartingBlockTrigger, nullptr,
     [](TriggerRig& r, LevelTrigger&) { EXPECT_EQ(r.level->Effects.NextSiteTemplateForFog, r.SiteTemplate(Site::MiniScene_SweetTown)); }},
    {"CameraLookUp", GT::CameraLookUpTrigger, nullptr,
     [](TriggerRig& r, LevelTrigger&) {
         // Looking up also narrows control to movement. The return trigger in the next row gives
         // full control back, which is why that row starts from MovementControl.
         EXPECT_EQ(r.cameras->ActiveCamera.Get(), r.cameras->LookAtDistance.Get());
         EXPECT_EQ(r.runner->ControlState, CS::MovementControl);
     }},
    {"CameraReturn", GT::CameraReturnTrigger, [](TriggerRig& r, LevelTrigger&) { r.runner->ControlState = CS::MovementControl; },
     [](TriggerRig& r, LevelTrigger&) { EXPECT_EQ(r.runner->ControlState, CS::FullControl); }},
    {"SwipeUp", GT::WaitForSwipeUpTrigger, nullptr,
     [](TriggerRig& r, LevelTrigger&) { EXPECT_EQ(r.tutorial->calls, std::vector<std::string>{"wait:15:show"}); }},
    {"SwipeRight", GT::WaitForSwipeRightTrigger, nullptr,
     [](TriggerRig& r, LevelTrigger&) { EXPECT_EQ(r.tutorial->calls, std::vector<std::string>{"wait:18:show"}); }},
    {"TutorialDone", GT::TutorialDoneTriggerStage0, nullptr,
     [](TriggerRig& r, LevelTrigger&) { EXPECT_EQ(r.tutorial->calls, std::vector<std::string>{"done:20"}); }},
    {"TutorialStart", GT::TutorialStartTriggerStage0, nullptr,
     [](TriggerRig& r, LevelTrigger&) { EXPECT_EQ(r.tutorial->calls, std::vector<std::string>{"done:21"}); }},
    {"StuntEnd", GT::StuntEndTrigger, [](TriggerRig& r, LevelTrigger&) { r.runner->StuntState = ::Enums::StuntState::StuntFly; },
     [](TriggerRig& r, LevelTrigger&) { EXPECT_FALSE(r.runner->StuntInProgress()); }},
    {"CameraDownNearTheGround", GT::CameraDownTrigger, nullptr,
     [](TriggerRig& r, LevelTrigger&) {
         // Near the ground the dolly's height offset becomes a fixed -2. The next row checks that
         // the same trigger leaves the dolly alone at a height of 3.5 while the character is not
         // dropping.
         EXPECT_EQ(r.dolly->Settings.Y.Offset, Brivo::TargetFollower::Axis::OffsetType::Fixed);
         EXPECT_FLOAT_EQ(r.dolly->Settings.Y.OffsetValue, -2);
     }},
    // High above the ground and not dropping: nothing.
    {"CameraDownHighUp", GT::CameraDownTrigger, [](TriggerRig& r, LevelTrigger&) { r.Place({0, 3.5f, 0}); },
     [](TriggerRig& r, LevelTrigger&) {
         EXPECT_EQ(r.dolly->Settings.Y.Offset, Brivo::TargetFollower::Axis::OffsetType::NoOffset);
         EXPECT_FLOAT_EQ(r.dolly->Settings.Y.OffsetValue, 0);
     }},
    {"SiteTeleport", GT::Trigger_SiteChangeTeleport, nullptr,
     [](TriggerRig& r, LevelTrigger&) {
         // The forward multiplier of 0 stops the character at the hit. Block generation is put on
         // hold until infinity, so no distance run can end the hold by itself.
         EXPECT_TRUE(r.runner->LaneHeightChangeInProgress);
         EXPECT_FLOAT_EQ(r.runner->MovementMultiplier.z, 0);
         EXPECT_EQ(r.level->BlockGenerationOnHoldUntil(), std::numeric_limits<float>::infinity());
     }},
    {"None", GT::None, nullptr, nullptr, true},
    {"LaneRight", GT::Lane_Right, nullptr, nullptr, true},
    {"LaneLeft", GT::Lane_Left, nullptr, nullptr, true},
    {"GloveTutorial", GT::GloveTutorialTrigger, nullptr, nullptr, true},
    {"AIJump", GT::AI_Jump_Trigger, nullptr, nullptr, true},
    {"WaitForHold", GT::WaitForHoldTrigger, nullptr, nullptr, true},
    {"Booster", GT::Skill_Brooster, nullptr, nullptr, true},
};

// The row's name replaces the running number in the test name, so a failure names the trigger type
// instead of its place in the table.
INSTANTIATE_TEST_SUITE_P(Types, Dispatch, testing::ValuesIn(kDispatchCases),
                         [](const testing::TestParamInfo<DispatchCase>& p) { return std::string(p.param.name); });

TEST_F(TriggerRig, HitsOffTheTriggerLayersOrWithoutTheirPartsTriggerNothing) {
    struct Case {
        const char* name;
        std::function<engine::Collider*(TriggerRig&)> make;
        bool logged;
    };
    // A wrong layer is an ordinary miss and stays silent. A collider on the trigger layer without
    // its LevelTrigger or its road block is a content error, so those two must be logged.
    const Case cases[] = {
        {"a hole on the default layer",
         [](TriggerRig& r) {
             LevelTrigger* t = r.Trigger(GT::Hole);
             t->gameObject()->setLayer(0);
             return t->gameObject()->GetComponent<engine::Collider>();
         },
         false},
        {"a trigger box without a LevelTrigger",
         [](TriggerRig& r) {
             // The collider is fetched before the LevelTrigger is destroyed, since t can't be used
             // afterwards. Destroying the component leaves its object and the box in place, which
             // is just the case wanted.
             LevelTrigger* t = r.Trigger(GT::Hole);
             engine::Collider* box = t->gameObject()->GetComponent<engine::Collider>();
             engine::SceneObject::DestroyImmediate(t);
             return box;
         },
         true},
        {"a trigger outside any road block",
         [](TriggerRig& r) {
             // The second argument keeps the trigger's place in the world, so the only change is
             // that no road block is found above it.
             LevelTrigger* t = r.Trigger(GT::Hole);
             t->transform()->SetParent(nullptr, true);
             return t->gameObject()->GetComponent<engine::Collider>();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each case, so that a hole which killed the character in one case can't fail
        // the cases after it.
        player->MyState = Brivo::MainCharacterController::CharacterState::Alive;
        testing_support::LogCapture logs;
        Hit(c.make(*this));
        EXPECT_EQ(player->MyState, Brivo::MainCharacterController::CharacterState::Alive);
        EXPECT_EQ(logs.Has("Trigger hit without"), c.logged) << logs.All();
    }
}

TEST_F(TriggerRig, ASuperHeroChangerIsIgnoredInAStuntAreaAndWhileTheRunEnds) {
    struct Case {
        const char* name;
        Brivo::Enums::GameMode mode;
        ::Enums::InStuntAreaState area;
        bool runEnding;
        bool changes;
    };
    using GM = Brivo::Enums::GameMode;
    using Area = ::Enums::InStuntAreaState;
    // The area matters only to SuperHero, and WaitingForLateAnalytics blocks it just as Yes does.
    // The ending run blocks every mode, so WallRun appears once with each outcome to separate the
    // two rules.
    const Case cases[] = {
        {"super hero in a stunt area", GM::SuperHero, Area::Yes, false, false},
        {"super hero after a stunt area", GM::SuperHero, Area::WaitingForLateAnalytics, false, false},
        {"super hero while the run ends", GM::SuperHero, Area::No, true, false},
        {"wall run in a stunt area", GM::WallRun, Area::Yes, false, true},
        {"wall run while the run ends", GM::WallRun, Area::No, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A mode changed by the case before would hide a refusal, so the mode and the activator
        // are both set back. The activator is checked too because a refused trigger must not be
        // remembered as the one that changed the mode.
        level->CurrentGameMode = GM::Default;
        player->GameModeActivator = nullptr;
        runner->InStuntArea = c.area;
        level->RunEnding = c.runEnding;
        LevelTrigger* t = Trigger(GT::GameModeChanger);
        t->TargetGameMode = c.mode;
        Hit(t);
        EXPECT_EQ(level->CurrentGameMode, c.changes ? c.mode : GM::Default);
        EXPECT_EQ(player->GameModeActivator.Get(), c.changes ? t : nullptr);
    }
}

// --- holes ---

TEST_F(TriggerRig, AHoleTouchedNearItsFarEdgeCatchesTheCharacterElseItFallsIn) {
    struct Case {
        const char* name;
        // Handlers are compared by this distance, not by the hole's length: at 3.0 the character
        // falls in, at 0.9 it is caught, so the threshold lies between the two.
        float farEdgeAhead;  // metres from the character to the hole's far end
        bool freeFalling;
        bool invulnerable;
        bool dies;
        bool caught;
    };
    // Free falling overrides the catch: with the same 0.9 m the character dies. An invulnerable
    // character neither dies nor is caught, so it gets no roll and no quick landing.
    const Case cases[] = {
        {"well inside the hole", 3.0f, false, false, true, false},
        {"just inside the threshold", 0.9f, false, false, false, true},
        {"inside the threshold but free falling", 0.9f, true, false, true, false},
        {"invulnerable", 3.0f, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one rig, so every field that the checks read is reset first. Otherwise a
        // death or a pending roll from one case would count for the next.
        player->MyState = Brivo::MainCharacterController::CharacterState::Alive;
        player->isInvulnerable = c.invulnerable;
        runner->MovementState = c.freeFalling ? MS::FreeFalling : MS::Running;
        runner->RollRequestPending = false;
        runner->CollidedOnThisFrame = 0;
        level->reasonOfDeath.clear();
        // With farEdgeAhead 0.9 the hole's centre lies at z - 1.1, and its 4 m reach from z - 3.1
        // to z + 0.9. With 3.0 the centre is at z + 1 and the hole reaches from z - 1 to z + 3.
        // The character stands over the hole in both.
        const float z = Pos().z;
        // A 4 m hole whose far end lies farEdgeAhead beyond the character.
        LevelTrigger* hole = Trigger(GT::Hole, {0, 0.5f, z + c.farEdgeAhead - 2}, {2.5f, 2, 4});
        Hit(hole);
        EXPECT_EQ(player->MyState == Brivo::MainCharacterController::CharacterState::Dead, c.dies);
        EXPECT_EQ(level->reasonOfDeath == "Hole", c.dies);
        // The collision is counted only with a death. A caught or invulnerable character must
        // leave the counter at 0, since the hit has then cost nothing.
        EXPECT_EQ(runner->CollidedOnThisFrame, c.dies ? 1 : 0);
        // Being caught means a roll waiting to start and a quick landing, so the character is
        // brought down on the far side instead of dropping.
        EXPECT_EQ(runner->RollRequestPending, c.caught);
        if (c.caught) {
            EXPECT_EQ(runner->MovementState, MS::QuickLanding);
        }
        if (c.dies) {
            // The place of death is kept relative to the block and not to the world, so it still
            // tells where in the block it happened however far along the track the block lay.
            EXPECT_EQ(level->reasonOfDeathOffset, hole->transform()->position() - block->transform()->position());
        }
        engine::SceneObject::DestroyImmediate(hole->gameObject());
    }
}

// --- the starting block ---

TEST_F(TriggerRig, AStartingBlockRaisesTheSpeedItWasOwedAndFadesTheFogToItsSite) {
    // Speed step 1 and one owed increase give a count of 2. The debt is then 0, so the second
    // starting block below must leave the count at 2; a debt that wasn't cleared would make it 3.
    SetSpeedStep(1);
    level->nextStartBlockIncreasesSpeedPlayer = 1;
    Hit(Trigger(GT::StartingBlockTrigger));
    EXPECT_EQ(Stat(runnertest::STAT::SpeedIncreaseCount), 2);
    EXPECT_EQ(level->nextStartBlockIncreasesSpeedPlayer, 0);
    EXPECT_EQ(level->Effects.NextSiteTemplateForFog, SiteTemplate(Site::MiniScene_SweetTown));

    // The next one owes nothing: the speed stays and the fog keeps its target.
    Hit(Trigger(GT::StartingBlockTrigger, {0, 0.5f, 30}));
    EXPECT_EQ(Stat(runnertest::STAT::SpeedIncreaseCount), 2);
    EXPECT_EQ(level->Effects.NextSiteTemplateForFog, SiteTemplate(Site::MiniScene_SweetTown));
}

// --- the ramp to another layer ---

struct RampCase {
    const char* name;
    BlockType blockType;
    GT trigger;
    // Picks the lane only. Where the character ends is checked against the lane's own x from
    // GetLaneXPos, not against this value.
    float triggerX;  // picks the target lane
    LANE targetLane;
};

// Adds nothing to the rig but the parameter type, so that the ramp cases and the dispatch cases
// can be separate suites.
class Ramp : public TriggerRig, public testing::WithParamInterface<RampCase> {};

// Up or down an 18 m ramp (three lane pieces) of the block's height change, h = +-8 layers: the
// approach at running speed on the old ground into the target lane, the ramp in
// sqrt(18^2 + h^2) / speed seconds with the site change asked for, and the new ground at the end.
TEST_P(Ramp, CarriesTheCharacterToTheOtherLayerInTheRampsTimeAndAsksForTheSite) {
    const RampCase& c = GetParam();
    blockTemplate->BlockType = c.blockType;
    // Positive for a high lane entrance and negative for a low one. The sign carries on into the
    // expected control state, the pitch and the final ground.
    const float h = blockTemplate->GetHeightChange();
    ASSERT_FLOAT_EQ(std::fabs(h), 8 * tuning->LayerHeight);
    constexpr float kEdge = 10;
    LevelTrigger* t = Trigger(c.trigger, {c.triggerX, 0.5f, kEdge});
    t->CustomValue = 3;
    t->TargetSite = Site::MiniScene_FossilMuseum;
    const float speed = runner->BaseMovementSpeed();
    // The character keeps its running speed along the slope, not along z. With a height change of
    // 8, say, the slope is sqrt(324 + 64), about 19.7 m, so the ramp takes about a tenth longer
    // than 18 m of flat ground.
    const float expectedDuration = std::sqrt(18.0f * 18.0f + h * h) / speed;
    const float z0 = Pos().z;

    Hit(t);
    // A second changer while this one runs is ignored.
    Frame();
    // Its 5 pieces would make a 30 m ramp starting 2 m later. The end at kEdge + 18 and the single
    // site change job below show that it had no effect.
    LevelTrigger* second = Trigger(c.trigger, {0, 0.5f, kEdge + 2});
    second->CustomValue = 5;
    Hit(second);

    // The approach: forward at running speed (not faster), on the old ground, sliding to the lane.
    int approachFrames = 0;
    // MovementControl lasts from the hit to the foot of the ramp. The frame limit ends the loop if
    // the approach never does, and the assertion after it then fails instead of the test hanging.
    while (runner->ControlState == CS::MovementControl && approachFrames < 500) {
        EXPECT_NEAR(Pos().y, 0, 1e-4f) << "frame " << approachFrames;
        Frame();
        ++approachFrames;
    }
    ASSERT_TRUE(runner->ControlState == CS::RiseControl || runner->ControlState == CS::DeclineControl);
    EXPECT_EQ(runner->ControlState, h > 0 ? CS::RiseControl : CS::DeclineControl);
    // The extra 1 is the frame run between the first hit and the second trigger. Three frames of
    // tolerance cover the routine's start and the hand-over at the edge.
    EXPECT_NEAR(static_cast<float>(approachFrames + 1) * kFrame, (kEdge - z0) / speed, 3 * kFrame);
    EXPECT_NEAR(Pos().x, Brivo::LevelManager::GetLaneXPos(c.targetLane, 1), 1e-3f);
    // The ground is already switched to the new layer while the character still stands at the
    // ramp's foot. From here on its height comes from the routine, not from the ground.
    EXPECT_FLOAT_EQ(level->CurrentGroundY(), h);

    // The site change asked for, once.
    auto jobs = Queued<Brivo::JobQueueJobs::LevelController_ChangeSite>();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]->newSite, Site::MiniScene_FossilMuseum);
    EXPECT_FLOAT_EQ(jobs[0]->heightChange, h);
    EXPECT_FALSE(jobs[0]->endOfRoad);
    // Nobody runs the queue, so the test reports the site change as finished. Without this the
    // ramp would stop and wait behind the overlay, as the test after this one shows.
    jobs[0]->ChangeSiteOngoing = false;

    // The ramp: the routine alone moves the character, pitched along the slope.
    int rampFrames = 0;
    float midY = 0;
    // The identity rotation, with w first. If the middle frame were never reached, the pitch check
    // below would compare 0 with the slope and fail.
    glm::quat midRotation(1, 0, 0, 0);
    while (runner->LaneHeightChangeInProgress && rampFrames < 2000) {
        Frame();
        ++rampFrames;
        // Samples the frame halfway through the expected time: a ramp of 2 s on 10 ms frames is
        // sampled at frame 100. At constant speed half the height must have been gained by then,
        // within 5 percent.
        if (rampFrames == static_cast<int>(expectedDuration / kFrame / 2)) {
            midY = Pos().y;
            midRotation = runner->transform()->rotation();
        }
    }
    EXPECT_NEAR(static_cast<float>(rampFrames) * kFrame, expectedDuration, 3 * kFrame);
    EXPECT_NEAR(midY, h / 2, std::fabs(h) * 0.05f);
    // Pitching up is a negative turn about x, hence the -h. A rise of 8 over 18 m would give about
    // -24 degrees, and the same drop about +24.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(midRotation).x), glm::degrees(std::atan2(-h, 18.0f)), 0.1f);

    // The new ground.
    EXPECT_NEAR(Pos().y, h, 1e-3f);
    // The routine can pass the ramp's end by up to one frame's travel, so that much is allowed
    // beyond kEdge + 18.
    EXPECT_NEAR(Pos().z, kEdge + 18, speed * kFrame + 1e-3f);
    EXPECT_EQ(runner->CurrentLane, c.targetLane);
    EXPECT_EQ(runner->ControlState, CS::FullControl);
    // The INT_MAX set at the hit has to be gone, or the counter would stay at its limit for the
    // rest of the run.
    EXPECT_LE(runner->CollidedOnThisFrame, 0);
    EXPECT_EQ(runner->transform()->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(Queued<Brivo::JobQueueJobs::LevelController_ChangeSite>().size(), 1u);
    EXPECT_FALSE(loading->transparentLoadingScreenVisible);
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, Ramp,
                         testing::Values(RampCase{"UpToTheRight", BlockType::HighLaneEntrance, GT::Lane_Up, 2.4f, LANE::Right},
                                         RampCase{"DownToTheLeft", BlockType::LowLaneEntrance, GT::Lane_Down, -2.6f, LANE::Left}),
                         [](const testing::TestParamInfo<RampCase>& p) { return std::string(p.param.name); });

TEST_F(TriggerRig, TheRampWaitsBehindTheOverlayForTheSiteChangeAndForTrackBeyondAnEndOfRoad) {
    struct Case {
        const char* name;
        bool endOfRoad;
        Reason reason;
    };
    // A site change is waited for on an ordinary entrance, even though the track is just as short
    // there. The distance matters only with EndOfRoad, and that case ends without the test
    // finishing any job.
    const Case cases[] = {
        {"the site change still running", false, Reason::HeightChangeChangeSiteOngoing},
        {"less than 50 m beyond an end of road", true, Reason::HeightChangeNotEnoughDistance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the character and the ground at the top of its ramp and its job in
        // the queue. All three are reset, because the wait below expects a ramp from ground 0 and
        // exactly one job.
        Place({0, 0, 0});
        level->SetGroundYPos(0);
        level->MyJobQueue->ListJobs.clear();
        blockTemplate->BlockType = BlockType::HighLaneEntrance;
        blockTemplate->EndOfRoad = c.endOfRoad;
        // The block ends 40 m ahead: less than 50 m beyond the ramp's middle.
        promise->Position = {0, 0, 40 - blockTemplate->Length()};
        // Two pieces at 6 m each make a 12 m ramp from z 2 to z 14, with its middle at 8. Track up
        // to 40 leaves 32 m beyond that, short of the 50; track up to 200 leaves 192.
        LevelTrigger* t = Trigger(GT::Lane_Up, {0, 0.5f, 2});
        t->CustomValue = 2;
        Hit(t);
        ASSERT_TRUE(RunUntil([&] { return Overlay(c.reason); }, 400));
        const float heldZ = Pos().z;
        // Half a second in which nothing arrives. The unchanged z shows that the ramp itself is
        // held, not only covered by the overlay.
        Frames(50);
        EXPECT_TRUE(Overlay(c.reason));
        EXPECT_FLOAT_EQ(Pos().z, heldZ);

        // What it waits for arrives: the overlay goes and the ramp ends.
        if (c.endOfRoad) {
            promise->Position = {0, 0, 200 - blockTemplate->Length()};
        } else {
            auto jobs = Queued<Brivo::JobQueueJobs::LevelController_ChangeSite>();
            ASSERT_EQ(jobs.size(), 1u);
            jobs[0]->ChangeSiteOngoing = false;
        }
        EXPECT_TRUE(RunUntil([&] { return !runner->LaneHeightChangeInProgress; }, 400));
        EXPECT_FALSE(loading->transparentLoadingScreenVisible);
        // The ramp goes on from where it was held and still reaches the full height, so the
        // waiting time is not counted as time on the ramp.
        EXPECT_NEAR(Pos().y, blockTemplate->GetHeightChange(), 1e-3f);
        engine::SceneObject::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TriggerRig, ARampWithoutALaneObjectIsReportedAndNotRidden) {
    testing_support::LogCapture logs;
    // Called directly with a null lane object. A few frames follow so that a routine started by
    // mistake would have time to show itself in the flag or the control state.
    runner->EnteredLayerChanger(LANE::Middle, Site::MiniScene_SweetTown, 3, 10, nullptr);
    Frames(3);
    EXPECT_TRUE(logs.Has("Layer changer without a lane object")) << logs.All();
    EXPECT_FALSE(runner->LaneHeightChangeInProgress);
    EXPECT_EQ(runner->ControlState, CS::FullControl);
}

TEST_F(TriggerRig, TheVisibilityBlockerIsTheFirstFoundAmongTheLaneHoldersChildrenThenTheirChildren) {
    // The holder's first child is the rig's Entrance object, which has no LaneAsset. The search
    // has to pass over it, and finds nothing until a LaneAsset with a blocker is added.
    engine::Transform* holder = block->LaneHolder.Get();
    auto child = [](engine::Transform* parent, const char* name) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform()->SetParent(parent, false);
        return o->transform();
    };
    EXPECT_EQ(Brivo::GeneralRunner::FindVisiblityBlocker(block), nullptr);
    engine::Transform* lane0 = child(holder, "Lane0");
    engine::Transform* deep = child(lane0, "Deep");
    engine::Transform* deepBlocker = child(deep, "DeepBlocker");
    // Put on a child of the lane and not on the lane itself, which is the second level that the
    // search looks at.
    deep->gameObject()->AddComponent<::LaneAsset>()->VisibilityBlocker = deepBlocker;
    EXPECT_EQ(Brivo::GeneralRunner::FindVisiblityBlocker(block), deepBlocker);
    // A later lane's own blocker loses to the first lane's child.
    engine::Transform* lane1 = child(holder, "Lane1");
    engine::Transform* laterBlocker = child(lane1, "LaterBlocker");
    // Shows that the search finishes one lane with its children before it goes on to the next.
    // Going through all the lanes first and then their children would return this blocker.
    lane1->gameObject()->AddComponent<LaneAsset>()->VisibilityBlocker = laterBlocker;
    EXPECT_EQ(Brivo::GeneralRunner::FindVisiblityBlocker(block), deepBlocker);
    // The first lane's own blocker wins over its children's.
    engine::Transform* ownBlocker = child(lane0, "OwnBlocker");
    lane0->gameObject()->AddComponent<LaneAsset>()->VisibilityBlocker = ownBlocker;
    EXPECT_EQ(Brivo::GeneralRunner::FindVisiblityBlocker(block), ownBlocker);
    // A null block gives null instead of a crash, so a caller may pass on a block that it did not
    // find.
    EXPECT_EQ(Brivo::GeneralRunner::FindVisiblityBlocker(nullptr), nullptr);
}

// --- the teleport ---

// The wormhole canvas is the lane object's last child with the image first under it.
TEST_F(TriggerRig, ATeleportWhoseLevelNeverGetsReadyShowsTheOverlayThenGivesUpAndRunsOn) {
    // Longer than the 5 s after which the overlay appears, so that the overlay and the giving up
    // can be seen one after the other.
    runner->LevelWaitLimit = 8;
    // Made before the canvas, because the wormhole is taken from the lane object's last child and
    // a trigger added later would take that place.
    LevelTrigger* t = Trigger(GT::Trigger_SiteChangeTeleport);
    engine::SceneObject* canvasObject = engine::SceneObject::Create("Wormhole");
    canvasObject->transform()->SetParent(laneObject->transform(), false);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->SetActive(false);
    engine::SceneObject* imageObject = engine::SceneObject::Create("Image");
    imageObject->transform()->SetParent(canvasObject->transform(), false);
    auto* image = imageObject->AddComponent<engine::Image>();
    engine::SceneObject* model = engine::SceneObject::Create("Model");
    model->transform()->SetParent(runner->transform(), false);
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    // Any value other than the 110 used during the teleport would do. It shows below that the old
    // order is restored and not just set to 0.
    renderer->sortingOrder = 4;
    // A plain pointer can't be asked whether its object still exists. The reference turns null
    // once the canvas is destroyed, which the end of the test checks.
    const engine::Ref<engine::SceneObject> canvasRef(canvasObject);

    testing_support::LogCapture logs;
    // Away from 0, so that the teleport's move back to z 0 can be seen.
    Place({0, 0, 50});
    const float start = engine::Time::unscaledTime();
    Hit(t);
    EXPECT_FLOAT_EQ(runner->MovementMultiplier.z, 0);
    // Only the teleport moves the character and touches the overlay here (the mover would hide
    // an overlay it did not show while track lies ahead).
    runner->setEnabled(false);
    Frames(30);
    // The canvas is taken out of the lane object and switched on. As a child it would go away
    // together with the old track while it still has to cover the screen.
    EXPECT_EQ(canvasObject->transform()->parent(), nullptr);
    EXPECT_TRUE(canvasObject->activeSelf());
    EXPECT_FLOAT_EQ(image->color().w, 1);
    // The character's renderers are raised for the time of the teleport, so that it is drawn in
    // front of the wormhole image.
    EXPECT_EQ(renderer->sortingOrder, 110);
    EXPECT_FLOAT_EQ(Pos().z, 0);
    EXPECT_EQ(level->CurrentSiteTemplate, SiteTemplate(Site::MiniScene_SweetTown));
    EXPECT_FLOAT_EQ(level->CurrentGroundY(), 0);

    // The restart never ends here: after 5 s the overlay, after the limit an error and the run goes on.
    ASSERT_TRUE(RunUntil([&] { return Overlay(Reason::TeleportWaitBlocksToActivateEnd); }, 1000));
    // The wait begins about 0.15 s after the hit. The overlay follows 5 s after that start.
    EXPECT_NEAR(engine::Time::unscaledTime() - start, 5.0f + 0.15f, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return !loading->transparentLoadingScreenVisible; }, 1000));
    // The limit of 8 s counts from the same start as the 5 s and not from the overlay, so giving
    // up comes 3 s after the overlay.
    EXPECT_NEAR(engine::Time::unscaledTime() - start, 8.0f + 0.15f, 0.1f);
    EXPECT_TRUE(logs.Has("Gave up waiting for the track rebuilt after a teleport")) << logs.All();
    // Control is back as soon as the wait is given up, while the teleport is still marked as in
    // progress; its closing part is waited for next.
    EXPECT_EQ(runner->ControlState, CS::FullControl);

    ASSERT_TRUE(RunUntil([&] { return !runner->LaneHeightChangeInProgress; }, 200));
    EXPECT_EQ(runner->MovementMultiplier, glm::vec3(1.0f));
    EXPECT_EQ(renderer->sortingOrder, 4);
    // The canvas is gone only after one more frame, so the reference is looked at after it.
    Frame();
    EXPECT_FALSE(canvasRef.Get());
    EXPECT_TRUE(logs.Has("Gave up") && !logs.Has("wormhole not found"));
}

TEST_F(TriggerRig, ATeleportWithoutAWormholeSaysSoAndStillSwitchesTheSite) {
    Brivo::JobQueueJobs::RestartLevelGenerationDone::Done = false;
    testing_support::LogCapture logs;
    // The lane object's only child is the trigger itself, so no canvas is found. This is reported,
    // but must not stop the site change.
    Hit(Trigger(GT::Trigger_SiteChangeTeleport));
    Frames(3);
    EXPECT_TRUE(logs.Has("wormhole not found")) << logs.All();
    // The restart reports done: the teleport ends after the wormhole's minimum time, without the overlay.
    Brivo::JobQueueJobs::RestartLevelGenerationDone::Done = true;
    bool overlay = false;
    // The condition runs once a frame and so also notes whether the overlay was visible in any of
    // them. A check after the end would miss one that came and went.
    EXPECT_TRUE(RunUntil([&] {
        overlay = overlay || loading->transparentLoadingScreenVisible;
        return !runner->LaneHeightChangeInProgress;
    }));
    EXPECT_FALSE(overlay);
    EXPECT_EQ(level->CurrentSiteTemplate, SiteTemplate(Site::MiniScene_SweetTown));
}

// The teleport on a streamed level: the old track goes and the new site's track is rebuilt from z 0
// to the look-ahead distance before the run goes on, without the overlay.
TEST(Teleport, RebuildsTheLookAheadOfTheNewSiteFromZeroBeforeTheRunGoesOn) {
    // Two separate sites, so that changing the site of one leaves the blocks of the other as they
    // were.
    auto from = leveltest::MakeFixtureSite();
    auto to = leveltest::MakeFixtureSite();
    to->site = Site::MiniScene_SweetTown;
    // Every block is given the new site before the categories are rebuilt. The checks at the end
    // tell new track from old by this field.
    for (auto& b : to->levelBlockGroupSo->Blocks) b.Site = to->site;
    to->CategorizeBlocks();
    leveltest::StreamRig rig(11, from, 20);
    ASSERT_TRUE(rig.Start());
    // Takes the old track far from 0. Any block of it that survives would then lie at or beyond
    // 400, well apart from the new track that starts near 0.
    rig.DriveTo(400);

    engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<Brivo::ResLoad>();
    const runtest::RunResourcesScope resources(*registry);
    // The teleport is given only the enum value and has to find the site's template here.
    registry->SiteTemplates[static_cast<std::size_t>(Site::MiniScene_SweetTown)] = to;
    auto* loading = engine::SceneObject::Create("Loading")->AddComponent<Varnel::LoadingScreenBase>();
    Brivo::LevelManager& level = rig.level();
    Brivo::MainCharacterController* player = level.MainCharacterController.Get();
    auto* runner = player->gameObject()->AddComponent<Brivo::GeneralRunner>();
    // Only the routine moves the character here.
    runner->setEnabled(false);

    testing_support::LogCapture logs;
    engine::StartRoutine(engine::Ref<engine::Component>(runner), runner->PerformSiteChangeTeleport(Site::MiniScene_SweetTown, LANE::Middle, nullptr));
    bool overlay = false;
    int frames = 0;
    // The flag must already be set when StartRoutine returns. If the routine only began on the
    // next frame, the loop would end at once with 0 frames and the minimum time check would fail.
    while (runner->LaneHeightChangeInProgress && frames < 2000) {
        rig.Frame(false);
        overlay = overlay || loading->transparentLoadingScreenVisible;
        ++frames;
    }
    ASSERT_FALSE(runner->LaneHeightChangeInProgress);
    EXPECT_FALSE(overlay);
    // This rig runs at 60 frames a second, so the 2 s take at least 120 frames, however quickly
    // the track is rebuilt.
    EXPECT_GE(static_cast<float>(frames) / 60.0f, 2.0f);  // the wormhole's minimum time
    EXPECT_FLOAT_EQ(rig.playerZ(), 0);
    EXPECT_EQ(level.CurrentSite(), Site::MiniScene_SweetTown);
    EXPECT_TRUE(level.AllBlocksActivated());
    ASSERT_FALSE(level.ActiveBlocks.empty());
    // The new track begins 5 m behind the character, who stands at 0, so there is ground under it
    // from the first frame.
    EXPECT_FLOAT_EQ(level.ActiveBlocks.front()->Position.z, -5);
    EXPECT_GE(level.LastActiveBlockPosZ() + 5, Brivo::LevelManager::LookAheadDistance);
    for (const auto& p : level.ActiveBlocks) {
        EXPECT_EQ(p->Template->Site, Site::MiniScene_SweetTown);
        EXPECT_LT(p->Position.z, 400) << "a block of the old track is left";
    }
    EXPECT_TRUE(logs.Has("wormhole not found")) << logs.All();  // no lane object here
    EXPECT_FALSE(logs.Has("Gave up")) << logs.All();
}

// --- the trigger itself ---

TEST_F(TriggerRig, OnItsFirstFrameATriggerMovesToTheTriggerLayerUnlessItIsAStuntTrigger) {
    struct Case {
        const char* name;
        int layer;
        int expected;
    };
    // All the cases use the same trigger type, so it is the layer that exempts a stunt trigger and
    // not GlobalType. Every other layer is replaced, even one set on purpose.
    const Case cases[] = {
        {"the default layer", 0, Brivo::GameConstant::layer_Trigger},
        {"the obstacle layer", Brivo::GameConstant::layer_Obstacle, Brivo::GameConstant::layer_Trigger},
        {"the trigger layer", Brivo::GameConstant::layer_Trigger, Brivo::GameConstant::layer_Trigger},
        {"the stunt trigger layer", Brivo::GameConstant::layer_StuntTrigger, Brivo::GameConstant::layer_StuntTrigger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* o = engine::SceneObject::Create("Trigger");
        o->setLayer(c.layer);
        o->AddComponent<LevelTrigger>()->GlobalType = GT::Hole;
        // The layer is changed by the trigger's own first frame, not when it is added, so a frame
        // has to pass before the check.
        Frame();
        EXPECT_EQ(o->layer(), c.expected);
    }
}

// The shipped trigger lane objects carry what the runner looks for: a lane object above a box on
// the trigger layer with its LevelTrigger, the ramp's length and target, and the teleport's
// wormhole canvas as the last child with its image first under it.
class TriggerContent : public apptest::AssetTest {
protected:
    // The game's component types are registered before any template is loaded, since the templates
    // are made of them.
    void SetUp() override {
        AssetTest::SetUp();
        Brivo::RegisterGameTypes();
        UseGameContent();
    }
};

TEST_F(TriggerContent, EveryTriggerTemplateIsALaneObjectWithItsTriggerBox) {
    struct Case {
        // Counts from 0, while the names of the templates count from 1: asset 0 is 01.prefab and
        // asset 6 is 07.prefab.
        int asset;
        GT type;
        std::int32_t customValue;
        Site targetSite;
        bool wormhole;
    };
    std::vector<Case> cases = {
        {0, GT::Junction_Right, 0, Site::None, false},         {1, GT::Junction_Left, 0, Site::None, false},
        {2, GT::StartingBlockTrigger, 0, Site::None, false},   {3, GT::CameraLookUpTrigger, 0, Site::None, false},
        {4, GT::CameraReturnTrigger, 0, Site::None, false},    {5, GT::CameraDownTrigger, 0, Site::None, false},
        {6, GT::Trigger_SiteChangeTeleport, 0, Site::None, true},
    };
    // Each site has one ramp up and one down: site 1 uses assets 11 and 21, so 12.prefab and
    // 22.prefab. The numbering leaves room for ten sites, since an eleventh ramp up would be asset
    // 21 as well.
    for (int s = 1; s < static_cast<int>(Site::COUNT); ++s) {
        cases.push_back({10 + s, GT::Lane_Up, 8, static_cast<Site>(s), false});
        cases.push_back({20 + s, GT::Lane_Down, 8, static_cast<Site>(s), false});
    }
    for (const Case& c : cases) {
        char key[128];
        std::snprintf(key, sizeof key, "Prefabs/LaneObjects/Obstacles/MiniScene/Shared/Obstacle_Trigger/%02d.prefab", c.asset + 1);
        SCOPED_TRACE(key);
        std::string error;
        auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key, &error);
        ASSERT_TRUE(templ) << error;
        engine::Transform* root = templ->root();
        auto* laneObject = root->gameObject()->GetComponent<Brivo::LaneObject>();
        ASSERT_TRUE(laneObject);
        EXPECT_EQ(laneObject->ObjectType, Brivo::Enums::LaneObjectType::Obstacle_Trigger);
        auto triggers = root->gameObject()->GetComponentsInChildren<LevelTrigger>(true);
        // Exactly one, inactive children included. With two triggers in one lane object a single
        // pass could start two handlers.
        ASSERT_EQ(triggers.size(), 1u);
        const LevelTrigger& t = *triggers[0];
        EXPECT_EQ(t.GlobalType, c.type);
        // For the ramps this is the length in lane pieces: 8 pieces at 6 m make a 48 m ramp.
        EXPECT_EQ(t.CustomValue, c.customValue);
        EXPECT_EQ(t.TargetSite, c.targetSite);
        EXPECT_EQ(t.gameObject()->layer(), Brivo::GameConstant::layer_Trigger);
        const auto* box = t.gameObject()->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        // The box must only report touches. A solid box would be an obstacle in the character's
        // way.
        EXPECT_TRUE(box->isTrigger());
        // A teleport carries its gate; the wormhole it opens is added when its block is built.
        EXPECT_EQ(root->childCount() > 1, c.wormhole);
        EXPECT_TRUE(root->gameObject()->GetComponentsInChildren<engine::Canvas>(true).empty());
    }
}

}  // namespace
