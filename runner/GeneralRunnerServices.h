#pragma once
// The player facade's appearance and damage calls and the power-up flags, as the default runner
// reaches them. Stand-ins until those land: each says what it does for now.
#include <glm/glm.hpp>

#include "app/enums/Character.h"

namespace Brivo {

class LaneObject;
class MainCharacterController;

namespace GeneralRunnerServices {

// The trigger on both high-jump item animators.
void SetItemHighJumpAnimTrigger(MainCharacterController* player, const char* name);
bool PogostickActive();
void EnableShadow(MainCharacterController* player, glm::vec3 position);
void DisableShadow(MainCharacterController* player);
// Damage, shake and punch of a full hit; damage of a side hit (none: the hole's edge catch).
void HeadOnCollision(MainCharacterController* player, LaneObject* obstacle);
void SideCollision(MainCharacterController* player, LaneObject* obstacle);
Enums::Character CurrentCharacter(const MainCharacterController* player);

}  // namespace GeneralRunnerServices

}  // namespace Brivo
