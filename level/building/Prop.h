#pragma once
// Authored data on a prop template: its shadow, an optional renderer that gets a random colour, and
// whether the building may skip instantiating it and only register its mesh for combining.
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "level/blocks/BlockGroupSO.h"

namespace Brivo {

class Prop : public engine::Component {
public:
    engine::Ref<engine::Transform> Shadow;
    engine::Ref<engine::Renderer> RandomizeColorRenderer;
    bool CannotOptimizeInstantiate = false;

    // Registers "Prop" and its authored fields for templates.
    static void RegisterComponentType();

    // Nothing per instance: the mesh alone stands for the prop.
    bool CanSkipInstantiate() const { return !RandomizeColorRenderer.Get() && !CannotOptimizeInstantiate; }
    void Init(const BlockGroupSO::Prop& propData);
};

}  // namespace Brivo
