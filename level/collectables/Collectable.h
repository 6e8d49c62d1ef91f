#pragma once
// The component that makes a lane object a collectable: what it gives, its coin material and its
// letter. What a pick-up gives and how it flies to the HUD come with the rewards; placement only
// sets the material, the letter and the doubled mark.
#include <cstdint>
#include <memory>

#include "app/enums/LaneObjectType.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Brivo {

class Collectable : public engine::Component {
public:
    Enums::LaneObjectType CollectableType = Enums::LaneObjectType::None;
    bool NoShine = false;
    // Shares its landing spot with another coin.
    bool Doubled = false;
    char16_t letter = 0;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> overrideMaterial;

    // Registers "Collectable" and its authored fields for templates.
    static void RegisterComponentType();

    // Without a mesh renderer among the children nothing changes.
    void SetMaterial(std::shared_ptr<engine::Material> mat);
    void SetLetter(char16_t value) { letter = value; }
    // Picked up by the character's sweep.
    void CollectedByPlayer();
};

}  // namespace Brivo
