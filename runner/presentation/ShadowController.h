#pragma once
// The blob shadow under a character: it shrinks and fades as the target rises above it and is gone
// ZeroScaleHeight metres up. A caller may drive the scale itself through customScale (zero hands it
// back to the height rule).
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace Brivo {

class ShadowController : public engine::Component {
public:
    // Serialised.
    float ZeroScaleHeight = 20.0f;
    engine::Ref<engine::Transform> Target;

    engine::Transform* myTransform = nullptr;
    glm::vec3 customScale{0.0f};
    std::shared_ptr<engine::Material> ShadowMaterial;
    glm::vec3 OriginalScale{1.0f};
    glm::vec4 OriginalColor{1.0f};
    float OriginalAlpha = 1.0f;

    static void Register();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Brivo
