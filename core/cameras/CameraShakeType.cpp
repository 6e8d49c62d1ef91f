/*
 * Turns a shake value into a string literal, so the returned pointer stays valid for the whole run
 * and nobody has to free it.
 */
#include "core/cameras/CameraShakeType.h"

namespace Brivo {

const char* CameraShakeTypeName(CameraShakeType type) {
    // There is no default label, so a compiler that checks enum switches can point out an
    // enumerator added without a name.
    switch (type) {
        case CameraShakeType::Default_Shake: return "Default_Shake";
        case CameraShakeType::Full_Collision_Shake: return "Full_Collision_Shake";
        case CameraShakeType::Side_Collision_Shake: return "Side_Collision_Shake";
        case CameraShakeType::Superhero_Landing_Shake: return "Superhero_Landing_Shake";
        case CameraShakeType::Superhero_Cannon_Shoot_Shake: return "Superhero_Cannon_Shoot_Shake";
        case CameraShakeType::Weak_Looping_Shake: return "Weak_Looping_Shake";
        case CameraShakeType::Character_Power_Boom_Shake: return "Character_Power_Boom_Shake";
        case CameraShakeType::COUNT: break;
    }
    return "";
}

}  // namespace Brivo
