/*
 * Finds the blackboard through RuntimeKit, handing it the static reference to work with.
 */
#include "meta/app/App.h"

#include "meta/app/Blackboard.h"
#include "meta/app/RuntimeKit.h"

namespace Brivo {

Blackboard* App::Blackboard() { return RuntimeKit::GetEntityRef<Brivo::Blackboard>(blackboard_); }

}  // namespace Brivo
