#pragma once
// The in-memory list of player notifications the application root keeps; nothing of it reaches the
// save. Two generators make sample entries for the panels that show the list.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/enums/GLOBALTYPE.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Brivo {

enum class NotificationType : std::int32_t {
    None = 0,
    BaseAttacked = 1,
    ServerNotification = 2,
    DailyEvent = 3,
    FriendRequest = 4,
    ClanRequest = 5,
    ClaimResource = 6,
    ClaimUpgrade = 7,
};

class NotificationLog {
public:
    class Notification {
    public:
        NotificationType type = NotificationType::None;
        std::string title;
        std::string fullText;
        bool readed = false;
        std::string arg1;
        float val1 = 0;
        float val2 = 0;
        std::int32_t id = 0;
        engine::Ref<engine::Transform> instance;
        glm::vec3 pos{0.0f};
        Enums::GLOBALTYPE globalType = Enums::GLOBALTYPE::None;
        Enums::GLOBALTYPE productType = Enums::GLOBALTYPE::None;
    };

    static constexpr std::array<const char*, 13> randomNames = {
        "Aino", "Bruno", "Chiara", "Dario", "Elif", "Farid", "Greta", "Hiro", "Ines", "Jonas", "Kaia", "Luca", "Mira",
    };

    NotificationLog();

    std::vector<Notification> listNotifications;
    std::optional<Notification> activeNotification;
    std::vector<Notification> unClaimedItems;
    std::int32_t notificationRunningId = 0;

    // Gives the entry the next id (the first is 0) and appends it.
    void addNotificationToList(Notification notification);
    // Removes the first entry of the application root's log with the entry's id and clears that
    // log's active notification either way.
    static void removeNotificationFromList(const Notification& notification);
    void TEST_addNotification_FriendRequest();
    void TEST_addNotification_ServerNotification();
    void checkNotifications() {}
    void determineNotification(const Notification&) {}

    // The sample names' draw; tests seed it.
    std::mt19937 random{std::random_device{}()};
};

}  // namespace Brivo
