#include "runmodes/AutopilotController.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "runmodes/MissionObject.h"
#include "runner/GeneralRunner.h"

namespace Brivo {

void AutopilotController::Register() { engine::RegisterComponent<AutopilotController>("AutopilotController"); }
void AutopilotController::Awake() {}
void AutopilotController::Start() {}
void AutopilotController::Update() {}
void AutopilotController::OnDisable() { StopExecuting(); }
void AutopilotController::OnDestroy() { StopExecuting(); }
void AutopilotController::CheckHits() {}
void AutopilotController::CheckBestLaneBasicRunner() {}
void AutopilotController::CheckBestLaneMissionObject() {}
bool AutopilotController::IsCurrentLaneSafe(float) { return true; }
ActionSequence AutopilotController::GetNextSequence(float) { return {}; }
void AutopilotController::AddNewActionSequence(const ActionSequence&) {}
void AutopilotController::DestroyCurrentSequence() {}
bool AutopilotController::IsInRange(float a, float b, float range) { return a < b + range && b - range < a; }
void AutopilotController::StopExecuting() {}
engine::Routine AutopilotController::ExecuteSequence(ActionSequence) { co_return; }
::Enums::LANE AutopilotController::LaneLeftOf(::Enums::LANE lane) { return lane; }
::Enums::LANE AutopilotController::LaneRightOf(::Enums::LANE lane) { return lane; }
void AutopilotController::ProbeCell(int&, int&, float&) const {}
void AutopilotController::SortStore() {}

}  // namespace Brivo
