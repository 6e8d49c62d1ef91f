#pragma once
// An object that subscribes to the event kit as one operation. EventProxies builds fresh,
// enabled proxies each time it is read; an empty array subscribes nothing.
#include "framework/event/EventOperation.h"
#include "framework/event/IEventProxy.h"

namespace MorvaneEvent {

class IEventOperation {
public:
    virtual ~IEventOperation() = default;
    virtual MorvaneEvent::EventOperation EventOperation() const = 0;
    virtual void SetEventOperation(MorvaneEvent::EventOperation operation) = 0;
    virtual ProxyArray EventProxies() = 0;
};

}  // namespace MorvaneEvent
