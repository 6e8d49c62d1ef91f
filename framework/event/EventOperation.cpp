#include "framework/event/EventOperation.h"

#include "framework/event/EventKit.h"
#include "framework/event/IEventOperation.h"

namespace MorvaneEvent {

bool EventOperation::IsValid() const { return operationId_ != 0 && EventKit::GetGroup(operationId_) != nullptr; }

void EventOperation::Register(IEventOperation& owner) const {
    if (IsValid()) Release();
    if (owner.EventOperation().IsValid()) return;
    ProxyArray proxies = owner.EventProxies();
    if (proxies.empty()) return;
    owner.SetEventOperation(EventKit::NewOperation(std::move(proxies)));
}

void EventOperation::Release() const {
    if (!EventKit::HasInstance()) return;
    if (auto group = EventKit::GetGroup(operationId_)) group->Release();
}

void EventOperation::SetEnabled(MessageTypeId type, bool enabled) const {
    if (!EventKit::HasInstance()) return;
    if (auto group = EventKit::GetGroup(operationId_)) group->SetEnabled(type, enabled);
}

}  // namespace MorvaneEvent
