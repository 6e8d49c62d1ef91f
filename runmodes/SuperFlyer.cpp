// The flight mode's frame steps, input and lane changes, and the small services its routine uses.
#include "runmodes/SuperFlyer.h"

#include <algorithm>
#include <cmath>

#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "level/context/RunLoadingScreen.h"
#include "playerdata/host/PlayerDataHost.h"
#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/animation/Animator.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "runmodes/MissionObject.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using CS = BaseMovementObject::CONTROLSTATE;
using LANE = ::Enums::LANE;
using STAT = Enums::RUNTIMESTAT;

// The chase target's own switch when it has one; else its whole object goes.
template <class Target>
void SetTargetVisible(Target& target, bool visible) {
    // The branch is chosen at compile time from whether the target type has a callable
    // EnableVisuals(bool). The other branch is discarded inside the template, so a target type
    // without that method still compiles and falls back to switching its scene object.
    if constexpr (requires { target.EnableVisuals(visible); }) {
        target.EnableVisuals(visible);
    } else {
        if (engine::SceneObject* object = target.gameObject()) object->SetActive(visible);
    }
}

}  // namespace

void SuperFlyer::Register() {
    // StandCollider is inherited, so its plain member pointer has the base class's type. The cast
    // turns it into a pointer to a member of SuperFlyer, matching the component type being
    // registered.
    engine::RegisterComponent<SuperFlyer>("SuperFlyer")
        .Field("StandCollider", static_cast<engine::Ref<engine::CapsuleCollider> SuperFlyer::*>(&SuperFlyer::StandCollider))
        .Field("FlyStartPosition", &SuperFlyer::FlyStartPosition);
}

SuperFlyer::SuperFlyer() : LoadCannonId(engine::Animator::StringToHash("Load")) {}

void SuperFlyer::Awake() {
    BaseMovementController::Awake();
    // Without the configs asset Settings stays null. The code below allows for that: a lane change
    // then takes 1 second and moves linearly, and the flash length comes from a default-built
    // SuperHeroSettings.
    if (GeneralConfigsAsset* configs = Varnel::PlayerDataHost::Get().GeneralConfigs()) InitSettings(configs->SuperHeroSettings);
}

void SuperFlyer::Update() {
    if (HasControl(ControlState, CS::MovementControl)) {
        // Movement.x holds a step for one frame, written by PerformLaneChange. It is cleared after
        // the base update so that a step is not carried over into a later frame in which the idle
        // routine writes none.
        BaseMovementController::Update();
        Movement.x = 0;
        Movement.y = 0;
    }
    // Stamped every frame, even while movement control is withheld, so the time covers the
    // scripted parts of the mode too.
    if (LevelManager* level = LevelManager::Instance()) level->timeLastInSuperHero = engine::Time::time();
}

void SuperFlyer::LateUpdate() {
    if (HasControl(ControlState, CS::MovementControl)) BaseMovementController::LateUpdate();
}

void SuperFlyer::InitSettings(BaseMovementSettings& settings) {
    BaseMovementController::InitSettings(settings);
    // The cast gives null when the settings are of another type, so every reader checks Settings
    // first. The pointer does not own the object, which must outlive its use here.
    Settings = dynamic_cast<SuperHeroSettings*>(&settings);
}

void SuperFlyer::Init(float initDistance) {
    BaseMovementController::Init(initDistance);
    SetBoolWithCape(SuperHeroID, true);
    SetBoolWithCape(OnGroundId, false);
    const LevelManager* level = LevelManager::Instance();
    // The animator flags above are set even when the level is not ready; only the flight itself
    // needs a finished level, and it then waits for another Init.
    if (!level || !level->InitializeDone()) return;
    // One flight per activation; a stale one would fight the new one over the character.
    if (FlyHandle.IsValid()) engine::StopRoutine(engine::Ref<engine::Component>(this), FlyHandle);
    // The handle doubles as the sign that a flight is running: StartFlightInRun polls it to know
    // when its trigger can go.
    FlyHandle = engine::StartRoutine(engine::Ref<engine::Component>(this), PerformFly(initDistance));
}

// --- input ---

void SuperFlyer::MoveRight(float) {
    // CurrentLane changes only when PerformLaneChange takes up a request. Two right swipes from
    // Left before that both ask for Middle; they do not add up to Right.
    if (!HasControl(ControlState, CS::InputControl) || CurrentLane == LANE::Right) return;
    Varnel::RuntimeStatisticsBase::Add(STAT::CountSwipeRight, 1);
    ChangeLane(CurrentLane == LANE::Left ? LANE::Middle : LANE::Right, false);
}

void SuperFlyer::MoveLeft(float) {
    if (!HasControl(ControlState, CS::InputControl) || CurrentLane == LANE::Left) return;
    Varnel::RuntimeStatisticsBase::Add(STAT::CountSwipeLeft, 1);
    ChangeLane(CurrentLane == LANE::Right ? LANE::Middle : LANE::Left, false);
}

void SuperFlyer::ChangeLane(LANE requestedLane, bool /*warpAfterCollision*/) {
    if (requestedLane != LANE::Left && requestedLane != LANE::Middle && requestedLane != LANE::Right)
        Varnel::Log::WriteError("Trying to change lane to a lane that is not supported by this controller: " +
                                GeneralRunnerSupport::LaneName(requestedLane));
    RequestedLane = requestedLane;
    // PreviousLane is the lane last settled in. During a change from Left to Middle, a swipe left
    // asks for Left again and breaks the change off, while a swipe right asks for Right and waits
    // until Middle is reached. There is one request slot, so a later swipe replaces a waiting one.
    if (RequestedLane == PreviousLane) LaneChangeInterruptionPending = true;
    LaneChangeRequestPending = true;
}

// Endless routine that serves one lane request after another. It never moves the character itself:
// each frame it writes the missing distance into Movement.x and leaves applying it to the
// controller's update. The locals outside the loop survive from one change to the next, which is
// what lets a return reuse the path of the change it breaks off.
engine::Routine SuperFlyer::PerformLaneChange() {
    bool returnToLane = false;
    float startProgress = 0;
    float endProgress = 1;
    float xs = 0;
    float xe = 0;
    float duration = 0;
    for (;;) {
        // Idle until a request comes.
        LaneChangeInterruptionPending = false;
        if (!LaneChangeRequestPending) {
            LaneChangeInProgress = false;
            co_await nullptr;
            continue;
        }
        engine::Transform* t = MyTransform.Get();
        const float x = t ? t->position().x : 0.0f;
        // LaneChangeInProgress is still true here after an interruption, because the pending
        // request skips the idle branch that clears it. That separates turning back midway from a
        // request made at rest.
        returnToLane = RequestedLane == PreviousLane && LaneChangeInProgress;
        CurrentLane = RequestedLane;
        LaneChangeInProgress = true;
        LaneChangeRequestPending = false;
        const float laneChangeDuration = Settings ? Settings->LaneChangeDuration : 1.0f;
        if (returnToLane) {
            // Back from where the change under way has got to, a little ahead of it.
            const float d = std::abs(xe - xs);
            // A path shorter than 0.01 would make this division meaningless; progress 0 then gives
            // a duration of 0, and the return finishes at once.
            const float f = d < 0.01f ? 0.0f : std::abs(x - xs) / d;
            // With xs = 0, xe = 2 and x = 1, f is 0.5 and the return starts at 0.4, running down
            // to 0 in 0.4 of the full lane change time. Shares of 0.1 or less are kept as they
            // are, so progress never goes negative.
            startProgress = d < 0.01f ? 0.0f : (f > 0.1f ? f - 0.1f : f);
            endProgress = 0;
            duration = startProgress * laneChangeDuration;
        } else {
            startProgress = 0;
            endProgress = 1;
            // A return leaves xs and xe untouched: it runs the same path backwards, so xs is then
            // its destination.
            xs = x;
            xe = LevelManager::GetLaneXPos(CurrentLane, 1);
            duration = laneChangeDuration;
        }
        switch (RequestedLane) {
            case LANE::Right: RunContext::Current().Cameras().Activate(RunCameras::View::SuperHeroLandingRight); break;
            case LANE::Middle: RunContext::Current().Cameras().Activate(RunCameras::View::SuperHeroLandingMiddle); break;
            case LANE::Left: RunContext::Current().Cameras().Activate(RunCameras::View::SuperHeroLandingLeft); break;
        }
        if (engine::Animator* animator = MyAnimator.Get()) {
            AnimatorExtensions::ResetAllTriggers(animator);
            animator->SetTrigger(xs < xe ? ChangeLaneRightId : ChangeLaneLeftId);
        }
        const float startTime = engine::Time::time();
        bool interrupted = false;
        for (;;) {
            if (LaneChangeInterruptionPending) {
                interrupted = true;
                break;
            }
            // A zero duration counts as finished, which also avoids dividing by zero.
            const float b = duration > 0 ? (engine::Time::time() - startTime) / duration : 1.0f;
            const float nowX = (t = MyTransform.Get()) ? t->position().x : 0.0f;
            if (b >= 1) {
                // The last step is measured from the actual position to the lane's exact x, so a
                // late frame neither overshoots nor leaves a remainder.
                Movement.x = (returnToLane ? xs : xe) - nowX;
                break;
            }
            const float p = startProgress + (endProgress - startProgress) * std::clamp(b, 0.0f, 1.0f);
            const float curve = Settings ? Settings->LaneChangeMovementCurve.Evaluate(p) : p;
            // The step is the wanted x less the current one, so errors do not build up: with xs =
            // 0, xe = 2, a curve value of 0.5 and nowX = 0.8, it is 0.2. Clamping the curve keeps
            // the character between the two lanes.
            Movement.x = xs + std::clamp(curve, 0.0f, 1.0f) * (xe - xs) - nowX;
            co_await nullptr;
        }
        // A swipe back is taken in the same frame.
        if (interrupted || LaneChangeInterruptionPending) continue;
        // Updated only when a change runs to its end, so during a change it still names the lane
        // being left, which ChangeLane compares against.
        PreviousLane = CurrentLane;
        // Gives the controller a frame to apply the final step before the next request reads the
        // position as its start.
        co_await nullptr;
    }
}

// --- state operations ---

CurveController::CurveSettings SuperFlyer::GetCurveSettings() {
    return Settings ? Settings->CurveSettings : (BaseSettings ? BaseSettings->CurveSettings : CurveController::CurveSettings{});
}

void SuperFlyer::RunEnded() {
    BaseMovementController::RunEnded();
    if (FlyHandle.IsValid()) engine::StopRoutine(engine::Ref<engine::Component>(this), FlyHandle);
    // Clearing the handle also ends the wait in StartFlightInRun, which then removes its trigger.
    FlyHandle.Reset();
}

void SuperFlyer::ChangeMovementState(MOVEMENTSTATE nextState) {
    if (MovementState != nextState) MovementState = nextState;
}

SuperFlyer::UPDATE_STATUS SuperFlyer::CheckStartStatus() {
    // The counter makes repeated calls harmless: only the first starts the lane routine, since two
    // of them would both write Movement.x.
    if (StartStatusCounter == 0) {
        StartStatusCounter = 1;
        LaneChangeHandle = engine::StartRoutine(engine::Ref<engine::Component>(this), PerformLaneChange());
    }
    return UPDATE_STATUS::Done;
}

float SuperFlyer::GetFlashDurationHalf() const { return (Settings ? Settings->FlashDuration : SuperHeroSettings{}.FlashDuration) * 0.5f; }

// --- services of the flight routine ---

void SuperFlyer::SetOverlay(bool visible, Varnel::Base::LoadingScreenReason reason) {
    RunContext::Current().LoadingScreen().SetTransparentLoadingScreenVisible(visible, reason);
}

void SuperFlyer::SetBoolWithCape(std::int32_t id, bool value) {
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetBool(id, value);
    if (MainCharacterController* player = MainController.Get()) player->SetCapeBool(id, value);
}

void SuperFlyer::SetTriggerWithCape(std::int32_t id) {
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetTrigger(id);
    if (MainCharacterController* player = MainController.Get()) player->SetCapeTrigger(id);
}

void SuperFlyer::ShowChaseTarget(bool visible) {
    const LevelManager* level = LevelManager::Instance();
    if (MissionObject* target = level ? level->missionObject.Get() : nullptr) SetTargetVisible(*target, visible);
}

// Returns null when the template is missing or could not be instantiated, so callers must check.
// Without a character transform the object is returned unparented.
engine::SceneObject* SuperFlyer::MakeSpeedLines(const std::string& name) {
    const auto asset = RunContext::Current().Resources().LoadBundleAsset<engine::TemplateAsset>("Prefabs/Effects/" + name, ".prefab");
    if (!asset) {
        Varnel::Log::WriteError("SuperFlyer: no effect template " + name + "; the flight goes on without it");
        return nullptr;
    }
    engine::Ref<engine::SceneObject> made = asset->Instantiate();
    engine::SceneObject* object = made.Get();
    engine::Transform* t = MyTransform.Get();
    if (!object || !t) return object;
    object->transform()->SetParent(t, false);
    // glm's constructor takes w first, so this is the identity rotation.
    object->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    return object;
}

// --- a flight on demand ---

bool SuperFlyer::StartFlightInRun() {
    // Everything that can fail is checked before the trigger object is created, so a false return
    // leaves nothing behind in the scene.
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
    if (!level || !level->InitializeDone() || !player) {
        Varnel::Log::WriteError("SuperFlyer::StartFlightInRun: no run has been handed over");
        return false;
    }
    if (!player->SuperHeroRunner.Get()) {
        Varnel::Log::WriteError("SuperFlyer::StartFlightInRun: the character has no flyer");
        return false;
    }
    // The trigger the pick-up would carry, its bone a little ahead in the character's lane.
    engine::SceneObject* triggerObject = engine::SceneObject::Create("SuperHeroTrigger");
    triggerObject->transform()->setPosition(player->transform()->position() + glm::vec3(0, 0, 2));
    auto* trigger = triggerObject->AddComponent<LevelTrigger>();
    trigger->GlobalType = Enums::GLOBALTYPE::GameModeChanger;
    trigger->TargetGameMode = Enums::GameMode::SuperHero;
    trigger->ActivatorBone = triggerObject->transform();
    if (BaseMovementController* active = player->ActiveController.Get()) active->ForceStopAllMovement();
    // Set before the mode switch, so that whatever the switch starts already finds its activator.
    player->GameModeActivator = trigger;
    level->ChangeGameMode(Enums::GameMode::SuperHero, 0);
    // The trigger belongs to no block: it goes once the flight is over.
    SuperFlyer* flyer = player->SuperHeroRunner.Get();
    // The flight must have started by the time this routine first looks at FlyHandle, or the
    // trigger goes at once. Both objects are held as Refs and looked up again after each wait,
    // since either may be destroyed in the meantime.
    engine::StartRoutine(engine::Ref<engine::Component>(flyer),
                         engine::MakeRoutine([flyer = engine::Ref<SuperFlyer>(flyer),
                                              made = engine::Ref<engine::SceneObject>(triggerObject)]() -> engine::Routine {
                             while (flyer.Get() && flyer.Get()->FlyHandle.IsValid()) co_await nullptr;
                             if (engine::SceneObject* gone = made.Get()) engine::SceneObject::Destroy(gone);
                         }));
    // True means the switch was requested, not that the flight has finished.
    return true;
}

}  // namespace Brivo
