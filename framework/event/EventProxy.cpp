#include "framework/event/EventProxy.h"

#include "framework/common/Errors.h"
#include "framework/event/DeliveryScope.h"
#include "framework/event/EventKit.h"

namespace MorvaneEvent {

void ProxyHandler::ThrowMismatch(MessageTypeId type) const {
    throw MorvaneUtils::TypeMismatchError("handler of " + MessageTypeName(type_) + " given a message of " +
                                          MessageTypeName(type));
}

void EventProxy<void>::Release() {
    EventKit::Unregister(*this);
    // The handler may be the one running (a handler releasing its own proxy): a delivery under way
    // keeps the callable until it ends.
    DeliveryScope::Keep(handler_.Take());
}

void EventProxy<void>::InvokeMessage(MessageTypeId type, const void* message) {
    DeliveryScope scope;
    Deliver(type, message);
}

}  // namespace MorvaneEvent
