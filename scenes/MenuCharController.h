#pragma once
// The menu's characters on their teleporter slots, as far as the start of a run needs them: the
// slots' animators (slot 0 holds the player's character, each slot's first child carries a
// MainCharacterController), the routine that loads the characters' templates, the position swap
// and entrance animations a run start cancels, and the pooled menu effects.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/resources/EffectTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace Brivo {

class MenuCharController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> characterTeleportSlots;
    // Valid while the menu characters' templates load.
    engine::RoutineHandle loadCharactersRoutine;
    engine::RoutineHandle swapRoutine;
    engine::RoutineHandle entranceAnimsRoutine;

    // Until the menu characters' templates load, slot 0 gets the player's character, made from
    // the player template when none exists.
    void LoadMenuCharacters();
    void Start() override { LoadMenuCharacters(); }

    // Stop those routines if they run.
    void CancelSwap();
    void CancelEntranceAnims();
    // The pooled effect played at `position`; none (and a message) while its pool is not there.
    virtual engine::ParticleSystem* PlayMenuEffect(EffectTemplates effect, glm::vec3 position);
};

}  // namespace Brivo
