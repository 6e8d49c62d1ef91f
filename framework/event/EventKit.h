#pragma once
// The event kit: typed publish/subscribe between parts that must not know each other. A message
// is any value type; it is delivered synchronously, on the publishing thread, to every enabled
// proxy registered for exactly the type named at the publish call (no base types, no interfaces).
// Owners subscribe their proxies as one operation (IEventOperation, EventOperation) and release
// it before they go away. Main thread only; only the creation of the singleton is locked.
// Once a type's handler array is current, a publish allocates nothing.
#include <cstdint>
#include <memory>

#include "framework/event/EventKitImpl.h"
#include "framework/event/EventOperation.h"
#include "framework/event/EventProxy.h"
#include "framework/event/IEventOperation.h"

namespace MorvaneEvent {

class EventKit {
public:
    // Every call but HasInstance creates the singleton when there is none.
    static EventKitImpl& Impl() { return EventKitImpl::Instance(); }
    static void Build() { Impl(); }
    static bool HasInstance() { return EventKitImpl::HasInstance(); }

    // A handler's error leaves Publish unchanged; the proxies after it miss that message.
    template <class T>
    static void Publish(const T& message) {
        EventKitImpl::Publish<T>(message);
    }

    static void Register(const ProxyArray& proxies) { Impl().Register(proxies); }
    static void Unregister(const EventProxy<>& proxy) { Impl().Unregister(proxy); }
    static EventOperation NewOperation(ProxyArray proxies) { return Impl().NewOperation(std::move(proxies)); }
    static std::shared_ptr<ProxyGroup> GetGroup(std::uint32_t key) { return Impl().GetGroup(key); }
    static void ReleaseGroup(std::uint32_t id) { Impl().ReleaseGroup(id); }
};

}  // namespace MorvaneEvent
