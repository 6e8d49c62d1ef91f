#include "scenes/notifications/NotificationListener.h"

#include "scenes/input/InputListenerOperations.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteInfo.h"
#include "engine/ui/Text.h"
#include "scenes/legacyui/EventHandler.h"

namespace Brivo {

namespace {

using Images = ResLoadLoadedImages;
constexpr std::int32_t kUpperRight = 2;

engine::SpriteInfo SpriteInfoOf(Images image) {
    const std::shared_ptr<engine::Sprite> sprite = RunContext::Current().Resources().GetLoadedImage(image);
    engine::SpriteInfo info;
    if (!sprite || !sprite->texture()) return info;
    info.key = sprite->texture()->key();
    info.size = sprite->rect().size();
    info.pixelsPerUnit = sprite->pixelsPerUnit();
    info.border = sprite->border();
    return info;
}

}  // namespace

void NotificationListener::Awake() {
    if (!targetObject.Get()) targetObject = engine::RectTransform::Of(gameObject());
}

void NotificationListener::Start() {
    started_ = true;
    if (NotificationSystem* system = NotificationSystem::instance.Get())
        system->registerNotificationListener(this);
    else
        Varnel::Log::WriteError(this, "NotificationListener without a NotificationSystem " + Varnel::Tools::getFullPath(transform()));
}

void NotificationListener::OnEnable() {
    // The first registration waits for the first frame, when the scene's registry exists.
    if (!started_) return;
    if (NotificationSystem* system = NotificationSystem::instance.Get()) system->registerNotificationListener(this);
}

void NotificationListener::Unregister() {
    if (NotificationSystem* system = NotificationSystem::instance.Get()) system->removeNotificationListener(this);
    if (destroyNotificationOnDisable) removeNotificationObject();
}

void NotificationListener::OnDisable() { Unregister(); }

void NotificationListener::OnDestroy() {
    if (gameObject() && gameObject()->activeInHierarchy()) Unregister();
}

void NotificationListener::notificationReceived(const NotificationSystem::NotificationPtr& notification) {
    if (!notification || isDestroying() || !isActiveAndEnabled()) return;
    if (showedNotification && showedNotification->arg == notification->arg && showedNotification->arg2 == notification->arg2)
        return;
    showedNotification = notification;
    showNotification();
    if (notificationAlwaysOnOverLayCanvas && notificationObject.Get())
        Varnel::Log::WriteError(this, "TODO: Resolve 'OverlayCanvas'");
}

void NotificationListener::showNotification() {
    if (engine::SceneObject* old = notificationObject.Get()) engine::SceneObject::Destroy(old);
    notificationObject.Reset();
    if (!showedNotification) return;
    const auto makeBadge = [this](Images image) {
        const engine::SpriteInfo sprite = SpriteInfoOf(image == Images::None ? Images::GreenIndicator : image);
        notificationObject = Varnel::Tools::addNotificationObject(kBadgeTemplate, targetObject.Get(), kUpperRight,
                                                          sprite.valid() ? &sprite : nullptr);
        return notificationObject.Get();
    };
    const auto scaleAndText = [this](engine::SceneObject* badge, const std::string& text) {
        badge->transform()->setLocalScale(badge->transform()->localScale() + notificationScaleDiff);
        engine::Transform* holder = badge->transform()->childCount() > 0 ? badge->transform()->GetChild(0) : nullptr;
        if (engine::Text* label = holder ? holder->gameObject()->GetComponent<engine::Text>() : nullptr)
            label->setText(text);
    };
    switch (notificationType) {
        case NOTIFICATION_TYPE::EXCLAMATION_MARK: makeBadge(notificationImage); return;
        case NOTIFICATION_TYPE::AVAILABLE_COUNT: {
            const std::string& content = showedNotification->arg2;
            if (content == "!") {
                if (engine::SceneObject* badge = makeBadge(Images::YellowIndicator)) scaleAndText(badge, content);
                return;
            }
            const std::optional<std::int32_t> count = EventHandler::ParseInt(content);
            if (!count) return;
            if (*count <= 0) {
                parentObjectClicked();
                return;
            }
            if (engine::SceneObject* badge = makeBadge(notificationImage)) scaleAndText(badge, content);
            return;
        }
        default: return;
    }
}

void NotificationListener::parentObjectClicked() {
    if (!destroyNotificationOnClick) return;
    if (engine::SceneObject* badge = notificationObject.Get()) {
        engine::SceneObject::Destroy(badge);
        notificationObject.Reset();
    }
    // A count of 0 clears the badge even when none was made; the notification goes with it.
    showedNotification.reset();
}

void NotificationListener::removeNotificationObject() {
    if (!showedNotification) return;
    if (engine::SceneObject* badge = notificationObject.Get()) engine::SceneObject::Destroy(badge);
    notificationObject.Reset();
    showedNotification.reset();
}

void NotificationListener::hideNotification() {
    if (engine::SceneObject* badge = notificationObject.Get()) badge->SetActive(false);
}

void NotificationListener::setNotificationVisible() {
    if (engine::SceneObject* badge = notificationObject.Get()) badge->SetActive(true);
}

bool NotificationListener::handleAndRemoveNotification(const NotificationSystem::NotificationPtr& notification) {
    notificationReceived(notification);
    return true;
}

void NotificationListener::Register() {
    using L = NotificationListener;
    engine::RegisterComponent<L>("NotificationListener")
        .Field("notificationEventToListen", &L::notificationEventToListen)
        .Field("arg", &L::arg)
        .Field("notificationType", &L::notificationType)
        .Field("notificationImage", &L::notificationImage)
        .Field("notificationScaleDiff", &L::notificationScaleDiff)
        .Field("targetObject", &L::targetObject)
        .Field("destroyNotificationOnClick", &L::destroyNotificationOnClick)
        .Field("destroyNotificationOnDisable", &L::destroyNotificationOnDisable)
        .Field("notificationAlwaysOnOverLayCanvas", &L::notificationAlwaysOnOverLayCanvas)
        .Field("tutorialRelated", &L::tutorialRelated);
    // The operations a button of the legacy UI may call on its badge.
    using Ops = Varnel::Input::InputListenerOperations;
    const std::pair<const char*, void (L::*)()> operations[] = {{"parentObjectClicked", &L::parentObjectClicked},
                                                                 {"hideNotification", &L::hideNotification},
                                                                 {"setNotificationVisible", &L::setNotificationVisible}};
    for (const auto& [name, method] : operations) {
        Ops::Register("NotificationListener", name, {}, [method](engine::Component& c, const std::vector<Ops::Argument>&) {
            auto* listener = dynamic_cast<L*>(&c);
            if (!listener) return false;
            (listener->*method)();
            return true;
        });
    }
}

}  // namespace Brivo
