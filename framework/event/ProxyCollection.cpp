/*
 * Keeps the set of proxies for one message type and flattens it on request into the slots a
 * publish walks. Add and Remove only flag the change and drop the cached route;
 * RebuildHandlerArray then does the work once for however many edits came before.
 */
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
    // Its address marks the slots the second loop must fill in, so it has to be one static object,
    // which also outlives the arrays.
    static constexpr bool kAlwaysLive = true;
    changed_ = false;
    auto array = std::make_shared<std::vector<HandlerSlot>>();
    array->reserve(proxies_.Count());
    for (const auto& entry : proxies_) {
        const auto* own = dynamic_cast<const EventProxy<>*>(entry.value.get());
        if (own && own->LiveFlag())
            array->push_back({own->LiveFlag(), own->Entry(), entry.value});
        else
            array->push_back({&kAlwaysLive, {}, entry.value});
    }
    // Once the array is complete its slots stay where they are.
    for (HandlerSlot& slot : *array)
        if (slot.live == &kAlwaysLive) slot.handler = {&CallThroughProxy, &slot};
    return array;
}

void ProxyCollection::CallThroughProxy(void* slot, const void* message) {
    IEventProxy& proxy = *static_cast<HandlerSlot*>(slot)->proxy;
    proxy.InvokeMessage(proxy.MessageType(), message);
}

}  // namespace MorvaneEvent
