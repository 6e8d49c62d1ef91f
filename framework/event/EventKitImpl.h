#pragma once
// The event kit's singleton: a component on the scene object "EventKit", kept across scene loads.
// Per message type it holds the proxy collection and the handler array that publishes walk.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "framework/event/DeliveryScope.h"
#include "framework/event/EventOperation.h"
#include "framework/event/EventProxy.h"
#include "framework/event/ProxyCollection.h"
#include "framework/event/ProxyGroup.h"

namespace MorvaneEvent {

namespace detail {
template <class T>
inline PublishRoute kPublishRoute{};
}  // namespace detail

class EventKitImpl : public engine::Component {
public:
    EventKitImpl();
    ~EventKitImpl() override;

    // The singleton, created on first use; HasInstance never creates it.
    static EventKitImpl& Instance() {
        if (EventKitImpl* kit = current_) [[likely]]
            return *kit;
        return Create();
    }
    static bool HasInstance() { return current_ != nullptr; }

    // Delivers, through the current kit (created when there is none), to the enabled proxies of
    // exactly T, in set order, on this thread. The array is a snapshot: proxies added meanwhile wait
    // for the next publish, released ones are skipped. Inlined at every publish site: a call with
    // its register saves costs as much as the delivery.
    template <class T>
    [[gnu::always_inline]] static inline void Publish(const T& message);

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
    // Brings the current kit's array of the type up to date and points `route` at it.
    [[gnu::noinline, gnu::cold]] static void Reroute(MessageTypeId type, detail::PublishRoute& route);

    // Class-wide, so ids stay unique across re-created kits.
    static std::uint32_t OperationIDCounter;
    // The kit clears this itself when it is destroyed, so it reads none exactly when a handle to
    // the component would, without a handle-table look-up on every publish.
    static inline EventKitImpl* current_ = nullptr;

    // Entries are never removed, and an unordered map keeps its values in place, so routes and
    // collections may point at them; the kit makes every route stale when it goes.
    std::unordered_map<MessageTypeId, ProxyCollection> Collections;
    std::unordered_map<MessageTypeId, HandlerArray> Handlers;
    std::unordered_map<std::uint32_t, std::shared_ptr<ProxyGroup>> Groups;
};

template <class T>
void EventKitImpl::Publish(const T& message) {
    using Message = std::remove_cvref_t<T>;
    detail::PublishRoute& route = detail::kPublishRoute<Message>;
    if (!route.begin) [[unlikely]]
        Reroute(MessageTypeOf<Message>(), route);
    // A handler may replace the array or even destroy the kit: the delivery scope keeps what this
    // loop walks, and nothing of the kit is touched after this point.
    const HandlerSlot* slot = route.begin;
    const HandlerSlot* const end = route.end;
    const bool nested = DeliveryScope::Enter();
    try {
        for (; slot != end; ++slot)
            if (*slot->live) slot->handler.call(slot->handler.target, &message);
    } catch (...) {
        DeliveryScope::Leave(nested);
        throw;
    }
    DeliveryScope::Leave(nested);
}

}  // namespace MorvaneEvent
