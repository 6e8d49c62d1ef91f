#pragma once
// One registered operation: the proxies an owner subscribed together, under one operation id.
#include <cstdint>

#include "framework/event/IEventProxy.h"

namespace MorvaneEvent {

class ProxyGroup {
public:
    // Subscribes every proxy, in array order.
    ProxyGroup(std::uint32_t id, ProxyArray proxies);

    // Leaves the kit's groups, then releases every proxy in array order.
    void Release();
    void EnableAll() { SetEnabled(nullptr, true); }
    void DisableAll() { SetEnabled(nullptr, false); }
    template <class T>
    void Enable() {
        SetEnabled(MessageTypeOf<T>(), true);
    }
    template <class T>
    void Disable() {
        SetEnabled(MessageTypeOf<T>(), false);
    }

    std::uint32_t ID() const { return id_; }
    // The proxies in the owner's order; nullptr once released.
    const ProxyArray* Proxies() const { return released_ ? nullptr : &proxies_; }

    // The proxies of `type` (nullptr: all of them), in array order.
    void SetEnabled(MessageTypeId type, bool enabled);

private:

    std::uint32_t id_;
    ProxyArray proxies_;
    bool released_ = false;
};

}  // namespace MorvaneEvent
