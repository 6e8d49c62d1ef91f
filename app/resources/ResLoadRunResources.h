#pragma once
// The game's registry as the run reaches it (level/context/RunResources.h): every operation goes to
// the registry in place when it is asked (ResLoad::instance, ResLoadBase::_instance), so it serves
// a registry made or replaced at any time. ResLoad's library gives it to the run as it loads.
namespace Brivo {

class RunResources;

RunResources& ResLoadRunResources();

}  // namespace Brivo
