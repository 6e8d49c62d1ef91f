#pragma once
// The game's registry as the run reaches it (level/context/RunResources.h). The live one sends
// every operation to the registry in place when it is asked (ResLoad::instance,
// ResLoadBase::_instance), so it serves a registry made or replaced at any time; ResLoad's library
// gives it to the run as it loads. A bound one sends them to the registry it was made for, and
// finds nothing once that registry is gone, whatever registry is in place.
#include <memory>

namespace Brivo {

class ResLoad;
class RunResources;

RunResources& ResLoadRunResources();
// The caller owns it, and puts it into a context of its own.
std::unique_ptr<RunResources> ResLoadRunResources(ResLoad& registry);

}  // namespace Brivo
