#pragma once
// A trigger volume on the track that tells the runner what it entered (a hole, for the block
// building). The runner's reaction is its own; the trigger only carries its type.
#include "app/enums/GLOBALTYPE.h"
#include "engine/scene/Component.h"

namespace Brivo {

class LevelTrigger : public engine::Component {
public:
    Enums::GLOBALTYPE GlobalType = Enums::GLOBALTYPE::None;
    // The look-ahead grid does not see this trigger.
    bool sliceBuilderIgnore = false;

    // Registers "LevelTrigger" with its type, so authored triggers can say what they are.
    static void RegisterComponentType();
};

}  // namespace Brivo
