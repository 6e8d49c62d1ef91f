#pragma once
// The proxies of one message type, and the handler array a publish walks. The array is rebuilt
// only after the set changed, and replaced rather than edited, so a delivery in progress keeps
// walking its own snapshot.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/common/SlotMap.h"
#include "framework/event/EventProxy.h"
#include "framework/event/IEventProxy.h"

namespace MorvaneEvent {

// One place in a handler array: a publish calls `handler` while `*live`. For the kit's own proxies
// that is the handler's call itself and the proxy's flag, read at every publish, so enabling,
// disabling and releasing need no rebuild (a released handler is never called again, so its call
// may dangle). Other implementations, and a handler of another type, are always live and called
// through the proxy's erased Invoke, which reports the mismatch.
struct HandlerSlot {
    const bool* live = nullptr;
    HandlerEntry handler{};
    std::shared_ptr<IEventProxy> proxy;
};

using HandlerArray = std::shared_ptr<const std::vector<HandlerSlot>>;

namespace detail {
// What a publish of one message type walks, resolved by the current kit and kept until the type's
// set or array changes or the kit goes away, so that a publish does no map look-up and no check
// of the kit. Stale when `begin` is null; an empty array is walked as [kNoSlots, kNoSlots).
struct PublishRoute {
    const HandlerSlot* begin = nullptr;
    const HandlerSlot* end = nullptr;
};
inline const HandlerSlot kNoSlots{};
}  // namespace detail

class ProxyCollection {
public:
    // Proxies are kept by identity; adding one twice leaves one entry.
    void Add(const std::shared_ptr<IEventProxy>& proxy);
    void Remove(const IEventProxy* proxy);
    // A new array of the set's proxies in set order; clears Changed.
    HandlerArray RebuildHandlerArray();

    const MorvaneUtils::SlotMap<const IEventProxy*, std::shared_ptr<IEventProxy>>& Proxies() const { return proxies_; }
    bool Changed() const { return changed_; }

    // The route publishes take to this type's array; a change of the set makes it stale.
    void SetRoute(detail::PublishRoute* route) { route_ = route; }
    void MakeRouteStale() {
        if (route_) *route_ = {};
    }

private:
    // The call of a slot whose proxy is reached through Invoke: `slot` is the slot itself.
    static void CallThroughProxy(void* slot, const void* message);

    MorvaneUtils::SlotMap<const IEventProxy*, std::shared_ptr<IEventProxy>> proxies_;
    bool changed_ = true;
    detail::PublishRoute* route_ = nullptr;
};

}  // namespace MorvaneEvent
