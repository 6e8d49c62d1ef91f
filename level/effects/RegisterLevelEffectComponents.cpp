/*
 * Makes EffectPlayer known to the component registry by name, together with its authored fields.
 */
#include "level/effects/RegisterLevelEffectComponents.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "level/effects/EffectPlayer.h"

namespace Brivo {

void RegisterLevelEffectComponents() {
    // A second call finds the name and returns, so the type is registered once.
    if (engine::ComponentRegistry::Find("EffectPlayer")) return;
    // Only authored values are listed; run-time state such as TimeEnd or MyPoolItem is left out.
    engine::RegisterComponent<EffectPlayer>("EffectPlayer")
        .Field("PrePlayFrames", &EffectPlayer::PrePlayFrames)
        .Field("PositionOffset", &EffectPlayer::PositionOffset)
        .Field("playerMoveSpeedOffset", &EffectPlayer::playerMoveSpeedOffset)
        .Field("ParticleSystems", &EffectPlayer::ParticleSystems)
        .Field("Duration", &EffectPlayer::Duration)
        .Field("Indefinite", &EffectPlayer::Indefinite)
        .Field("followOnlyZ", &EffectPlayer::followOnlyZ);
}

}  // namespace Brivo
