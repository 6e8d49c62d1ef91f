#pragma once
// A track decoration that removes itself once the player has run past it.
#include "engine/scene/Component.h"

namespace Brivo {

class TempObject : public engine::Component {
public:
    // Serialised.
    bool destroyAfterPlayerPasses = true;

    static void Register();

    void Update() override;
};

}  // namespace Brivo
