#pragma once
// The event kit's singleton: a component on the scene object "EventKit", kept across scene loads.
// Per message type it holds the proxy collection and the handler array that publishes walk.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "framework/event/EventOperation.h"
#include "framework/event/EventProxy.h"
#include "framework/event/ProxyCollection.h"
#include "framework/event/ProxyGroup.h"

namespace MorvaneEvent {

class EventKitImpl : public engine::Component {
public:
    // The singleton, created on first use; HasInstance never creates it.
    static EventKitImpl& Instance();
    static bool HasInstance();

    // Delivers to the enabled proxies of exactly T, in set order, on this thread. The array is a
    // snapshot: proxies added meanwhile wait for the next publish, released ones are skipped.
    template <class T>
    void Publish(const T& message);

    // Throws NullEntryError, changing nothing, when an entry is empty.
    void Register(const ProxyArray& proxies);
    void Unregister(const EventProxy<>& proxy);

    EventOperation NewOperation(ProxyArray proxies);
    std::shared_ptr<ProxyGroup> GetGroup(std::uint32_t key) const;
    // Removes the map entry only; the proxies are left alone.
    void ReleaseGroup(std::uint32_t id);

    ProxyCollection& CreateGet(MessageTypeId type);
    void RebuildHandlerMap(MessageTypeId type, HandlerArray array);

private:
    static EventKitImpl& Create();

    // Class-wide, so ids stay unique across re-created kits.
    static std::uint32_t OperationIDCounter;

    std::unordered_map<MessageTypeId, ProxyCollection> Collections;
    std::unordered_map<MessageTypeId, HandlerArray> Handlers;
    std::unordered_map<std::uint32_t, std::shared_ptr<ProxyGroup>> Groups;
};

template <class T>
void EventKitImpl::Publish(const T& message) {
    constexpr MessageTypeId type = MessageTypeOf<T>();
    ProxyCollection& collection = CreateGet(type);
    if (collection.Changed()) RebuildHandlerMap(type, collection.RebuildHandlerArray());
    // A handler may replace the array or even destroy the kit; the local copy keeps ours alive,
    // and nothing of the kit is touched after this point.
    const HandlerArray handlers = Handlers.find(type)->second;
    const std::size_t count = handlers->size();
    for (std::size_t i = 0; i < count; ++i)
        if (IEventProxy* proxy = (*handlers)[i].get()) proxy->Invoke<T>(message);
}

}  // namespace MorvaneEvent
