#pragma once
// The registry behind the legacy UI's badges. A notification names a command id and an argument;
// every listener that listens to that id with the same argument shows it. A notification that no
// listener claimed stays pending and is delivered to matching listeners that register later: a
// single-listener one to the first that comes, then it is gone; a multi-listener one to each that
// comes, staying pending. Nothing expires.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/InputID.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Brivo {

class NotificationListener;

class NotificationSystem : public engine::Component {
public:
    class Notification {
    public:
        std::int32_t notificationID = 0;
        Varnel::Input::ID notificationEvent = Varnel::Input::ID::None;
        bool canHaveMultipleListeners = false;
        std::string arg;
        // The badge content of count badges.
        std::string arg2;
    };
    using NotificationPtr = std::shared_ptr<Notification>;

    static inline engine::Ref<NotificationSystem> instance;

    // Pending, in raising order.
    std::vector<NotificationPtr> notificationList;
    // In registration order.
    std::vector<engine::Ref<NotificationListener>> notificationListeners;
    std::int32_t previousEventID = 0;

    void Awake() override;
    void OnDestroy() override;

    // Raises a notification and delivers it to the listeners registered now; answers it.
    NotificationPtr registerNotificationEvent(Varnel::Input::ID notificationEvent, bool canHaveMultipleListeners,
                                              const std::string& arg, const std::string& arg2,
                                              bool replaceNotificationWithSameEvent);
    // Removes the badges of matching listeners (newest first) and, with removeEvent, the matching
    // pending notifications (newest first); only the first match of each unless canHaveMultipleEvents.
    void destroyNotificationObjectWithEvent(Varnel::Input::ID notificationEvent, const std::string& arg,
                                            bool removeEvent, bool canHaveMultipleEvents);
    void registerNotificationListener(NotificationListener* listener);
    void removeNotificationListener(NotificationListener* listener);

    // Delivers the pending notifications that match a newly registered listener.
    void checkListenerForNotifications(NotificationListener* listener);
    // Delivers a new notification; true when it stays pending.
    bool addNotificationToList(const NotificationPtr& notification);

    static void Register();
};

}  // namespace Brivo
