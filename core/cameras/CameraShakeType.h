#pragma once
// The camera shakes; each name is also the name of its signal asset.
#include <cstdint>

namespace Brivo {

enum class CameraShakeType : std::uint8_t {
    Default_Shake = 0,
    Full_Collision_Shake = 1,
    Side_Collision_Shake = 2,
    Superhero_Landing_Shake = 3,
    Superhero_Cannon_Shoot_Shake = 4,
    Weak_Looping_Shake = 5,
    Character_Power_Boom_Shake = 6,
    COUNT = 7,
};

// The enumerator's name; "" for COUNT or a value outside the list.
const char* CameraShakeTypeName(CameraShakeType type);

}  // namespace Brivo
