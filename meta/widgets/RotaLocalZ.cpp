#include "meta/widgets/RotaLocalZ.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Brivo {

void RotaLocalZ::CloseWithResetZero() {
    Close();
    transform()->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void RotaLocalZ::Update() {
    if (!IsOn) return;
    // About the object's own z axis: the world forward taken as a local axis would tilt an image
    // whose parent is turned.
    const float degrees = RotaSpeed * engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->setLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void RotaLocalZ::Register() {
    engine::RegisterComponent<RotaLocalZ>("RotaLocalZ").Field("RotaSpeed", &RotaLocalZ::RotaSpeed).Field("IsOn", &RotaLocalZ::IsOn);
}

}  // namespace Brivo
