#include "runmodes/WallClimber.h"

namespace Brivo {

CurveController::CurveSettings WallClimber::GetCurveSettings() {
    return BaseSettings ? BaseSettings->CurveSettings : CurveController::CurveSettings{};
}

}  // namespace Brivo
