#include "runmodes/SuperFlyer.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void SuperFlyer::Register() {
    engine::RegisterComponent<SuperFlyer>("SuperFlyer")
        .Field("StandCollider", static_cast<engine::Ref<engine::CapsuleCollider> SuperFlyer::*>(&SuperFlyer::StandCollider));
}

CurveController::CurveSettings SuperFlyer::GetCurveSettings() {
    return BaseSettings ? BaseSettings->CurveSettings : CurveController::CurveSettings{};
}

}  // namespace Brivo
