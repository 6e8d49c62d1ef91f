#include "scenes/notifications/NotificationLog.h"

#include <algorithm>

#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Brivo {

NotificationLog::NotificationLog() { listNotifications.reserve(5); }

void NotificationLog::addNotificationToList(Notification notification) {
    notification.id = notificationRunningId++;
    listNotifications.push_back(std::move(notification));
}

void NotificationLog::removeNotificationFromList(const Notification& notification) {
    NotificationLog* kept = RunContext::Current().Host().NotificationLog();
    if (!kept) return;
    NotificationLog& log = *kept;
    auto& list = log.listNotifications;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Notification& n) { return n.id == notification.id; });
    if (it != list.end()) list.erase(it);
    log.activeNotification.reset();
}

void NotificationLog::TEST_addNotification_FriendRequest() {
    std::uniform_int_distribution<std::size_t> pick(0, randomNames.size() - 1);
    Notification notification;
    notification.type = NotificationType::FriendRequest;
    notification.title = "Friend invite";
    notification.fullText = std::string(randomNames[pick(random)]) + " added you as a friend.";
    addNotificationToList(std::move(notification));
}

void NotificationLog::TEST_addNotification_ServerNotification() {
    Notification notification;
    notification.type = NotificationType::ServerNotification;
    notification.title = "Notification";
    notification.fullText = "Server room is running bit hot.";
    addNotificationToList(std::move(notification));
}

}  // namespace Brivo
