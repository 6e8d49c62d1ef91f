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
    std::shared_ptr<const void> callable = handler_.Take();
    Refresh();
    DeliveryScope::Keep(std::move(callable));
}

void EventProxy<void>::InvokeMessage(MessageTypeId type, const void* message) {
    DeliveryScope scope;
    if (isEnable_ && handler_) handler_.Call(type, message);
}

}  // namespace MorvaneEvent
