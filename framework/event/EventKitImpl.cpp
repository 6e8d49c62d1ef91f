#include "framework/event/EventKitImpl.h"

#include <mutex>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "framework/common/Errors.h"

namespace MorvaneEvent {
namespace {
std::recursive_mutex creationLock;
}  // namespace

std::uint32_t EventKitImpl::OperationIDCounter = 0;

EventKitImpl::EventKitImpl() = default;

EventKitImpl::~EventKitImpl() {
    if (current_ == this) current_ = nullptr;
    for (auto& [type, collection] : Collections) collection.MakeRouteStale();
    // A handler that destroyed the kit is still inside a delivery walking one of these arrays.
    for (auto& [type, array] : Handlers) DeliveryScope::Keep(std::move(array));
}

EventKitImpl& EventKitImpl::Create() {
    std::lock_guard lock(creationLock);
    if (EventKitImpl* kit = current_) return *kit;
    engine::SceneObject* object = engine::SceneObject::Create("EventKit");
    auto* kit = object->AddComponent<EventKitImpl>();
    current_ = kit;
    engine::SceneObject::DontDestroyOnLoad(object);
    return *kit;
}

void EventKitImpl::Reroute(MessageTypeId type, detail::PublishRoute& route) {
    EventKitImpl& kit = Instance();
    ProxyCollection& collection = kit.CreateGet(type);
    if (collection.Changed()) kit.RebuildHandlerMap(type, collection.RebuildHandlerArray());
    const HandlerArray& array = kit.Handlers[type];
    if (array && !array->empty()) {
        route.begin = array->data();
        route.end = array->data() + array->size();
    } else {
        route.begin = route.end = &detail::kNoSlots;
    }
    collection.SetRoute(&route);
}

void EventKitImpl::Register(const ProxyArray& proxies) {
    // Checked first: a half-registered array would leave proxies that no group can release.
    for (const auto& proxy : proxies)
        if (!proxy) throw MorvaneUtils::NullEntryError("EventKit.Register: empty proxy entry");
    for (const auto& proxy : proxies) CreateGet(proxy->MessageType()).Add(proxy);
}

void EventKitImpl::Unregister(const EventProxy<>& proxy) { CreateGet(proxy.MessageType()).Remove(&proxy); }

EventOperation EventKitImpl::NewOperation(ProxyArray proxies) {
    for (const auto& proxy : proxies)
        if (!proxy) throw MorvaneUtils::NullEntryError("EventKit.NewOperation: empty proxy entry");
    // 0 means "no operation"; a wrapped counter skips it.
    if (++OperationIDCounter == 0) ++OperationIDCounter;
    const std::uint32_t id = OperationIDCounter;
    auto group = std::make_shared<ProxyGroup>(id, std::move(proxies));
    Groups[id] = std::move(group);
    return EventOperation(id);
}

std::shared_ptr<ProxyGroup> EventKitImpl::GetGroup(std::uint32_t key) const {
    auto it = Groups.find(key);
    return it == Groups.end() ? nullptr : it->second;
}

void EventKitImpl::ReleaseGroup(std::uint32_t id) { Groups.erase(id); }

ProxyCollection& EventKitImpl::CreateGet(MessageTypeId type) {
    auto it = Collections.find(type);
    if (it != Collections.end()) return it->second;
    return Collections.try_emplace(type).first->second;
}

void EventKitImpl::RebuildHandlerMap(MessageTypeId type, HandlerArray array) {
    HandlerArray old = std::exchange(Handlers[type], std::move(array));
    CreateGet(type).MakeRouteStale();
    // Last, as dropping it may run handler destructors; a delivery under way may be walking it.
    DeliveryScope::Keep(std::move(old));
}

}  // namespace MorvaneEvent
