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

// One place in a handler array. `direct` is the proxy as the kit's own EventProxy when it is one,
// so a delivery reaches it without a virtual call; other implementations go through Invoke<T>.
struct HandlerSlot {
    std::shared_ptr<IEventProxy> proxy;
    EventProxy<>* direct = nullptr;
};

using HandlerArray = std::shared_ptr<const std::vector<HandlerSlot>>;

namespace detail {
// What a publish of one message type walks, resolved once per kit and kept until the type's set
// or array changes, so that a publish does no map look-up. `kit` is the kit's serial, 0 when
// stale; serials are never reused, so a route left by a destroyed kit never matches another.
struct PublishRoute {
    std::uint64_t kit = 0;
    const HandlerSlot* begin = nullptr;
    const HandlerSlot* end = nullptr;
};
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
        if (route_) route_->kit = 0;
    }

private:
    MorvaneUtils::SlotMap<const IEventProxy*, std::shared_ptr<IEventProxy>> proxies_;
    bool changed_ = true;
    detail::PublishRoute* route_ = nullptr;
};

}  // namespace MorvaneEvent
