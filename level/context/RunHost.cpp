#include "level/context/RunHost.h"

#include <string>

#include "core/logging/Log.h"
#include "level/context/GivenSlot.h"
#include "engine/time/Time.h"

namespace Brivo {

// The flag is ignored because this default keeps no slow motion to stop.
void RunHost::SetTimescale(float timeScale, bool /*killSlomo*/) { engine::Time::setTimeScale(timeScale); }

const std::vector<engine::Ref<engine::Transform>>& RunHost::LoadingScreenObjects() const {
    // Static because callers receive a reference, which must outlive the call.
    static const std::vector<engine::Ref<engine::Transform>> none;
    return none;
}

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

RunHost& RunHost::Given() { return GivenSlot<RunHost>::Get(None()); }
void RunHost::Give(RunHost* host) { GivenSlot<RunHost>::Give(host); }

}  // namespace Brivo
