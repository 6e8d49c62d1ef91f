#pragma once
// What the level's start-up does to the character on the way to the hand-over, in one place so
// the routine reads as its steps. Every operation takes a missing character or part as nothing to
// do: a level may start without the menu's character.
#include "engine/animation/Animator.h"

namespace Brivo {

class EnergyController;
class MainCharacterController;

class StartupCharacter {
public:
    // The character's animator (the model's), or none.
    static engine::Animator* AnimatorOf(MainCharacterController* character);
    static void ResetTriggers(MainCharacterController* character);
    // The walk-in off the menu base on unscaled time, the "Prepare" trigger; the walk-in's length
    // in seconds.
    static float PlayWalkIn(MainCharacterController* character);
    static void EnableViewPoint(MainCharacterController* character);
    // Hands the run over: stunt-lane misses are not counted, the character is enabled and its
    // energy meters run (explicitly, not by a first-frame hook).
    static void StartRun(MainCharacterController* character, EnergyController* energy);
    // Back on game time, running.
    static void RunOnGameTime(MainCharacterController* character);
    static void ShowShadow(MainCharacterController* character);
    static void SetUpdateMode(MainCharacterController* character, engine::AnimatorUpdateMode mode);
};

}  // namespace Brivo
