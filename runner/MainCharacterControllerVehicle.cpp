// Vehicles: loading one by key, mounting the character on it, dressing it, and taking it away again.
#include "runner/MainCharacterController.h"

namespace Brivo {

std::string MainCharacterController::VehicleKey(VehicleType type) { return "Vehicles/" + Enums::ToString(type); }
void MainCharacterController::LoadVehicle(VehicleType, engine::Transform*, glm::vec3) {}
engine::Routine MainCharacterController::VehicleLoader(VehicleType, engine::Ref<engine::Transform>, glm::vec3) { co_return; }
engine::Transform* MainCharacterController::GetVehicleFromHolder(engine::Transform*) { return nullptr; }
void MainCharacterController::EquipVehicle(engine::Transform*, VehicleType) {}
void MainCharacterController::HandleVehicleAppearance(engine::Transform*, VehicleType) {}
void MainCharacterController::DestroyVehicle() {}

}  // namespace Brivo
