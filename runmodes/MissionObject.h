#pragma once
// The mission's chase target: it runs ahead of the player in its own lane, jumping and sliding
// like a runner, starting 50 m in front and letting the player close in linearly as the mission's
// goal distance is covered. The level start-up makes it from the mission's object templates; the
// autopilot on the same object (switched off at initialisation) can steer it; the mission victory
// reads its lane and end sequence; the flight hides it. Main thread only.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/MissionGoal.h"
#include "core/enums/MissionType.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "runmodes/AutopilotController.h"
#include "runner/GeneralRunner.h"
#include "core/enums/LANE.h"
#include "core/enums/TimelineType.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace Brivo {

class Mission;

class MissionObject : public engine::Component {
public:
    Enums::MissionGoal missionGoal{};
    // Lead over the player at the start, metres.
    float distFromPlayer = 50;
    // Height above the ground; also part of the ground probe's geometry.
    float heightModifier = 0;
    // Per-frame decay of the float height once nothing is below.
    float fallingSpeed = 0.99f;
    float raycastOffset = 2;
    // Added to the computed z.
    float fixedDistanceMod = 0;
    engine::Ref<engine::Animator> animator;
    // Idle trigger fired at random while the target runs.
    std::string animTriggerName;
    TimelineType missionEndTimeline = TimelineType::None;
    engine::Ref<engine::Transform> propParent;
    engine::Ref<engine::Transform> prop;
    // Shown until the run starts.
    std::vector<engine::Ref<engine::Transform>> startProps;
    float endingDistModifier = 20;
    ::Enums::LANE currentLane = ::Enums::LANE::Middle;
    float heightModifierFromRaycast = 0;
    // Seconds of its start animation before the run starts; 0 starts it at once.
    float startAnimDuration = 0;
    engine::Ref<AutopilotController> autopilot;
    // Metres the player ran since initialisation while the energy ran.
    float totalDistanceRan = 0;
    bool LaneChangeInProgress = false;
    bool JumpInProgress = false;
    bool SlideInProgress = false;
    // Blocks jumps and the autopilot; only content sets it.
    bool OnHighGround = false;
    // Lane-change, jump and slide tuning; the runner's own settings from the tuning at
    // initialisation, since templates carry no settings record.
    GeneralRunner::BasicRunnerSettings settings;
    // Displacement of this frame, applied in the late step.
    glm::vec3 Movement{0.0f};
    std::vector<engine::Ref<engine::Renderer>> renderers;
    // Goal distance + 20, and what is left of it.
    float distToTravelMax = 0;
    float distToTravel = 0;
    // The x the floating mode steers to.
    float targetLaneX = 0;
    float speed = 0;
    Enums::MissionType missionType = Enums::MissionType::None;
    Mission* mission = nullptr;
    engine::Ref<engine::Transform> player;
    glm::vec3 targetPos{0.0f};
    float groundPosY = 0;
    // Floats over objects instead of running on the ground.
    bool floatOverObjects = false;
    bool isReached = false;
    bool hasBeenInitialized = false;
    engine::RoutineHandle laneChangeHandle;
    engine::RoutineHandle jumpHandle;
    engine::RoutineHandle slideHandle;

    // Registers "MissionObject" and its authored fields for templates.
    static void Register();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Once; later calls return at once.
    void InitMissionObj();
    void CalcPosition();
    // Each starts a motion routine unless one excludes it; the arguments of Jump and Slide are
    // not read.
    void ChangeLane(::Enums::LANE lane);
    void Jump(float v);
    void Slide(float v);
    // The idle trigger, every second.
    void CheckMissionObject();
    void EnableVisuals(bool enable);
    void ObjectReached() {}

    // The lead it keeps over the player now, metres.
    float Lead() const;

private:
    engine::Routine PerformLaneChange(::Enums::LANE lane);
    engine::Routine PerformJump();
    engine::Routine PerformSlide();
    // The player's forward step of this frame, 0 without a running controller.
    static float PlayerForwardStep();
};

}  // namespace Brivo
