#include "level/context/RunHost.h"

#include "engine/time/Time.h"

namespace Brivo {

void RunHost::SetTimescale(float timeScale, bool /*killSlomo*/) { engine::Time::setTimeScale(timeScale); }

const std::vector<engine::Ref<engine::Transform>>& RunHost::LoadingScreenObjects() const {
    static const std::vector<engine::Ref<engine::Transform>> none;
    return none;
}

RunHost& RunHost::None() {
    static RunHost none;
    return none;
}

}  // namespace Brivo
