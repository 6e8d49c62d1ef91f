#pragma once
// Copies the chosen axes of a target's position in the late step (the level's transition dolly, the
// character's shadow object).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Brivo {

class SimpleTargetFollower : public engine::Component {
public:
    // Serialised.
    bool FollowX = true;
    bool FollowY = true;
    bool FollowZ = true;
    engine::Ref<engine::Transform> Target;

    static void Register();

    void LateUpdate() override;
};

}  // namespace Brivo
