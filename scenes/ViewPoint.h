#pragma once
// A marker component on the character, enabled when a run starts.
#include "engine/scene/Component.h"

namespace Brivo {

class ViewPoint : public engine::Component {
public:
    static void Register();
};

}  // namespace Brivo
