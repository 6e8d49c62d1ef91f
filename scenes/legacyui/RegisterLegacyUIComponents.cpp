/*
 * Registers the legacy UI's component types once and renews the badge template's built-in name on
 * each call.
 */
#include "scenes/legacyui/RegisterLegacyUIComponents.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "scenes/helpers/BillboardSprite.h"
#include "scenes/menu/LanguageSelect.h"
#include "scenes/town/MissionFixes.h"
#include "scenes/notifications/NotificationListener.h"
#include "scenes/notifications/NotificationSystem.h"
#include "scenes/town/RepairableObject.h"
#include "scenes/legacyui/TimerUpdater.h"

namespace Brivo {

void RegisterLegacyUIComponents() {
    // NotificationSystem stands for the whole group: finding it skips all seven registrations.
    // Registering it alone somewhere else would leave the other six types unknown to content.
    if (!engine::ComponentRegistry::Find("NotificationSystem")) {
        NotificationSystem::Register();
        NotificationListener::Register();
        TimerUpdater::Register();
        BillboardSprite::Register();
        MissionFixes::Register();
        RepairableObject::Register();
        LanguageSelect::Register();
    }
    // The store forgets its built-ins when it is reset: name the badge template every time.
    engine::AssetStore::RegisterBuiltin(NotificationListener::kBadgeTemplate, "Prefabs/GUI/NotificationObject.prefab");
}

}  // namespace Brivo
