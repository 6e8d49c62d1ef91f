/*
 * Names a message type through its key's info function, null id excepted.
 */
#include "framework/event/MessageType.h"

#include "framework/common/TypeName.h"

namespace MorvaneEvent {

std::string MessageTypeName(MessageTypeId type) {
    return type ? MorvaneUtils::FullTypeName(type->info()) : std::string("none");
}

}  // namespace MorvaneEvent
