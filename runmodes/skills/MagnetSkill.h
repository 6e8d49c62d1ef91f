#pragma once
// The magnet power-up: while it runs, coins within range of the player fly to it. Each pass walks
// the coin pool's z-sorted live list from its head and stops at the first coin ahead that is out of
// range; at most one coin starts flying per frame. A coin that ends another flight while the magnet
// runs is handed on to a pull (read from MagnetActive).
#include <cstdint>

#include "engine/core/Ref.h"
#include "runmodes/skills/GameSkill.h"
#include "runmodes/skills/SkillRoutine.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Varnel::Skills {

class MagnetSkill : public GameSkill {
public:
    static inline bool MagnetActive = false;

    // Computed when the power-up starts.
    float Duration = 0;
    // Optional: destroyed at the end.
    engine::Ref<engine::Transform> UIIndicator;
    // Optional: shows the remaining time.
    engine::Ref<engine::Image> FillIcon;

    // Registers "MagnetSkill" for item assets.
    static void Register();

    // Starts the power-up (or refuses a second one) and answers Done.
    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;

private:
    SkillRoutine CoinPull(SkillActivationBase* activation);
    void Tick();
    bool RunOut() const { return Elapsed >= Duration; }
};

}  // namespace Varnel::Skills
