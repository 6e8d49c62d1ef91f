#pragma once
// The level's core object: the game camera among its children.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Brivo {

class GameCamera;

class LevelCore : public engine::Component {
public:
    // GameCamera = the first GameCamera among the children (inactive ones included); none without.
    void LoadComponent();
    Brivo::GameCamera* GameCamera() const;

private:
    engine::Ref<Brivo::GameCamera> gameCamera_;
};

}  // namespace Brivo
