#pragma once
// Physics layer indices and collision masks resolved from the project's layer names, the track's
// basic lengths, and the one global reference to the player character's transform. The layer values
// are fixed for the life of the app; they are inline so that every file that includes this header
// sees them initialised before its own statics.
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Brivo {

class GameConstant {
public:
    // The engine's index of a layer of the project's table (which it installs on first use).
    static std::int32_t ResolveLayer(std::string_view name);
    // 1 << (layer mod 32), as the engine's masks take it.
    static constexpr std::int32_t Bit(std::int32_t layer) {
        return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(layer) & 31u));
    }

    static inline const std::int32_t layer_Default = ResolveLayer("Default");
    static inline const std::int32_t layer_Object = ResolveLayer("Object");
    static inline const std::int32_t layer_Enemy = ResolveLayer("Enemy");
    static inline const std::int32_t layer_Enemy_ignore_raycast = ResolveLayer("Enemy_ignore_raycast");
    static inline const std::int32_t layer_Terrain = ResolveLayer("Terrain");
    static inline const std::int32_t layer_MainCharacter = ResolveLayer("MainCharacter");
    static inline const std::int32_t layer_Projectile = ResolveLayer("Projectile");
    static inline const std::int32_t layer_InputLayer = ResolveLayer("InputLayer");
    static inline const std::int32_t layer_UI = ResolveLayer("UI");
    static inline const std::int32_t layer_Trigger = ResolveLayer("Trigger");
    static inline const std::int32_t layer_Obstacle = ResolveLayer("Obstacle");
    static inline const std::int32_t layer_Ramp = ResolveLayer("Ramp");
    static inline const std::int32_t layer_Collectable = ResolveLayer("Collectable");
    static inline const std::int32_t layer_AITrigger = ResolveLayer("AITrigger");
    static inline const std::int32_t layer_StuntTrigger = ResolveLayer("StuntTrigger");

    static inline const std::int32_t LayerMask_Obstacle = Bit(layer_Obstacle);
    static inline const std::int32_t LayerMask_Ramp = Bit(layer_Ramp);
    static inline const std::int32_t LayerMask_Ground = LayerMask_Obstacle | LayerMask_Ramp;
    static inline const std::int32_t LayerMask_Trigger = Bit(layer_Trigger);
    static inline const std::int32_t LayerMask_Stunt = Bit(layer_StuntTrigger);
    static inline const std::int32_t LayerMask_TriggerStunt = LayerMask_Trigger | LayerMask_Stunt;
    static inline const std::int32_t LayerMask_Collectable = Bit(layer_Collectable);
    static inline const std::int32_t LayerMask_Default = Bit(layer_Default);

    // Written by the application root when it is created.
    static inline std::int32_t shader_id_customTime = 0;

    static constexpr float LanePieceLength = 6.0f;
    static constexpr float MinimumBlockGenerationDistance = 180.0f;
    static constexpr float MinimumMovementSpeed = 0.001f;

    // Set by the level manager when it creates the player character, cleared when the root destroys it.
    static inline engine::Ref<engine::Transform> PlayerTransform;
};

}  // namespace Brivo
