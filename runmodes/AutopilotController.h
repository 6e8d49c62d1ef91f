#pragma once
// A development aid that plays the run by itself, for the player's default runner or for the
// mission's chase target on the same object: it follows the AI trigger boxes laid in the track and,
// every few frames, checks the lane ahead on the look-ahead grid and asks the character for a safer
// lane (or a jump or a slide) when it is not free. An experimental mode records short input
// sequences with the situation and the time survived and replays good ones. While it runs it
// doubles the game speed. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "runmodes/ActionSequence.h"
#include "core/enums/LANE.h"
#include "runner/MainCharacterController.h"

namespace engine {
class CapsuleCollider;
}

namespace Brivo {

class GeneralRunner;
class MissionObject;

class AutopilotController : public engine::Component {
public:
    static constexpr int maxActionSequences = 100;
    static constexpr int maxSequencesInAction = 2;
    static constexpr float minSafeDistance = 5;
    static constexpr std::size_t kHitCapacity = 10;

    bool onlyFollowTriggers = false;
    // Time score: frame time added on every interval frame, reset when a sequence fails.
    float totalScore = 0;
    // Best score first.
    std::vector<ActionSequence> actionSequences;
    engine::Ref<GeneralRunner> _generalRunner;
    engine::Ref<MissionObject> missionObject;
    bool useSequences = false;
    // Long random sequences, and three times the safety margin.
    bool randomizeActions = false;
    ActionSequence currentSequence;
    bool isRunningSequence = false;
    engine::RoutineHandle sequenceExecution;
    MainCharacterController::SafeLane safeLane;
    // The sequence store was full once.
    bool done = false;
    // The lane logic runs on frames whose number is a multiple of this.
    int interval = 3;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    int HitCount = 0;
    std::array<engine::RaycastHit, kHitCapacity> Hits;
    engine::LayerMask CollisionMask = 0;

    // A jump or slide decided ahead of a bar, done once the bar is at the distance the move clears;
    // or a jump off a roof's end (pendingObstacleZ), done in the last frames on the roof.
    enum class PendingMove : std::uint8_t { None, Jump, Slide, JumpOffRoof };
    PendingMove pendingMove = PendingMove::None;
    int pendingRow = 0;
    int pendingCol = 0;
    float pendingObstacleZ = 0;
    float pendingDepth = 0;
    // Frames the current tutorial prompt has waited for its gesture.
    int promptFrames = 0;
    // Frames a prompt shows before the autopilot makes the gesture it asks for.
    static constexpr int kPromptAnswerFrames = 30;

    // Registers "AutopilotController" and its authored switches for templates.
    static void Register();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The AI trigger boxes met by this frame's movement.
    void CheckHits();
    // A tutorial prompt freezes the run until its gesture: the autopilot makes it, as a player
    // would, once the prompt has shown a moment.
    void AnswerTutorialPrompt();
    void CheckBestLaneBasicRunner();
    void CheckBestLaneMissionObject();
    // True when the lane ahead has more than `distance` metres of free road.
    bool IsCurrentLaneSafe(float distance);
    ActionSequence GetNextSequence(float minDistance);
    void AddNewActionSequence(const ActionSequence& sequence);
    void DestroyCurrentSequence();
    // a < b + range and b - range < a.
    static bool IsInRange(float a, float b, float range);
    void StopExecuting();
    engine::Routine ExecuteSequence(ActionSequence sequence);

    // The lane one step to the left or right of `lane` (an outer lane stays).
    static ::Enums::LANE LaneLeftOf(::Enums::LANE lane);
    static ::Enums::LANE LaneRightOf(::Enums::LANE lane);
    // How far before a bar of this depth the move starts, measured from the probe ahead of the
    // runner, so that the bar is passed in the middle of what the move clears.
    static float MoveLeadDistance(const GeneralRunner& runner, PendingMove move, float depth);

private:
    // The grid cell and probe z of this object's position, as the lane queries ask them.
    void ProbeCell(int& row, int& col, float& probeZ) const;
    void SortStore();
    // The lane ahead is blocked and the advice keeps it: a freer side lane, else a timed jump or
    // slide by which row the bar blocks.
    void ResolveBlockedLane(GeneralRunner& runner, float margin);
    // Leaves the lane early for a freer side lane when what lies ahead cannot be jumped or slid
    // under; true when it asked for the lane change.
    bool SteerAroundTallObstacle(GeneralRunner& runner, float margin);
    // Free metres of a column at the runner's row, counting a bar a jump or a slide passes as free.
    // On a roof (`high`: the runner stands on high ground) the row runs above the roof and the rows
    // below it meet what carries it: the way on is the roof to its end, then the road after it.
    static float PassableDistance(int row, int col, float z, bool high = false);
    // Metres from z to the end of the roof under the column (what blocks both the feet and the head
    // row); -1 when none lies under it at z.
    static float RoofLeft(int col, float z);
    // The free stretch of the cell at z ends at an object of this kind.
    static bool EndsAt(int row, int col, float z, PathSliceForceChange kind);
    // A runner that drops off a roof cannot jump until it lands: true when a bar at the feet, not a
    // wall, lies past the roof's end (`edgeZ`) within the way the drop covers to the road.
    bool BarWithinDrop(const GeneralRunner& runner, int col, float edgeZ) const;
    // The side column with more passable road than `distance` (raised to it); -1 when none.
    static int FreestSideColumn(int row, int col, float z, float& distance);
    void FirePendingMove();
};

}  // namespace Brivo
