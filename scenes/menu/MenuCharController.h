#pragma once
// The menu's characters on their teleporter slots: the player's character on slot 0 and met
// characters drawn at random on the others, their entrance one after another, the player's fidget,
// swapping two characters, and small pools of the two teleport effects. The start of a run takes
// the slots, the characters and the teleport-out pool over (its effects survive the scene load).
//
// Each slot's transform parents the character standing on it; a slot animator has a state
// "char_select-teleport" and a trigger "Play". The entrance and the swap never run together
// (AllowInput), and both wait for the effect pools.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/enums/Character.h"
#include "core/jobs/JobQueue.h"
#include "core/pool/ObjectPool.h"
#include "core/enums/EffectTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Brivo {

class EffectPlayer;
class MainCharacterController;

class MenuCharController : public engine::Component {
public:
    // Serialised (authored in the scene).
    float FidgetAnimTime = 10.0f;
    std::vector<engine::Ref<engine::Animator>> characterTeleportSlots;
    // Authored but not read: the routines always use the two teleport effects.
    EffectTemplates teleportOutEffect = EffectTemplates::Effect_Teleport_Out;
    EffectTemplates teleportInEffect = EffectTemplates::Effect_Teleport_In;

    // Seconds since the last fidget; the first one comes at once when FidgetAnimTime <= 5.
    float m_AnimTimer = 5.0f;
    // Element 0 is the player's character, the others in the order they were placed; absent until
    // the first population.
    std::unique_ptr<std::vector<engine::Ref<MainCharacterController>>> charModels;
    engine::RoutineHandle swapPositionHandle;
    // Valid while the effect pools load; the run start waits for it.
    engine::RoutineHandle menuTemplateLoadHandle;
    engine::RoutineHandle entranceAnimsHandle;
    std::map<EffectTemplates, std::unique_ptr<Varnel::Base::ObjectPool>> menuEffectPools;

    static void Register();

    engine::Transform* playerInstance() const { return playerInstance_.Get(); }
    // Neither the entrance nor a swap runs.
    bool AllowInput() const { return !entranceAnimsHandle.IsValid() && !swapPositionHandle.IsValid(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the player object, or creates it and populates the slots; it ends at slot 0's origin.
    void LoadMenuCharacter();
    // Does nothing while charModels holds an entry.
    void PopulateCharacters();
    // Throws the background characters away and populates again.
    void ResetCharacters();
    void PlayEntranceAnims();
    void SwapPositions(Enums::Character char1, Enums::Character char2, bool startRunAfterSwap);
    void CancelSwap();
    void CancelEntranceAnims();
    void SetCharacterPlayerPlayFidget();
    // The pooled effect playing at `position`; none (logged) without its pool or its template.
    virtual EffectPlayer* PlayMenuEffect(EffectTemplates type, glm::vec3 position);

    // Slot 1 upward; -1 when every one is taken. Slot 0 is the player's and never answered.
    int GetFirstUnoccupiedSlotID() const;
    bool IsSlotOccupied(int slot) const;
    engine::Animator* GetCharacterTeleporter(Enums::Character character) const;
    bool CharacterInBackground(Enums::Character character) const;
    int GetCharacterID(Enums::Character character) const;
    MainCharacterController* GetCharacter(Enums::Character character) const;

    // Whether the character may stand in the background at `now` (seconds since 1970 UTC): not the
    // selected one, enough missions completed, and its unlock timer (if any) run out.
    static bool IsEligible(Enums::Character character, std::int64_t now);

private:
    engine::Routine LoadMenuTemplates();
    std::shared_ptr<Varnel::JobQueue::JobBase> CreateMenuEffectPool(EffectTemplates effect, int count);
    void PopulateCharacter(Enums::Character character, int slot);
    engine::Routine EntranceAnimsHandler();
    engine::Routine SwapPositionHandler(Enums::Character char1, Enums::Character char2, bool startRunAfterSwap);
    void TriggerFidget();
    engine::Transform* SlotTransform(int slot) const;

    engine::Ref<engine::Transform> playerInstance_;
};

}  // namespace Brivo
