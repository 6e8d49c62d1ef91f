#include "runmodes/SuperFlyer.h"

namespace Brivo {

CurveController::CurveSettings SuperFlyer::GetCurveSettings() {
    return BaseSettings ? BaseSettings->CurveSettings : CurveController::CurveSettings{};
}

}  // namespace Brivo
