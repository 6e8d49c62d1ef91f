#pragma once
// The screen-capture tool's component; it has no behaviour in the game.
#include "scenes/helpers/ScreenCaptureBase.h"

namespace Brivo {

class ScreenCapture : public Varnel::ScreenCaptureBase {
public:
    enum class RunType { Everything, NoUi, NoChar, NoCharNoUi };

    static void Register();
};

}  // namespace Brivo
