#pragma once
// Loads the role showcase once, by its template key, and keeps it. Nothing in the game starts it:
// the skin panel shows the character preview unless a showcase has loaded.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace Brivo {

class ShowRoleSkin;

class RoleSkinLoader {
public:
    static constexpr const char* kShowcaseKey = "Prefabs/RoleSkin/RoleSkinShowcase.prefab";

    RoleSkinLoader() = default;
    RoleSkinLoader(const RoleSkinLoader&) = delete;
    RoleSkinLoader& operator=(const RoleSkinLoader&) = delete;
    ~RoleSkinLoader();

    bool IsInitialized = false;
    bool IsLoadedDone = false;
    engine::Ref<Brivo::ShowRoleSkin> ShowRoleSkin;

    // Starts the load the first time; later calls do nothing. On load: a copy of the template with
    // a ShowRoleSkin, initialised, then UIMessage.LoadRoleSkin3D.
    void Initialize(const std::string& key = kShowcaseKey);

private:
    // Tells a load still in flight that the loader is gone.
    std::weak_ptr<RoleSkinLoader*> alive_;
};

}  // namespace Brivo
