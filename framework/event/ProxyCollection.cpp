#include "framework/event/ProxyCollection.h"

namespace MorvaneEvent {

void ProxyCollection::Add(const std::shared_ptr<IEventProxy>& proxy) {
    if (!proxies_.TryAdd(proxy.get(), proxy)) return;
    changed_ = true;
    MakeRouteStale();
}

void ProxyCollection::Remove(const IEventProxy* proxy) {
    if (!proxies_.Remove(proxy)) return;
    changed_ = true;
    MakeRouteStale();
}

HandlerArray ProxyCollection::RebuildHandlerArray() {
    changed_ = false;
    auto array = std::make_shared<std::vector<HandlerSlot>>();
    array->reserve(proxies_.Count());
    for (const auto& entry : proxies_)
        array->push_back({entry.value, dynamic_cast<EventProxy<>*>(entry.value.get())});
    return array;
}

}  // namespace MorvaneEvent
