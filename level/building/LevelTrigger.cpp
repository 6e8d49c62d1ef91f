/*
 * Settles a trigger's layer when it starts, may load the scooter early for a stunt area, and
 * registers the component so that templates can fill its fields by name.
 */
#include "level/building/LevelTrigger.h"

#include "core/config/GameConstant.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "playerdata/tables/VehicleType.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

void LevelTrigger::Start() {
    engine::SceneObject* object = gameObject();
    if (!object) return;
    // Read once, before any change, so the stunt test below sees the authored layer. A trigger of
    // type StuntTrigger that was authored on another layer has been moved to layer_Trigger by then
    // and loads no scooter.
    const std::int32_t layer = object->layer();
    if (layer != GameConstant::layer_Trigger && layer != GameConstant::layer_StuntTrigger)
        object->setLayer(GameConstant::layer_Trigger);
    // The scooter waits on the stunt area's trigger, so the stunt need not wait for its load.
    if (layer == GameConstant::layer_StuntTrigger && GlobalType == Enums::GLOBALTYPE::StuntTrigger)
        if (const LevelManager* level = LevelManager::Instance())
            if (MainCharacterController* player = level->MainCharacterController.Get())
                player->LoadVehicle(VehicleType::Scooter, transform(), transform()->position());
}

void LevelTrigger::RegisterComponentType() {
    // The name is the key: a repeated call finds it and returns, so the fields are not registered
    // twice.
    if (engine::ComponentRegistry::Find("LevelTrigger")) return;
    using T = LevelTrigger;
    engine::RegisterComponent<LevelTrigger>("LevelTrigger")
        .Field("GlobalType", &T::GlobalType)
        .Field("CustomValue", &T::CustomValue)
        .Field("TargetSite", &T::TargetSite)
        .Field("TargetGameMode", &T::TargetGameMode)
        .Field("ActivatorAnimator", &T::ActivatorAnimator)
        .Field("ActivatorBone", &T::ActivatorBone)
        .Field("ActivatorEffect1", &T::ActivatorEffect1)
        .Field("effectType", &T::effectType)
        .Field("sliceBuilderIgnore", &T::sliceBuilderIgnore);
}

}  // namespace Brivo
