#pragma once
// The first scene's game-start component: once the archive is loaded it starts the meta world
// and opens purchase delivery.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "meta/app/GameWorld.h"
#include "meta/camera/LevelCore.h"

namespace Brivo {



class GameStartIn : public engine::Component {
public:
    static GameStartIn* Instance() { return instance_.Get(); }

    void Awake() override;
    void Init();
    GameWorld* World() const { return world_.Get(); }

    // Set in the scene.
    engine::Ref<Brivo::LevelCore> LevelCore;

private:
    static inline engine::Ref<GameStartIn> instance_;
    engine::Ref<GameWorld> world_;
};

}  // namespace Brivo
