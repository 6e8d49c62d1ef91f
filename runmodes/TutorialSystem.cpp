/*
 * Runs the tutorial's prompts and its glide and stunt lessons. A prompt stores the awaited gesture
 * in waitForSwipe, stops time and disables the character's animator; Update keeps time stopped
 * until InputReceived accepts the gesture and undoes it. The lessons are coroutines that start
 * prompts and, in the glide lesson, poll waitForSwipe to learn when the player has answered. The
 * active controller needs input control before a prompt starts, or the answer is refused. Finished
 * steps are counted in the tutorial asset, and the component destroys itself once the tutorial is
 * over.
 */
#include "runmodes/TutorialSystem.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/TutorialAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "level/context/RunHost.h"

namespace Brivo {

namespace {

using GT = Enums::GLOBALTYPE;
using SWIPE = ::Enums::SWIPETYPE;
using CS = BaseMovementObject::CONTROLSTATE;
using LANE = ::Enums::LANE;

BaseMovementController* ActiveController(MainCharacterController* player) {
    return player ? player->ActiveController.Get() : nullptr;
}

// Writes to whichever controller is active at that moment; the state does not carry over to
// another one that becomes active later.
void SetControl(MainCharacterController* player, CS state) {
    if (BaseMovementController* active = ActiveController(player)) active->ControlState = state;
}

// Returns the handler only if its user data exists too, so callers use getUserData without a check
// of their own.
DataHandler* Data() {
    DataHandler* data = DataHandler::instance.Get();
    return data && data->getUserData() ? data : nullptr;
}

// Without data the tutorial counts as unfinished, so it is not ended by mistake.
bool TutorialFinished() {
    DataHandler* data = Data();
    return data && data->CheckTutorial();
}

}  // namespace

// None means that the trigger is not a gesture prompt; StartWaitingForInput reports it and starts
// no wait.
SWIPE TutorialSystem::GestureFor(GT trigger) {
    switch (trigger) {
        case GT::WaitForSwipeUpTrigger: return SWIPE::Up;
        case GT::WaitForSwipeDownTrigger: return SWIPE::Down;
        case GT::WaitForSwipeLeftTrigger: return SWIPE::Left;
        case GT::WaitForSwipeRightTrigger: return SWIPE::Right;
        case GT::WaitForHoldTrigger: return SWIPE::Hold;
        default: return SWIPE::None;
    }
}

// --- engine steps ---

void TutorialSystem::Awake() {
    ComponentSingletonEx::Awake();
    // The asset may be missing. Prompts still work then, but nothing is counted.
    tutorialAsset = RunContext::Current().Resources().LoadBundleAsset<TutorialAsset>(kTutorialAssetKey, ".asset");
    waitForSwipe = SWIPE::None;
    triggerType = GT::None;
    waitForTutorialPanel = false;
    if (tutorialAsset) tutorialAsset->Init();
}

void TutorialSystem::Update() {
    // Only a run is frozen: a wait left over when the run ended must not stop the menu.
    if (!LevelManager::Instance()) return;
    // Applied again every frame, so time stays stopped even if something else sets the scale
    // during the prompt. Clearing the swipe keeps one made meanwhile from answering a later prompt
    // that allows skipping.
    if (waitForSwipe != SWIPE::None) {
        RunContext::Current().Host().SetTimescale(0, false);
        if (BaseMovementController* active = ActiveController(Player())) active->ForceStopAllMovement();
        ClearLastSwipe();
    } else if (waitForTutorialPanel) {
        RunContext::Current().Host().SetTimescale(0, false);
    }
}

void TutorialSystem::OnDestroy() { CancelAllTutorials(); }

// --- waits ---

void TutorialSystem::StartWaitingForInput(GT trigger, bool allowSkipping) {
    // The prompt already showing wins. The stunt lesson relies on this, as it may ask again at
    // each check.
    if (waitForSwipe != SWIPE::None) return;
    const SWIPE gesture = GestureFor(trigger);
    if (gesture == SWIPE::None) {
        Varnel::Log::WriteError("Unhandled tutorial trigger " + Enums::ToString(trigger));
        waitForSwipe = SWIPE::None;
        return;
    }
    const MainCharacterController* player = Player();
    // If the last swipe was up and the prompt wants up, the step is counted and time never stops.
    if (allowSkipping && player && player->lastSwipeType == gesture) {
        // The player already did what the prompt asks.
        if (tutorialAsset) tutorialAsset->IncreaseTutorialCount(tutorialId, trigger);
        return;
    }
    waitForSwipe = gesture;
    engine::Log::Info("Tutorial prompt: " + Enums::ToString(gesture) + " (" + Enums::ToString(trigger) + ")");
    SetCharacterAnimatorEnabled(false);
    // Kept for InputReceived, which has to know which step to count.
    triggerType = trigger;
    RunContext::Current().Host().SetTimescale(0, true);
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    // Without a config table the default value of the settings applies.
    minimumDisplayTimeLeft = configs ? configs->uiSettings.TutorialInputDisableTime : GeneralConfigsAsset{}.uiSettings.TutorialInputDisableTime;
}

void TutorialSystem::PlayerGesture(SWIPE gesture) {
    // The check for None matters: with no prompt open, waitForSwipe is None as well and would
    // match.
    if (gesture != SWIPE::None && gesture == waitForSwipe) InputReceived(false);
}

// Ends the open prompt and lets time run again. With force it skips the control check.
void TutorialSystem::InputReceived(bool force) {
    if (!force) {
        const BaseMovementController* active = ActiveController(Player());
        // A controller without input control leaves the prompt open, so the gesture must come
        // again. With no active controller the gesture is accepted.
        if (active && !BaseMovementObject::HasControl(active->ControlState, CS::InputControl)) return;
    }
    // Counted before triggerType is cleared on the next line, or the step would be lost.
    if (triggerType != GT::None && tutorialAsset) tutorialAsset->IncreaseTutorialCount(tutorialId, triggerType);
    triggerType = GT::None;
    waitForSwipe = SWIPE::None;
    ClearLastSwipe();
    SetCharacterAnimatorEnabled(true);
    RunContext::Current().Host().SetTimescale(1, true);
    if (waitForTutorialPanel && !collectableInfoHandle.IsValid() && !stuntTutorialHandle.IsValid() && TutorialFinished())
        Done();
}

// Counts a step and ends the tutorial if the step is marked as its end; other steps are only
// counted.
void TutorialSystem::TriggerTutorialDone(GT trigger) {
    if (!tutorialAsset) return;
    tutorialAsset->IncreaseTutorialCount(tutorialId, trigger);
    if (tutorialAsset->TutorialDoneCount(tutorialId, trigger) < 1) return;
    if (!tutorialAsset->FindTutorial(tutorialId, trigger).tutorialEnd) return;
    // Stored in the user data before this component goes, so the result outlives it.
    if (DataHandler* data = Data()) data->getUserData()->setIntFlag(Varnel::UserDataHandling::IntValueFlag::TutorialDone, true);
    Done();
}

// --- lessons ---

void TutorialSystem::StartGlideTutorial() {
    // A valid handle means that the lesson is running; a second start would have two coroutines
    // working on the same prompt state.
    if (!glideTutorialHandle.IsValid()) glideTutorialHandle = engine::StartRoutine(engine::Ref<engine::Component>(this), GlideTutorial());
}

void TutorialSystem::StartStuntTutorial() {
    if (!stuntTutorialHandle.IsValid()) stuntTutorialHandle = engine::StartRoutine(engine::Ref<engine::Component>(this), StuntTutorial());
}

void TutorialSystem::CancelAllTutorials() {
    engine::RoutineScheduler& routines = engine::ComponentRoutineScheduler();
    routines.Kill(stuntTutorialHandle);
    stuntTutorialHandle = {};
    // A killed glide lesson may have been suspended on a prompt that nobody would finish, so the
    // wait is dropped along with it.
    if (glideTutorialHandle.IsValid()) {
        routines.Kill(glideTutorialHandle);
        glideTutorialHandle = {};
        waitForSwipe = SWIPE::None;
        triggerType = GT::None;
        ClearLastSwipe();
    }
}

// Leads to OnDestroy, which kills the lessons still running. Lessons therefore clear their own
// handle before they get here.
void TutorialSystem::Done() { engine::SceneObject::Destroy(this); }

void TutorialSystem::DoneIfFinished() {
    if (TutorialFinished() && !waitForTutorialPanel && !collectableInfoHandle.IsValid()) Done();
}

// Teaches swipe up to jump, then hold to glide. Between the prompts the controller has
// MovementControl; it gets FullControl just before each one, so that InputReceived accepts the
// answer.
engine::Routine TutorialSystem::GlideTutorial() {
    SetControl(Player(), CS::MovementControl);
    for (;;) {
        const LevelManager* level = LevelManager::Instance();
        if (level && level->InitializeDone()) break;
        co_await nullptr;
    }
    co_await engine::WaitForSeconds(0.5f);

    // Drops a swipe made while the level was loading.
    ClearLastSwipe();
    SetControl(Player(), CS::FullControl);
    StartWaitingForInput(GT::WaitForSwipeUpTrigger, false);
    while (waitForSwipe == SWIPE::Up) co_await nullptr;

    // The jump the swipe started climbs; gliding may start once it stops climbing. A swipe the
    // runner did not take leaves no jump to wait for.
    SetControl(Player(), CS::MovementControl);
    if (GeneralRunner* runner = Runner()) {
        runner->SetGlidingEnabled(true);
        // A starting value above zero, so the loop below does not take an old angle for the end of
        // the climb. It leaves at 0 or below, or as soon as no jump is running or requested.
        runner->JumpAngle = 90;
    }
    for (;;) {
        GeneralRunner* runner = Runner();
        if (!runner || runner->JumpAngle <= 0 || !(runner->JumpInProgress || runner->JumpRequestPending)) break;
        runner->SetGlidingEnabled(true);
        co_await nullptr;
    }

    // The hold must be a new touch.
    for (;;) {
        if (RunContext::Current().Host().TouchCount() < 1) break;
        // Time stands still while a finger is down, so the character does not fall before the hold
        // prompt appears.
        RunContext::Current().Host().SetTimescale(0, true);
        co_await nullptr;
    }

    ClearLastSwipe();
    SetControl(Player(), CS::FullControl);
    StartWaitingForInput(GT::WaitForHoldTrigger, false);
    while (waitForSwipe == SWIPE::Hold) {
        if (GeneralRunner* runner = Runner()) runner->SetGlidingEnabled(true);
        SetControl(Player(), CS::FullControl);
        co_await nullptr;
    }

    MainCharacterController* player = Player();
    if (BaseMovementController* active = ActiveController(player)) {
        // Character and cape have separate triggers; both are set so that they glide together.
        if (engine::Animator* animator = player->MyAnimator.Get()) animator->SetTrigger(active->GlideID);
        player->SetCapeTrigger(active->GlideID);
    }
    waitForSwipe = SWIPE::None;
    triggerType = GT::None;
    ClearLastSwipe();
    if (DataHandler* data = Data()) data->GlideTutorialDone(true);
    // Cleared before DoneIfFinished, whose Done would otherwise have CancelAllTutorials kill the
    // coroutine that is still running.
    glideTutorialHandle = {};
    DoneIfFinished();
}

// Holds the runner in its lane until the stunt begins, then prompts a swipe towards the nearest
// coin whenever that coin lies in another lane.
engine::Routine TutorialSystem::StuntTutorial() {
    // Held still in the nearest lane until the stunt starts.
    auto block = [](GeneralRunner& runner) {
        runner.ControlState = CS::MovementControl;
        runner.ForceStopAllMovement();
        // With time almost stopped the whole movement is cleared; otherwise only the sideways
        // part, so the runner keeps going forward.
        if (engine::Time::timeScale() <= 0.01f)
            runner.Movement = glm::vec3(0.0f);
        else
            runner.Movement.x = 0;
    };
    if (GeneralRunner* runner = Runner()) {
        if (engine::Transform* t = runner->MyTransform.Get()) {
            const LANE lane = LevelManager::GetClosestLane(t->position().x);
            glm::vec3 p = t->position();
            // Position, CurrentLane and camera are set together, so that they agree on the lane.
            p.x = LevelManager::GetLaneXPos(lane, 1);
            t->setPosition(p);
            runner->CurrentLane = lane;
            runner->AdjustCameraToLane(lane);
        }
        block(*runner);
    }
    for (;;) {
        GeneralRunner* runner = Runner();
        // A lane change begun before the lesson is allowed to finish, with the runner held on each
        // frame.
        if (!runner || !runner->LaneChangeInProgress) break;
        block(*runner);
        co_await nullptr;
    }
    for (;;) {
        GeneralRunner* runner = Runner();
        if (!runner) {
            // The run ended before its stunt: nothing learnt.
            stuntTutorialHandle = {};
            co_return;
        }
        if (runner->StuntState == ::Enums::StuntState::PerformingStunt) break;
        co_await nullptr;
    }

    if (GeneralRunner* runner = Runner()) runner->ControlState = CS::FullControl;
    // Only a full stop is lifted; a slow motion of 0.3, say, stays as it is.
    if (engine::Time::timeScale() <= 0) RunContext::Current().Host().SetTimescale(1, true);

    for (;;) {
        GeneralRunner* runner = Runner();
        if (!runner || !runner->StuntInProgress()) break;
        const engine::Transform* t = runner->MyTransform.Get();
        if (t) {
            const glm::vec3 me = t->position();
            const LaneObject* nearest = nullptr;
            // Starts at infinity so that the first coin that qualifies becomes the nearest.
            float best = std::numeric_limits<float>::infinity();
            for (const GeneralRunner::StuntCollectable& coin : runner->stuntCoins) {
                const LaneObject* obj = coin.laneObj.Get();
                if (!obj || obj->ObjectType != Enums::LaneObjectType::Collectable_Coin) continue;
                if (!obj->gameObject()->activeInHierarchy()) continue;
                const glm::vec3 at = obj->transform()->position();
                // Both the coin's original place and its present one must lie ahead. If the range
                // were 15 and the runner at z 100, coins from 100 to 115 would count.
                if (coin.originalPos.z < me.z || at.z < me.z || at.z - me.z > kStuntCoinRange) continue;
                const float d = glm::distance(at, me);
                if (d < best) {
                    best = d;
                    nearest = obj;
                }
            }
            // CurrentLane is not settled during a lane change, so no prompt is based on it then.
            if (nearest && !runner->LaneChangeInProgress) {
                const float x = nearest->transform()->position().x;
                // A coin already in the runner's lane needs no swipe. With the runner at x 0, a
                // coin in the left lane has a smaller x and asks for a swipe left.
                if (LevelManager::GetClosestLane(x) != runner->CurrentLane)
                    StartWaitingForInput(x < me.x ? GT::WaitForSwipeLeftTrigger : GT::WaitForSwipeRightTrigger, false);
            }
        }
        co_await engine::WaitForSeconds(kStuntCoinCheckInterval);
    }

    if (DataHandler* data = Data()) data->SetStuntTutorialDone(true);
    stuntTutorialHandle = {};
    Done();
}

// --- helpers ---

MainCharacterController* TutorialSystem::Player() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}

GeneralRunner* TutorialSystem::Runner() {
    MainCharacterController* player = Player();
    return player ? player->generalRunner.Get() : nullptr;
}

void TutorialSystem::ClearLastSwipe() {
    if (MainCharacterController* player = Player()) player->lastSwipeType = SWIPE::None;
}

void TutorialSystem::SetCharacterAnimatorEnabled(bool enabled) {
    MainCharacterController* player = Player();
    if (engine::Animator* animator = player ? player->MyAnimator.Get() : nullptr) animator->setEnabled(enabled);
}

}  // namespace Brivo
