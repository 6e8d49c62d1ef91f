/*
 * Registers the legacy UI components once and the badge template on every call, so it can be
 * called again after the asset store is reset.
 */
#include "scenes/RegisterLegacyUIComponents.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "scenes/BillboardSprite.h"
#include "scenes/LanguageSelect.h"
#include "scenes/MissionFixes.h"
#include "scenes/NotificationListener.h"
#include "scenes/NotificationSystem.h"
#include "scenes/RepairableObject.h"
#include "scenes/TimerUpdater.h"

namespace Brivo {

void RegisterLegacyUIComponents() {
    // This one name stands for the whole group: if it is found, none of the components below is
    // registered again.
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
