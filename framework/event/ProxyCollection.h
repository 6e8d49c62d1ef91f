#pragma once
// The proxies of one message type, and the handler array a publish walks. The array is rebuilt
// only after the set changed, and replaced rather than edited, so a delivery in progress keeps
// walking its own snapshot.
#include <memory>
#include <vector>

#include "framework/common/SlotMap.h"
#include "framework/event/IEventProxy.h"

namespace MorvaneEvent {

using HandlerArray = std::shared_ptr<const ProxyArray>;

class ProxyCollection {
public:
    // Proxies are kept by identity; adding one twice leaves one entry.
    void Add(const std::shared_ptr<IEventProxy>& proxy);
    void Remove(const IEventProxy* proxy);
    // A new array of the set's proxies in set order; clears Changed.
    HandlerArray RebuildHandlerArray();

    const MorvaneUtils::SlotMap<const IEventProxy*, std::shared_ptr<IEventProxy>>& Proxies() const { return proxies_; }
    bool Changed() const { return changed_; }

private:
    MorvaneUtils::SlotMap<const IEventProxy*, std::shared_ptr<IEventProxy>> proxies_;
    bool changed_ = true;
};

}  // namespace MorvaneEvent
