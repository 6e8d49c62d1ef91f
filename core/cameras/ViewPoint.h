#pragma once
// The point the world bends from (on the character): its position goes to the shaders after every
// frame's movement.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Brivo {

class ViewPoint : public engine::Component {
public:
    static const int ShaderId_ViewPoint;

    engine::Ref<engine::Transform> MyTransform;

    static void Register();

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Brivo
