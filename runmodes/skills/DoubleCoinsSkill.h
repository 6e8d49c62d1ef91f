#pragma once
// The double-coins power-up: while it runs, each coin ahead of the player is doubled once, as the
// player comes within range of it: a second coin from the pool appears beside it and the two move
// apart. Destroyed obstacles also spray twice their coins (read from DoubleCoinsActive). The walk
// over the coin pool's z-sorted live list keeps a cursor between frames, checked by a generation-
// tagged reference, and adds at most one coin per frame.
#include <cstdint>
#include <list>
#include <memory>

#include "core/pool/ObjectPool.h"
#include "engine/core/Ref.h"
#include "runmodes/skills/GameSkill.h"
#include "runmodes/skills/SkillRoutine.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Varnel::Skills {

class DoubleCoinsSkill : public GameSkill {
public:
    static inline bool DoubleCoinsActive = false;
    // Set when the walk must start again from the first coin.
    static inline bool ResetFirstItemRef = false;

    // Computed when the power-up starts.
    float Duration = 0;
    // Optional: destroyed at the end.
    engine::Ref<engine::Transform> UIIndicator;
    // Optional: shows the remaining time.
    engine::Ref<engine::Image> FillIcon;

    // Registers "DoubleCoinsSkill" for item assets.
    static void Register();

    // Starts the power-up (or refuses a second one) and answers Done.
    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;

private:
    using AliveList = Base::ObjectPool::AliveList;
    using ItemReference = Base::ObjectPool::ItemReference;

    SkillRoutine CoinDoubling(SkillActivationBase* activation);
    // One frame of the timer: Elapsed grows by the frame time; with fill, the icon shows what is left.
    void Tick(bool fill);
    bool RunOut() const { return Elapsed >= Duration; }
};

}  // namespace Varnel::Skills
