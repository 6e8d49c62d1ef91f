#pragma once
// Marks the stand-in character of a cut-scene that takes over the player's model.
#include "core/objects/ObjectGlobalInfoBase.h"

namespace Brivo {

class ObjectGlobalInfo : public Varnel::ObjectGlobalInfoBase {
public:
    static void Register();
};

}  // namespace Brivo
