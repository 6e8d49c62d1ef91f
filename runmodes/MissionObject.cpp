#include "runmodes/MissionObject.h"

#include "engine/scene/ComponentRegistry.h"
#include "runmodes/AutopilotController.h"

namespace Brivo {

void MissionObject::Register() { engine::RegisterComponent<MissionObject>("MissionObject"); }
void MissionObject::Awake() {}
void MissionObject::Start() { InitMissionObj(); }
void MissionObject::LateUpdate() { CalcPosition(); }
void MissionObject::InitMissionObj() {}
void MissionObject::CalcPosition() {}
void MissionObject::ChangeLane(::Enums::LANE) {}
void MissionObject::Jump(float) {}
void MissionObject::Slide(float) {}
void MissionObject::CheckMissionObject() {}
void MissionObject::EnableVisuals(bool) {}
float MissionObject::Lead() const { return 0; }
engine::Routine MissionObject::PerformLaneChange(::Enums::LANE) { co_return; }
engine::Routine MissionObject::PerformJump() { co_return; }
engine::Routine MissionObject::PerformSlide() { co_return; }
float MissionObject::PlayerForwardStep() { return 0; }

}  // namespace Brivo
