#include "framework/event/ProxyGroup.h"

#include "framework/event/EventKit.h"

namespace MorvaneEvent {

ProxyGroup::ProxyGroup(std::uint32_t id, ProxyArray proxies) : id_(id), proxies_(std::move(proxies)) {
    EventKit::Register(proxies_);
}

void ProxyGroup::Release() {
    // Leaving the kit's map may drop the last owner of this group, so work from locals after it.
    ProxyArray proxies = std::move(proxies_);
    proxies_.clear();
    released_ = true;
    EventKit::ReleaseGroup(id_);
    for (const auto& proxy : proxies)
        if (proxy) proxy->Release();
}

void ProxyGroup::SetEnabled(MessageTypeId type, bool enabled) {
    if (released_) return;
    for (const auto& proxy : proxies_) {
        if (!proxy || (type && proxy->MessageType() != type)) continue;
        if (enabled)
            proxy->Enable();
        else
            proxy->Disable();
    }
}

}  // namespace MorvaneEvent
