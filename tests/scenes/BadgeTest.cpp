// The badge registry and its listeners: who gets a notification, what stays pending, and the badge
// each kind of listener builds from the game's badge template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/input/InputListenerOperations.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Text.h"
#include "scenes/notifications/NotificationListener.h"
#include "scenes/notifications/NotificationSystem.h"
#include "scenes/legacyui/RegisterLegacyUIComponents.h"
#include "engine/assets/AssetStore.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::NOTIFICATION_TYPE;
using Brivo::NotificationListener;
using Brivo::NotificationSystem;
using Varnel::Input::ID;

// Holds one registry and makes listeners for it. A raised notification goes to registered
// listeners whose id and argument match, or waits in notificationList; tests read both sides, the
// listener's badge and notification and the registry's two lists.
class Badges : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        // The badge template is the game's own, so the content root is pointed at the real content
        // folder, after the base set-up. The UI component types are registered before a badge is
        // built from it.
        engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
        engine::RegisterUIComponents();
        Brivo::RegisterLegacyUIComponents();
        system = engine::SceneObject::Create("Notifications")->AddComponent<NotificationSystem>();
    }

    // Setting the fields after AddComponent is early enough, because a new listener registers only
    // in its first frame. Until Settle has run, the registry does not know it.
    NotificationListener* Listener(const std::string& name, ID id, const std::string& arg,
                                   NOTIFICATION_TYPE type = NOTIFICATION_TYPE::AVAILABLE_COUNT) {
        engine::SceneObject* button = engine::SceneObject::Create(name);
        engine::RectTransform::Of(button)->setSizeDelta({200.0f, 100.0f});
        auto* listener = button->AddComponent<NotificationListener>();
        listener->notificationEventToListen = id;
        listener->arg = arg;
        listener->notificationType = type;
        return listener;
    }
    // Lets new listeners take their first frame, where they register.
    static void Settle() { Frames(1); }

    // Reads the text of the badge's first child, so the template must keep its label there. The
    // two fallback strings separate a listener without a badge from a badge without a label.
    static std::string BadgeText(const NotificationListener* listener) {
        const engine::SceneObject* badge = listener->notificationObject.Get();
        if (!badge) return "<none>";
        const engine::Transform* label = badge->transform()->GetChild(0);
        const auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text>";
    }
    // The notification a listener holds is separate from its badge: a count that is not a number
    // is held here although no badge is built for it.
    static std::string Shown(const NotificationListener* listener) {
        return listener->showedNotification ? listener->showedNotification->arg2 : "<none>";
    }

    NotificationSystem* system = nullptr;
    // Created with the fixture, so it already captures messages while SetUp runs.
    testing_support::LogCapture log;
};

// Two things decide who shows a notification: whether it is a single or a multi one, and who is
// registered when it is raised. If anyone takes it, it is not kept. If nobody does, a single one
// waits for one later listener, while a multi one stays pending for all later ones.
TEST_F(Badges, SingleListenerNotificationsGoToTheFirstMatchOnlyAndMultiOnesToEveryMatch) {
    struct Case {
        const char* name;
        bool multiple;
        int listenersBefore;  // registered before the notification is raised
        std::vector<std::string> shown;  // by the listeners a, b, c (c registers after the raise)
        std::size_t pending;
    };
    const Case cases[] = {
        {"single, two listening", false, 2, {"1", "<none>", "<none>"}, 0},
        {"single, nobody listening: the first later one takes it", false, 0, {"1", "<none>", "<none>"}, 0},
        {"multi, nobody listening: stays for every later one", true, 0, {"1", "1", "1"}, 1},
        {"multi, one listening: taken, later ones do not see it", true, 1, {"1", "<none>", "<none>"}, 0},
        {"multi, two listening", true, 2, {"1", "1", "<none>"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied so that a notification left pending by one case, as in the third,
        // is not handed to the listeners of the next.
        system->notificationList.clear();
        system->notificationListeners.clear();
        std::vector<NotificationListener*> listeners;
        for (const char* name : {"a", "b"}) listeners.push_back(Listener(name, ID::Button_Chests, "shop"));
        // A listener of another argument and one of another id never show it.
        NotificationListener* otherArg = Listener("other arg", ID::Button_Chests, "map");
        NotificationListener* otherId = Listener("other id", ID::Button_Settings, "shop");
        // With no listeners wanted before the raise, the frame is withheld: the objects exist but
        // are still unregistered. The Settle after the raise then registers them, a before b,
        // which is why a gets the single one.
        if (c.listenersBefore > 0) Settle();
        // The frame registered both a and b, so the case with one listener takes b out again. It
        // is registered anew after the raise and then counts as a later one.
        if (c.listenersBefore == 1) system->removeNotificationListener(listeners[1]);
        system->registerNotificationEvent(ID::Button_Chests, c.multiple, "shop", "1", false);
        Settle();  // the others register now, in creation order
        if (c.listenersBefore == 1) system->registerNotificationListener(listeners[1]);
        // c registers after the raise in every case. It shows "1" only for the multi notification
        // that nobody had taken, the one case that ends with something still pending.
        listeners.push_back(Listener("c", ID::Button_Chests, "shop"));
        Settle();
        std::vector<std::string> shown;
        for (const NotificationListener* l : listeners) shown.push_back(Shown(l));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(system->notificationList.size(), c.pending);
        EXPECT_EQ(Shown(otherArg), "<none>");
        EXPECT_EQ(Shown(otherId), "<none>");
        for (NotificationListener* l : listeners) engine::SceneObject::Destroy(l->gameObject());
        engine::SceneObject::Destroy(otherArg->gameObject());
        engine::SceneObject::Destroy(otherId->gameObject());
        Settle();
    }
}

// One listener goes through all rows, so each row starts from the badge the previous one left. The
// second "3" tests an unchanged count only because it follows the first.
TEST_F(Badges, ACountBadgeFollowsTheCountItIsGiven) {
    NotificationListener* listener = Listener("chests", ID::Button_Chests, "");
    listener->destroyNotificationOnClick = true;
    listener->notificationScaleDiff = {0.5f, 0.5f, 0.0f};
    Settle();
    struct Case {
        const char* count;
        std::string text;  // "<none>": no badge
        bool rebuilt;
        std::string shown;
    };
    // 0 and -4 remove the badge and the notification with it, while "lots" removes only the badge
    // and stays as the notification held. The rebuilt column is read only in rows that end with a
    // badge.
    const Case cases[] = {
        {"3", "3", true, "3"},
        {"3", "3", false, "3"},  // the same count again changes nothing
        {"5", "5", true, "5"},
        {"!", "!", true, "!"},
        {"12", "12", true, "12"},
        {"0", "<none>", true, "<none>"},  // a count of 0 clears the badge and forgets it
        {"2", "2", true, "2"},
        {"-4", "<none>", true, "<none>"},
        {"lots", "<none>", true, "lots"},  // not a number: no badge
    };
    // A Ref rather than a plain pointer, since the badge it names may be destroyed by the next
    // count. It then reads as null instead of as a stale address that a new badge could happen to
    // share.
    engine::Ref<engine::SceneObject> previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        system->registerNotificationEvent(ID::Button_Chests, false, "", c.count, false);
        EXPECT_EQ(BadgeText(listener), c.text);
        EXPECT_EQ(Shown(listener), c.shown);
        if (engine::SceneObject* badge = listener->notificationObject.Get()) {
            EXPECT_EQ(badge != previous.Get(), c.rebuilt);
            EXPECT_EQ(badge->transform()->parent(), listener->transform());
            // The difference is added to a scale of 1 on each axis: 1 + 0.5 = 1.5 for x and y, and
            // 1 + 0 = 1 for z.
            EXPECT_EQ(badge->transform()->localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
            EXPECT_GT(engine::RectTransform::Of(badge)->anchoredPosition().x, 0.0f) << "upper right";
            EXPECT_GT(engine::RectTransform::Of(badge)->anchoredPosition().y, 0.0f) << "upper right";
        }
        previous = listener->notificationObject.Get();
        Settle();
        EXPECT_TRUE(system->notificationList.empty()) << "the listener took it";
    }
    // Covers the whole run, so the counts that are not numbers, "!" and "lots", must not have
    // logged an error either.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(Badges, OnlyTheCountAndExclamationKindsBuildABadge) {
    // The checks after the loop pick listeners by position, 1 for the exclamation mark and 2 for
    // the count, so this order must be kept.
    const NOTIFICATION_TYPE kinds[] = {NOTIFICATION_TYPE::NONE, NOTIFICATION_TYPE::EXCLAMATION_MARK,
                                       NOTIFICATION_TYPE::AVAILABLE_COUNT, NOTIFICATION_TYPE::POINT_TO_CLICK,
                                       NOTIFICATION_TYPE::POINT_ONLY, NOTIFICATION_TYPE::HIGHLIGHT_ONLY};
    std::vector<NotificationListener*> listeners;
    for (NOTIFICATION_TYPE kind : kinds)
        listeners.push_back(Listener(Brivo::Enums::ToString(kind), ID::Button_Chests, "", kind));
    Settle();
    // Raised as a multi notification so that all six listeners get it; a single one would stop at
    // the first, whose kind builds no badge.
    system->registerNotificationEvent(ID::Button_Chests, true, "", "4", false);
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        SCOPED_TRACE(Brivo::Enums::ToString(kinds[i]));
        const bool badge = kinds[i] == NOTIFICATION_TYPE::EXCLAMATION_MARK || kinds[i] == NOTIFICATION_TYPE::AVAILABLE_COUNT;
        EXPECT_EQ(static_cast<bool>(listeners[i]->notificationObject), badge);
        EXPECT_NE(listeners[i]->showedNotification, nullptr) << "every kind takes the notification";
    }
    // The exclamation mark keeps the template's own text.
    EXPECT_EQ(BadgeText(listeners[1]), "!");
    EXPECT_EQ(BadgeText(listeners[2]), "4");
}

// Runs through disable, a raise while nobody listens, and enable. The second count differs from
// the first, 6 against 2, so a badge left over from before could not pass for the new one.
TEST_F(Badges, ADisabledListenerLeavesTheRegistryAndTakesPendingOnesWhenBack) {
    NotificationListener* listener = Listener("chests", ID::Button_Chests, "");
    listener->destroyNotificationOnDisable = true;
    Settle();
    system->registerNotificationEvent(ID::Button_Chests, false, "", "2", false);
    ASSERT_EQ(BadgeText(listener), "2");
    // This Ref turns null once the badge is destroyed, which is how the check after the disable
    // can tell.
    engine::Ref<engine::SceneObject> badge = listener->notificationObject.Get();

    listener->gameObject()->SetActive(false);
    Settle();
    EXPECT_FALSE(badge) << "the badge went with the disable";
    EXPECT_TRUE(system->notificationListeners.empty());
    system->registerNotificationEvent(ID::Button_Chests, false, "", "6", false);
    EXPECT_EQ(system->notificationList.size(), 1u) << "nobody listens now";

    // No frame is run before the checks: a listener that has already had its first frame registers
    // again as soon as it is enabled, and is handed the pending notification at once.
    listener->gameObject()->SetActive(true);
    EXPECT_EQ(system->notificationListeners.size(), 1u);
    EXPECT_EQ(BadgeText(listener), "6");
    EXPECT_TRUE(system->notificationList.empty());
}

// Sets up two listeners that show a notification and two pending ones of the same event, then
// removes them in two calls to see which go first.
TEST_F(Badges, RemovingByEventTakesTheNewestMatchesFirst) {
    std::vector<NotificationListener*> listeners;
    for (const char* name : {"first", "second"}) listeners.push_back(Listener(name, ID::Button_Chests, "x"));
    Settle();
    system->registerNotificationEvent(ID::Button_Chests, true, "x", "1", false);
    // Pending ones of the same event: kept apart, or one replaced in place.
    system->notificationListeners.clear();
    // With the listeners gone these raises stay pending. The last argument chooses between adding
    // and replacing: 7 and 8 are added, then 9 takes the place of 7, leaving 9 and 8.
    system->registerNotificationEvent(ID::Button_Chests, true, "x", "7", false);
    system->registerNotificationEvent(ID::Button_Chests, true, "x", "8", false);
    system->registerNotificationEvent(ID::Button_Chests, true, "x", "9", true);
    ASSERT_EQ(system->notificationList.size(), 2u);
    EXPECT_EQ(system->notificationList[0]->arg2, "9") << "the first pending one of the event is replaced";
    // Ids count the raises, not the places in the list: 1, 7, 8 and 9 were the first to fourth, so
    // the replacement carries 4.
    EXPECT_EQ(system->notificationList[0]->notificationID, 4);
    EXPECT_EQ(system->notificationList[1]->arg2, "8");
    // The listeners are put back straight into the list. Registering them would hand them the
    // pending notifications, and both lists have to be filled for the removal.
    for (NotificationListener* l : listeners) system->notificationListeners.emplace_back(l);

    // With the last argument false the call stops after one listener and one pending notification,
    // each taken from the end of its list: the second listener and the 8.
    system->destroyNotificationObjectWithEvent(ID::Button_Chests, "x", true, false);
    EXPECT_EQ(Shown(listeners[0]), "1");
    EXPECT_EQ(Shown(listeners[1]), "<none>") << "the newest listener first, and only it";
    ASSERT_EQ(system->notificationList.size(), 1u);
    EXPECT_EQ(system->notificationList[0]->arg2, "9") << "the newest pending one went";

    system->destroyNotificationObjectWithEvent(ID::Button_Chests, "x", true, true);
    EXPECT_EQ(Shown(listeners[0]), "<none>");
    EXPECT_TRUE(system->notificationList.empty());
}

// Buttons call listener methods by name through a lookup table. The test goes the same way, so it
// covers both the names and what they do.
TEST_F(Badges, ButtonsReachTheBadgeOperationsByName) {
    NotificationListener* listener = Listener("chests", ID::Button_Chests, "");
    Settle();
    system->registerNotificationEvent(ID::Button_Chests, false, "", "3", false);
    engine::SceneObject* badge = listener->notificationObject.Get();
    ASSERT_NE(badge, nullptr);
    using Ops = Varnel::Input::InputListenerOperations;
    // Gives false both when the name is not in the table and when the operation itself reports
    // failure. The lookup is checked first because Find returns null for a name it does not have.
    const auto call = [&](const char* name) {
        const Ops::Operation* operation = Ops::Find("NotificationListener", name);
        return operation && operation->invoke(*listener, {});
    };
    ASSERT_TRUE(call("hideNotification"));
    EXPECT_FALSE(badge->activeSelf());
    ASSERT_TRUE(call("setNotificationVisible"));
    EXPECT_TRUE(badge->activeSelf());
    ASSERT_TRUE(call("parentObjectClicked"));
    EXPECT_NE(listener->notificationObject.Get(), nullptr) << "a click removes the badge only where it is asked to";
    // The same click is sent again with only this flag changed, so the flag alone accounts for the
    // badge going away. From here the plain badge pointer is no longer used, only the listener's
    // reference.
    listener->destroyNotificationOnClick = true;
    ASSERT_TRUE(call("parentObjectClicked"));
    EXPECT_EQ(listener->notificationObject.Get(), nullptr);
    EXPECT_FALSE(call("removeNotificationObject")) << "not an operation buttons may call";
}

// The registry created last becomes the current instance, replacing the one from SetUp, and the
// takeover is logged exactly once.
TEST_F(Badges, ASecondRegistryTakesOverAndSaysSo) {
    auto* second = engine::SceneObject::Create("More")->AddComponent<NotificationSystem>();
    EXPECT_EQ(NotificationSystem::instance.Get(), second);
    EXPECT_EQ(log.Count("multiple instances of NotificationSystem"), 1);
}

}  // namespace
