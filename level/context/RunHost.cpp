#include "level/context/RunHost.h"

#include <string>

#include "core/logging/Log.h"

namespace Brivo {

RunHost& RunHost::None() {
    static RunHost none;
    return none;
}

void RunHost::UpdatePowerCountText(std::int32_t) {}
void RunHost::PlayPowerDecreaseAnim() {}
bool RunHost::RunMissionEvent(std::int32_t id, engine::Transform*) {
    Varnel::Log::WriteError("MissionEvent " + std::to_string(id) + " without a command table");
    return false;
}

}  // namespace Brivo
