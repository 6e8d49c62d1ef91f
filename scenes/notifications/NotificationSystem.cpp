/*
 * Routes raised notifications to listeners that match on both command id and argument, and queues
 * the ones nobody took. A new notification is offered to the registered listeners first and enters
 * the pending list only if none matched; a listener that registers later is checked against that
 * list. Handlers may call back into this object, so the delivery loops work on copies of the
 * listener list or on a held notification pointer.
 */
#include "scenes/notifications/NotificationSystem.h"

#include <algorithm>

#include "core/logging/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "scenes/notifications/NotificationListener.h"

namespace Brivo {

namespace {

bool Matches(const NotificationListener& listener, const NotificationSystem::Notification& notification) {
    return listener.notificationEventToListen == notification.notificationEvent && listener.arg == notification.arg;
}

bool SameEvent(const NotificationSystem::Notification& a, Varnel::Input::ID event, const std::string& arg) {
    return a.notificationEvent == event && a.arg == arg;
}

}  // namespace

// The latest instance to awake becomes the shared one, even after the error is logged.
void NotificationSystem::Awake() {
    if (instance.Get() && instance.Get() != this) Varnel::Log::WriteError(this, "multiple instances of NotificationSystem");
    instance = this;
}

void NotificationSystem::OnDestroy() {
    // An instance that has been superseded must not clear the reference to its successor.
    if (instance.Get() == this) instance.Reset();
}

NotificationSystem::NotificationPtr NotificationSystem::registerNotificationEvent(
    Varnel::Input::ID notificationEvent, bool canHaveMultipleListeners, const std::string& arg, const std::string& arg2,
    bool replaceNotificationWithSameEvent) {
    auto notification = std::make_shared<Notification>();
    // Ids are incremented before use, so the first notification gets 1.
    notification->notificationID = ++previousEventID;
    notification->notificationEvent = notificationEvent;
    notification->canHaveMultipleListeners = canHaveMultipleListeners;
    notification->arg = arg;
    notification->arg2 = arg2;
    // A delivered notification returns here, so it is never queued and leaves an older pending one
    // with the same event and argument in place.
    if (!addNotificationToList(notification)) return notification;
    if (replaceNotificationWithSameEvent) {
        for (NotificationPtr& pending : notificationList) {
            if (SameEvent(*pending, notificationEvent, arg)) {
                // The replacement takes over the old slot and therefore its place in the order.
                // With pending A, B, C, replacing B gives A, B', C; only the first match is
                // swapped.
                pending = notification;
                return notification;
            }
        }
    }
    notificationList.push_back(notification);
    return notification;
}

// Does not touch the pending list despite its name; the caller queues the notification when the
// result is true.
bool NotificationSystem::addNotificationToList(const NotificationPtr& notification) {
    // A listener may unregister itself while it takes the notification: walk a copy.
    const std::vector<engine::Ref<NotificationListener>> listeners = notificationListeners;
    bool delivered = false;
    for (const engine::Ref<NotificationListener>& ref : listeners) {
        NotificationListener* listener = ref.Get();
        if (!listener || !Matches(*listener, *notification)) continue;
        listener->handleAndRemoveNotification(notification);
        delivered = true;
        if (!notification->canHaveMultipleListeners) break;
    }
    return !delivered;
}

void NotificationSystem::destroyNotificationObjectWithEvent(Varnel::Input::ID notificationEvent, const std::string& arg,
                                                            bool removeEvent, bool canHaveMultipleEvents) {
    // Copied because removing a badge may lead a listener to change the registration list during
    // the walk.
    const std::vector<engine::Ref<NotificationListener>> listeners = notificationListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        NotificationListener* listener = it->Get();
        if (!listener || listener->notificationEventToListen != notificationEvent || listener->arg != arg) continue;
        listener->removeNotificationObject();
        if (!canHaveMultipleEvents) break;
    }
    if (!removeEvent) return;
    // Walking from the back keeps the lower indices valid after an erase, and makes the newest
    // match go first.
    for (std::size_t i = notificationList.size(); i-- > 0;) {
        if (!SameEvent(*notificationList[i], notificationEvent, arg)) continue;
        notificationList.erase(notificationList.begin() + static_cast<std::ptrdiff_t>(i));
        if (!canHaveMultipleEvents) break;
    }
}

void NotificationSystem::registerNotificationListener(NotificationListener* listener) {
    if (!listener) return;
    const bool known = std::any_of(notificationListeners.begin(), notificationListeners.end(),
                                   [listener](const engine::Ref<NotificationListener>& r) { return r.Get() == listener; });
    if (!known) notificationListeners.emplace_back(listener);
    // Runs for an already known listener too, so registering again adds no second entry but does
    // pick up pending notifications.
    checkListenerForNotifications(listener);
}

void NotificationSystem::removeNotificationListener(NotificationListener* listener) {
    std::erase_if(notificationListeners, [listener](const engine::Ref<NotificationListener>& r) {
        // Entries whose listener no longer exists are swept out along the way.
        return !r.Get() || r.Get() == listener;
    });
}

void NotificationSystem::checkListenerForNotifications(NotificationListener* listener) {
    for (std::size_t i = notificationList.size(); i-- > 0;) {
        // The pointer is copied so that the notification stays alive if the handler removes it
        // from the list.
        const NotificationPtr notification = notificationList[i];
        if (!Matches(*listener, *notification)) continue;
        listener->handleAndRemoveNotification(notification);
        // Multi-listener notifications stay queued and the walk goes on to older ones; a
        // single-listener one ends it. If 1, 2 and 3 all match and 3 is single-listener, only 3 is
        // delivered.
        if (notification->canHaveMultipleListeners) continue;
        // The listener may have changed the pending list meanwhile: find the entry again.
        std::erase(notificationList, notification);
        break;
    }
}

void NotificationSystem::Register() { engine::RegisterComponent<NotificationSystem>("NotificationSystem"); }

}  // namespace Brivo
