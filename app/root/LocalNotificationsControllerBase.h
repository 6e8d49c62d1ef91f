#pragma once
// Base of the local-notification component the application root holds; the game adds nothing yet.
#include "engine/scene/Component.h"

namespace Varnel {

class LocalNotificationsControllerBase : public engine::Component {};

}  // namespace Varnel
