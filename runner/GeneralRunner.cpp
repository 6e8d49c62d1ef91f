#include "runner/GeneralRunner.h"

namespace Brivo {

GeneralRunner::BasicRunnerSettings& GeneralRunner::TuningSettings() {
    static BasicRunnerSettings settings;
    return settings;
}

}  // namespace Brivo
