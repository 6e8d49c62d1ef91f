#pragma once
// The badge of one legacy UI element: it listens to one command id and argument and shows what the
// notification registry delivers: an exclamation mark, a count, or nothing for the pointing kinds.
// The badge object comes from the built-in template "GUI/NotificationObject" (an image whose first
// child holds a text) and sits at the upper-right corner of the target rectangle.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "core/enums/NOTIFICATION_TYPE.h"
#include "core/enums/InputID.h"
#include "core/resources/ResLoadImages.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "scenes/notifications/NotificationSystem.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Brivo {

using NOTIFICATION_TYPE = Enums::NOTIFICATION_TYPE;

class NotificationListener : public engine::Component {
public:
    static constexpr const char* kBadgeTemplate = "GUI/NotificationObject";

    Varnel::Input::ID notificationEventToListen = Varnel::Input::ID::None;
    std::string arg;
    NOTIFICATION_TYPE notificationType = NOTIFICATION_TYPE::NONE;
    ResLoadLoadedImages notificationImage = ResLoadLoadedImages::None;
    glm::vec3 notificationScaleDiff{0.0f};
    engine::Ref<engine::RectTransform> targetObject;
    bool destroyNotificationOnClick = false;
    bool destroyNotificationOnDisable = false;
    bool notificationAlwaysOnOverLayCanvas = false;
    bool tutorialRelated = false;

    NotificationSystem::NotificationPtr showedNotification;
    engine::Ref<engine::SceneObject> notificationObject;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void notificationReceived(const NotificationSystem::NotificationPtr& notification);
    // Rebuilds the badge for the shown notification.
    void showNotification();
    void parentObjectClicked();
    void removeNotificationObject();
    void hideNotification();
    void setNotificationVisible();
    bool handleAndRemoveNotification(const NotificationSystem::NotificationPtr& notification);

    // The component, its scene fields and the operations UI data may call.
    static void Register();

private:
    void Unregister();
    bool started_ = false;
};

}  // namespace Brivo
