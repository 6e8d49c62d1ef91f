// The development autopilot on the player: started from the command line only.
#include "engine/scene/SceneObject.h"
#include "runmodes/AutopilotController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

void MainCharacterController::StartAutopilot() {
    if (!gameObject()->GetComponent<AutopilotController>()) gameObject()->AddComponent<AutopilotController>();
}

void MainCharacterController::StopAutopilot() {
    if (AutopilotController* autopilot = gameObject()->GetComponent<AutopilotController>())
        engine::SceneObject::Destroy(autopilot);
}

}  // namespace Brivo
