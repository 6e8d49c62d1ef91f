/*
 * Moves the chase target ahead of the player and plays its lane changes, jumps and slides.
 * Initialisation must come first, as it sets the goal distance and tuning that the late step
 * divides by and reads. The motion routines do not place the target along the track: they write
 * the lane x and a vertical displacement, and the late step combines these with a z worked out
 * from the player and the distance left, then clears the displacement. The progress flags keep
 * motions from overlapping where they must not.
 */
#include "runmodes/MissionObject.h"

#include <algorithm>
#include <cmath>

#include "core/config/GameConstant.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFormat.h"
#include "engine/time/Time.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "level/blocks/LAYER.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/AutopilotController.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/tools/GameUtil.h"

namespace Brivo {

namespace {

using Enums::RUNTIMESTAT;

// Lead over the goal distance: the target is caught this far after the goal itself.
constexpr float kEndingDistance = 20;
constexpr float kJumpScale = 1.2f;
constexpr float kJumpLift = 0.2f;
constexpr float kFloatAbove = 0.5f;
// The float height stops decaying below this.
constexpr float kFloatRest = 0.001f;

const RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

// Null when the level, the character or its active controller is absent; callers then use a zero
// step or the target's own run speed.
BaseMovementController* RunningController() {
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
    return character ? character->ActiveController.Get() : nullptr;
}

}  // namespace

void MissionObject::Register() {
    using M = MissionObject;
    engine::RegisterComponent<MissionObject>("MissionObject")
        .Field("missionGoal", &M::missionGoal)
        .Field("distFromPlayer", &M::distFromPlayer)
        .Field("heightModifier", &M::heightModifier)
        .Field("fallingSpeed", &M::fallingSpeed)
        .Field("raycastOffset", &M::raycastOffset)
        .Field("fixedDistanceMod", &M::fixedDistanceMod)
        .Field("animator", &M::animator)
        .Field("animTriggerName", &M::animTriggerName)
        .Field("missionEndTimeline", &M::missionEndTimeline)
        .Field("propParent", &M::propParent)
        .Field("prop", &M::prop)
        .Field("startProps", &M::startProps)
        .Field("startAnimDuration", &M::startAnimDuration)
        .Field("autopilot", &M::autopilot)
        .Field("OnHighGround", &M::OnHighGround)
        .Field("floatOverObjects", &M::floatOverObjects);
}

// InitMissionObj starts its repeating call by this name, so the name is registered before Start.
void MissionObject::Awake() { RegisterMethod("CheckMissionObject", [this] { CheckMissionObject(); }); }

void MissionObject::Start() { InitMissionObj(); }

void MissionObject::LateUpdate() { CalcPosition(); }

void MissionObject::InitMissionObj() {
    // A second pass would restart the distance count and schedule the repeating check again.
    if (hasBeenInitialized) return;
    engine::SceneObject* self = gameObject();
    engine::Animator* found = self->GetComponent<engine::Animator>();
    if (!found) found = self->GetComponentInChildren<engine::Animator>(true);
    animator = found;
    if (AutopilotController* steering = self->GetComponent<AutopilotController>()) {
        autopilot = steering;
        // The target holds its lane until something enables the autopilot again.
        steering->setEnabled(false);
    }
    renderers.clear();
    for (engine::Renderer* r : self->GetComponentsInChildren<engine::Renderer>(true)) renderers.emplace_back(r);
    startAnimDuration = 0;
    endingDistModifier = kEndingDistance;
    if (const GeneralConfigsAsset* tuning = DataHandler::Configs()) settings = tuning->BasicRunnerSettings;
    speed = settings.MovementSpeed / 10;
    totalDistanceRan = 0;
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
    player = character ? character->transform() : nullptr;
    targetLaneX = 0;
    mission = GameUtil::GetCurrentMission();
    // With a target of 500 this is 520, and isReached is set once less than 20 is left, just past
    // 500. Without a mission it is 20, so the division in CalcPosition still has a non-zero
    // divisor.
    distToTravelMax = distToTravel = kEndingDistance + static_cast<float>(mission ? mission->GetNextTarget() : 0);
    CalcPosition();
    // Replaces the position CalcPosition has just set with the start pose; the displacement is
    // cleared with it.
    transform()->setPosition({0, heightModifier, distFromPlayer});
    Movement = glm::vec3(0.0f);
    InvokeRepeating("CheckMissionObject", 1, 1);
    // Cleared after CalcPosition, which may already have set it.
    isReached = false;
    hasBeenInitialized = true;
}

float MissionObject::PlayerForwardStep() {
    const BaseMovementController* running = RunningController();
    return running ? running->Movement.z : 0;
}

// Positive while the target is ahead; 0 also when no player is known.
float MissionObject::Lead() const {
    const engine::Transform* p = player.Get();
    return p ? transform()->position().z - p->position().z : 0;
}

void MissionObject::CalcPosition() {
    // The character is taken over after the target is made: look again until there is one.
    if (!player) {
        LevelManager* level = LevelManager::Instance();
        MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
        if (character) player = character->transform();
    }
    const engine::Transform* p = player.Get();
    if (!p) return;
    engine::Transform* self = transform();
    glm::vec3 pos = self->position();

    // A vertical probe a little ahead of the target, so that ground is found before it is reached.
    // With heightModifier 1 and raycastOffset 2 it runs from 3 above to 4 below the target, 5
    // further along z.
    const glm::vec3 probeFrom(pos.x, pos.y + heightModifier + raycastOffset, pos.z + heightModifier + 2 * raycastOffset);
    const glm::vec3 probeTo(pos.x, pos.y - 2 * heightModifier - raycastOffset, probeFrom.z);
    engine::RaycastHit ground;
    const bool grounded =
        engine::Physics::Linecast(probeFrom, probeTo, ground, static_cast<engine::LayerMask>(GameConstant::LayerMask_Ground));

    const LevelManager* level = LevelManager::Instance();
    const EnergyController* energy = level ? level->energyController.Get() : nullptr;
    const float step = PlayerForwardStep();
    // Steps count only while an energy controller exists and is not paused.
    if (energy && !energy->paused) totalDistanceRan += step;
    const RuntimeStatisticsData* stats = RunStats();
    const bool runMission = stats && stats->MissionType == Enums::MissionType::Run;
    // Run missions use up the counted steps; other missions use the player's z, measured from the
    // origin.
    distToTravel = distToTravelMax - (runMission ? totalDistanceRan : p->position().z);
    // The lead shrinks in proportion to what is left: with a lead of 50 and a maximum of 520, 260
    // left gives 25.
    const float zTarget = p->position().z + distFromPlayer * distToTravel / distToTravelMax;
    const float dt = engine::Time::deltaTime();

    if (floatOverObjects) {
        const engine::Collider* box = grounded ? ground.collider.Get() : nullptr;
        // Only box colliders raise the float height; over anything else it decays, from 1.5 to
        // 1.485 in one frame at a factor of 0.99.
        if (box && dynamic_cast<const engine::BoxCollider*>(box)) {
            heightModifierFromRaycast = GameUtil::GetBoxColliderHeight(box) + kFloatAbove;
        } else if (heightModifierFromRaycast >= kFloatRest) {
            heightModifierFromRaycast *= fallingSpeed;
        }
        const float groundY = level ? level->CurrentGroundY() : 0;
        targetPos = glm::vec3(targetLaneX, heightModifier + heightModifierFromRaycast + groundY, zTarget);
        // The share of the gap closed this frame; the clamp keeps a long frame from overshooting
        // the target position.
        const float t = std::clamp((step + speed) * dt, 0.0f, 1.0f);
        pos += (targetPos - pos) * t;
    } else {
        groundPosY = grounded ? ground.point.y : LevelManager::GetLayerYPos(LAYER::Bottom);
        // Rising ground lifts the target at once, while falling ground lowers it at the drop
        // speed. Both are skipped during a jump, because assigning Movement.y here would discard
        // the step the jump routine added.
        if (!JumpInProgress) {
            if (groundPosY > pos.y) pos.y = groundPosY;
            else if (groundPosY < pos.y) Movement.y = -std::fabs(settings.DropSpeed) * dt;
        }
        // The lane change steers the x of both modes.
        pos.x = targetLaneX;
    }
    // Set outright in both modes, replacing the blended z, so x and height may lag behind but the
    // lead does not.
    pos.z = zTarget + fixedDistanceMod;
    pos += Movement;
    // The jump routine adds to Movement, so a value left here would be applied again next frame.
    Movement = glm::vec3(0.0f);
    self->setPosition(pos);

    if (distToTravel < endingDistModifier) {
        isReached = true;
        heightModifierFromRaycast = 0;
    }
}

void MissionObject::CheckMissionObject() {
    if (isReached || engine::Random::value() < 0.5f || animTriggerName.empty()) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(animTriggerName);
}

void MissionObject::EnableVisuals(bool enable) {
    for (const auto& r : renderers)
        if (engine::Renderer* renderer = r.Get()) renderer->setEnabled(enable);
}

void MissionObject::ChangeLane(::Enums::LANE lane) {
    // A request made during a lane change is dropped, not queued.
    if (lane == currentLane || LaneChangeInProgress) return;
    laneChangeHandle = engine::StartRoutine(this, PerformLaneChange(lane));
}

void MissionObject::Jump(float) {
    // Jump and slide exclude each other, but either may overlap a lane change. High ground blocks
    // only the jump.
    if (SlideInProgress || JumpInProgress || OnHighGround) return;
    jumpHandle = engine::StartRoutine(this, PerformJump());
}

void MissionObject::Slide(float) {
    if (SlideInProgress || JumpInProgress) return;
    slideHandle = engine::StartRoutine(this, PerformSlide());
}

engine::Routine MissionObject::PerformLaneChange(::Enums::LANE lane) {
    LaneChangeInProgress = true;
    co_await nullptr;
    const float x0 = LevelManager::GetLaneXPos(currentLane, 1);
    const float x1 = LevelManager::GetLaneXPos(lane, 1);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(x1 <= x0 ? "ChangeLaneLeft" : "ChangeLaneRight");
    // Takes twice the tuned duration. For 0.4 s at 0.1 s a frame, going from x 0 to 2 gives 0.5,
    // 1, 1.5 and 2; the clamp makes the last value exact, and a zero duration arrives on the first
    // pass.
    const float duration = settings.LaneChangeDuration * 2;
    float elapsed = 0;
    while (true) {
        elapsed += engine::Time::deltaTime();
        const float f = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        targetLaneX = x0 + (x1 - x0) * f;
        if (elapsed >= duration) break;
        co_await nullptr;
    }
    // currentLane keeps the old lane until arrival, and the flag holds for one more frame before
    // another change is accepted.
    currentLane = lane;
    co_await nullptr;
    LaneChangeInProgress = false;
    laneChangeHandle.Reset();
}

engine::Routine MissionObject::PerformJump() {
    JumpInProgress = true;
    co_await nullptr;
    // Taken before the lift below, so the landing returns to the height the jump began at.
    const float startY = transform()->position().y;
    float progress = 0;
    float previousHeight = 0;
    const float height = settings.JumpHeight * kJumpScale;
    const float d = settings.JumpDistance * kJumpScale;
    const GeneralConfigsAsset* tuning = DataHandler::Configs();
    const int steps = tuning ? tuning->SpeedIncreaseSteps : GeneralConfigsAsset::kDefaultSpeedIncreaseSteps;
    const RuntimeStatisticsData* stats = RunStats();
    const float stepCount = stats ? static_cast<float>(stats->GetValue(RUNTIMESTAT::SpeedIncreaseCount)) : 0;
    const float ratio = settings.MovementSpeed != 0 ? settings.MaxMovementSpeed / settings.MovementSpeed : 1;
    // The jump lengthens with the speed increases so far: d 6, ratio 2, 11 steps and a count of 5
    // give 6 + 6 / 10 * 5 = 9. A single step would divide by zero, hence the guard.
    const float distance = steps > 1 ? d + (d * ratio - d) / static_cast<float>(steps - 1) * stepCount : d;
    const BaseMovementController* running = RunningController();
    const float runSpeed = running ? running->TargetMovementSpeed() : settings.MovementSpeed;
    // A distance of 9 at speed 15 takes 0.6 * 1.2 = 0.72 s; a speed of 0 gives 0, which ends the
    // jump on the first pass of the loop.
    const float duration = runSpeed > 0 ? distance / runSpeed * kJumpScale : 0;

    engine::Transform* self = transform();
    // Raises the target off the bottom layer; otherwise the height check in the loop could end the
    // jump at once.
    self->setPosition(self->position() + glm::vec3(0, kJumpLift, 0));
    if (engine::Animator* a = animator.Get()) {
        // Triggers still pending would otherwise fire after the jump has begun.
        AnimatorExtensions::ResetAllTriggers(a);
        a->SetTrigger("Jump");
    }
    // Adds only the change since the last call, as CalcPosition sums the displacements. At height
    // 2, curve values 0.5 and then 0.8 add 1 and then 0.6.
    const auto curveStep = [&] {
        const float h = height * settings.JumpCurve.Evaluate(progress);
        Movement.y += h - previousHeight;
        previousHeight = h;
    };
    curveStep();
    float last = engine::Time::time();
    while (true) {
        co_await nullptr;
        // At or below the bottom layer the jump ends without the landing correction.
        if (self->position().y <= LevelManager::GetLayerYPos(LAYER::Bottom)) break;
        const float now = engine::Time::time();
        progress += duration > 0 ? (now - last) / duration : 1.0f;
        last = now;
        if (progress < 1) {
            curveStep();
            continue;
        }
        // The closing displacement back to the start height. The flag stays set through the next
        // wait so that CalcPosition applies it before ground following may write Movement.y again.
        Movement.y += startY - self->position().y;
        break;
    }
    co_await nullptr;
    JumpInProgress = false;
    jumpHandle.Reset();
}

// Moves nothing itself: it plays the animation and holds the flag for as long as the player's
// target speed needs to cover the slide distance, so 10 m at 20 m/s lasts 0.5 s.
engine::Routine MissionObject::PerformSlide() {
    SlideInProgress = true;
    co_await nullptr;
    if (engine::Animator* a = animator.Get()) {
        AnimatorExtensions::ResetAllTriggers(a);
        a->SetTrigger("Slide");
    }
    const BaseMovementController* running = RunningController();
    const float runSpeed = running ? running->TargetMovementSpeed() : settings.MovementSpeed;
    const float duration = runSpeed > 0 ? settings.SlideDistance / runSpeed : 0;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await nullptr;
        elapsed += engine::Time::deltaTime();
    }
    co_await nullptr;
    SlideInProgress = false;
    slideHandle.Reset();
}

}  // namespace Brivo
