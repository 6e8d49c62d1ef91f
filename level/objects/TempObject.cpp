/*
 * Each update compares the player's z with this object's and destroys the object once the player
 * is ahead, if the flag allows it.
 */
#include "level/objects/TempObject.h"

#include "core/tools/Tools.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

void TempObject::Register() {
    engine::RegisterComponent<TempObject>("TempObject")
        .Field("destroyAfterPlayerPasses", &TempObject::destroyAfterPlayerPasses);
}

void TempObject::Update() {
    if (!destroyAfterPlayerPasses) return;
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
    BaseMovementController* mover = character ? character->ActiveController.Get() : nullptr;
    // A missing level, character or active controller leaves the object in place, and so does an
    // equal z, since the test is strict.
    if (mover && mover->transform()->position().z > transform()->position().z) Varnel::Tools::Destroy(gameObject());
}

}  // namespace Brivo
