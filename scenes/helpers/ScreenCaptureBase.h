#pragma once
// Base of the debug screen-capture component.
#include "engine/scene/Component.h"

namespace Varnel {

class ScreenCaptureBase : public engine::Component {};

}  // namespace Varnel
