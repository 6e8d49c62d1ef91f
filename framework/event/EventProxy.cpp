#include "framework/event/EventProxy.h"

#include "framework/common/Errors.h"
#include "framework/event/EventKit.h"

namespace MorvaneEvent {

void ProxyHandler::Call(MessageTypeId type, const void* message) {
    if (type != type_)
        throw MorvaneUtils::TypeMismatchError("handler of " + MessageTypeName(type_) + " given a message of " +
                                              MessageTypeName(type));
    call_(message);
}

void EventProxy<void>::Release() {
    EventKit::Unregister(*this);
    released_ = true;
    if (invoking_ == 0) handler_ = ProxyHandler();
}

void EventProxy<void>::InvokeMessage(MessageTypeId type, const void* message) {
    if (!isEnable_ || released_ || !handler_) return;
    struct Running {
        EventProxy<void>& proxy;
        ~Running() {
            if (--proxy.invoking_ == 0 && proxy.released_) proxy.handler_ = ProxyHandler();
        }
    };
    ++invoking_;
    Running running{*this};
    handler_.Call(type, message);
}

}  // namespace MorvaneEvent
