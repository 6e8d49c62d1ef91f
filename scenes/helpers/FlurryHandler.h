#pragma once
// The analytics hook the application root keeps a reference to; it has no behaviour.
#include "engine/scene/Component.h"

namespace Brivo {

class FlurryHandler : public engine::Component {
public:
    static void Register();
};

}  // namespace Brivo
