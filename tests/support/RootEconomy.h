#pragma once
// The economy fixture above the data: the game's registry holds the tables and the application
// root answers the data.
#include "app/resources/ResLoad.h"
#include "engine/scene/SceneObject.h"
#include "tests/playerdata/econ/EconTestSupport.h"
#include "tests/support/RootGame.h"

namespace testing_support {

// The game's registry beside the root's, with the root's save limits; the registry of record.
inline Brivo::ResLoad* EconomyRegistry(RootGame& game) {
    auto* res = engine::SceneObject::Create("Registry")->AddComponent<Brivo::ResLoad>();
    res->saveValueLimitsAsset = game.registry->saveValueLimitsAsset;
    Varnel::ResLoadBase::_instance = res;
    return res;
}

}  // namespace testing_support

namespace econtest {

using RootEconomy = EconomyOn<testing_support::RootGame, Brivo::ResLoad>;

}  // namespace econtest
