#pragma once
// The purchase handler's slot on the application root; nothing derives from it.
#include "engine/scene/Component.h"

namespace Varnel::Base {

class IAPHandlerBase : public engine::Component {
protected:
    IAPHandlerBase() = default;
};

}  // namespace Varnel::Base
