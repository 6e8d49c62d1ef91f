#pragma once
// Collectable templates carry their distance shine as a child effect, as the authored ones do, so
// showing it loads nothing.
#include "core/enums/LaneObjectType.h"
#include "engine/scene/SceneObject.h"
#include "level/effects/EffectPlayer.h"
#include "level/effects/RegisterLevelEffectComponents.h"

namespace collecttest {

inline void AddShineChild(engine::SceneObject* templ, Brivo::Enums::LaneObjectType type) {
    if (type == Brivo::Enums::LaneObjectType::Collectable_Coin) return;
    // Pool copies are made through the registry.
    Brivo::RegisterLevelEffectComponents();
    engine::SceneObject* shine = engine::SceneObject::Create("DistanceShine");
    shine->AddComponent<Brivo::EffectPlayer>();
    shine->transform()->SetParent(templ->transform(), false);
}

}  // namespace collecttest
