#pragma once
// Keeps its object pointing at a target (late step).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Brivo {

class CenterOnTarget : public engine::Component {
public:
    // Serialised.
    engine::Ref<engine::Transform> Target;

    static void Register();

    void SetTarget(engine::Transform* target) { Target = target; }
    void LateUpdate() override;
};

}  // namespace Brivo
