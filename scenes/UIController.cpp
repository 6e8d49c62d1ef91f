/*
 * Registers the HUD component and writes its power text: 3 gives "x3", -2 gives "x0".
 */
#include "scenes/UIController.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void UIController::Register() { engine::RegisterComponent<UIController>("UIController"); }

void UIController::UpdatePowerCountText(std::int32_t count) {
    powerCountText = "x" + std::to_string(std::max<std::int32_t>(0, count));
}

}  // namespace Brivo
