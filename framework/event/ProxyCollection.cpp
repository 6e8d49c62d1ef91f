#include "framework/event/ProxyCollection.h"

namespace MorvaneEvent {

void ProxyCollection::Add(const std::shared_ptr<IEventProxy>& proxy) {
    if (proxies_.TryAdd(proxy.get(), proxy)) changed_ = true;
}

void ProxyCollection::Remove(const IEventProxy* proxy) {
    if (proxies_.Remove(proxy)) changed_ = true;
}

HandlerArray ProxyCollection::RebuildHandlerArray() {
    changed_ = false;
    auto array = std::make_shared<ProxyArray>();
    array->reserve(proxies_.Count());
    for (const auto& entry : proxies_) array->push_back(entry.value);
    return array;
}

}  // namespace MorvaneEvent
