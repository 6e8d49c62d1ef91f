#pragma once
// The base of the run's power-up skills: a timed skill whose elapsed time the pick-up of the same
// power-up sets back to 0. Skills are shared assets, so the timer exists once per skill, not per
// activation; the power-ups make sure only one activation of each runs.
#include <cstdint>
#include <memory>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/RunBonusType.h"
#include "engine/core/Ref.h"
#include "runmodes/skills/BaseSkill.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Varnel::Skills {

class SkillActivation;

class GameSkill : public BaseSkill {
public:
    float DurationIncreasePerLevel = 1.0f;
    std::int32_t SkillIcon = 0;
    float Elapsed = 0.0f;
    bool IsSkillActive = false;

    // Every power-up has an activation record (the object it made, if any).
    std::unique_ptr<SkillActivationBase> CreateActivation(SkillGroupActivation& groupActivation,
                                                          std::uint8_t skillIndex) override;
    // The part every power-up's end shares: timer and active state reset, the object the
    // activation made destroyed, and the end sound unless the run is ending (or there is no run).
    // Nothing for a refused activation.
    void SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) override;
    // Ends a running power-up at its next timer check.
    void StopExecution();
    // Shows 1 - elapsed / duration as the image's fill (0 for no duration); nothing without an image.
    static void SetIconFillAmount(engine::Image* image, float elapsed, float duration);

    // How long the power-up of the activation's item lasts: the selected character's current level
    // of it, times the run's bonus when the bonus is of bonusType (None: never). 0 when the
    // character has no such power-up or there is no player data. An item without a global type
    // (the first-person view) has no level in the player data: its own Duration stat stands in.
    static float PowerUpDuration(const SkillActivationBase& activation, Brivo::Enums::RunBonusType bonusType);

protected:
    // A second start while the power-up runs: logs the refusal and marks the activation, whose end
    // then leaves the running power-up (its flag, its timer, what it changed) alone.
    static void Refuse(SkillGroupActivation& groupActivation, std::uint8_t skillIndex, const char* message);
    static bool WasRefused(const SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex);
    // The activation record the executer made for this skill; none when it made none.
    static SkillActivation* Record(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex);
    static void PlaySound(Brivo::AudioEffectClips clip, bool force);
    // One frame of the timer: the frame time is added to Elapsed; true while the power-up runs on.
    bool AdvanceTimer(float duration);
    // The remaining share of the time on the fill icon, (duration - elapsed) / duration.
    void ShowRemaining(engine::Image* fillIcon, float duration) const;
    // Destroys the indicator object when there is one and forgets it.
    static void DestroyIndicator(engine::Ref<engine::Transform>& indicator);
};

}  // namespace Varnel::Skills
