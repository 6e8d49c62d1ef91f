#pragma once
// A trigger volume on the track that tells the runner what it entered: a junction, a ramp to another
// layer, a hole, a game-mode change, a site's starting block, a camera move, a tutorial prompt, a
// stunt area or a site teleport. The runner's reaction is its own; the trigger carries the data.
// Holes are made by the block building; the others come with authored lane-object templates.
#include <cstdint>

#include "core/enums/GLOBALTYPE.h"
#include "core/enums/GameMode.h"
#include "core/enums/Site.h"
#include "core/enums/EffectTemplates.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

namespace Brivo {

class LevelTrigger : public engine::Component {
public:
    Enums::GLOBALTYPE GlobalType = Enums::GLOBALTYPE::None;
    // Lane_Up / Lane_Down: the ramp's length in lane pieces of 6 m.
    std::int32_t CustomValue = 0;
    // Lane_Up / Lane_Down: the site the level switches to.
    Enums::Site TargetSite = Enums::Site::None;
    // GameModeChanger: the mode to enter.
    Enums::GameMode TargetGameMode = Enums::GameMode::Default;
    // Authored references the runner does not read.
    engine::Ref<engine::Animator> ActivatorAnimator;
    engine::Ref<engine::Transform> ActivatorBone;
    engine::Ref<engine::SceneObject> ActivatorEffect1;
    // Hole: played where the character falls in; None plays nothing.
    EffectTemplates effectType = EffectTemplates::None;
    // The look-ahead grid does not see this trigger.
    bool sliceBuilderIgnore = false;

    // Puts the trigger on the trigger layer unless it is a stunt trigger, and loads the scooter
    // onto a stunt area's trigger ahead of time.
    void Start() override;

    // Registers "LevelTrigger" with its fields, so authored triggers can say what they are.
    static void RegisterComponentType();
};

}  // namespace Brivo
