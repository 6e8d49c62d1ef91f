/*
 * Loads the showcase template asynchronously, instantiates it, initialises its component and
 * announces it. The pending callback reaches the loader through a shared cell holding its address,
 * which the destructor sets to null.
 */
#include "meta/skin/RoleSkinLoader.h"

#include <memory>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/event/EventKit.h"
#include "core/messages/UIMessage.h"
#include "meta/skin/ShowRoleSkin.h"

namespace Brivo {

void RoleSkinLoader::Initialize(const std::string& key) {
    // The flag stays set after a failed load too, so a failure is not retried.
    if (IsInitialized) return;
    IsInitialized = true;
    // The loader belongs to the panel; a load that lands after the panel is gone must not touch it.
    auto alive = std::make_shared<RoleSkinLoader*>(this);
    // Only the callback owns the cell; the loader keeps a weak pointer, so the cell goes when the
    // callback does.
    alive_ = alive;
    engine::AssetStore::LoadAsync<engine::TemplateAsset>(key).OnCompleted([alive, key](const engine::AssetHandle& load) {
        RoleSkinLoader* self = *alive;
        if (!self) return;
        std::shared_ptr<engine::TemplateAsset> showcase = load.Result<engine::TemplateAsset>();
        engine::SceneObject* made = showcase ? showcase->Instantiate() : nullptr;
        if (!made) {
            engine::Log::Error("RoleSkinLoader: the role showcase " + key + " did not load");
            return;
        }
        auto* show = made->AddComponent<Brivo::ShowRoleSkin>();
        show->Initialize();
        self->ShowRoleSkin = show;
        MorvaneEvent::EventKit::Publish(UIMessage::LoadRoleSkin3D{});
        // Turns true only after Publish returns, whereas ShowRoleSkin is already set before it.
        self->IsLoadedDone = true;
    });
}

RoleSkinLoader::~RoleSkinLoader() {
    if (auto alive = alive_.lock()) *alive = nullptr;
}

}  // namespace Brivo
