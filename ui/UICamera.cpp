#include "ui/UICamera.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace MorvaneUI {

void UICamera::Awake() { camera_ = GetComponent<engine::Camera>(); }

void UICamera::Register() { engine::RegisterComponent<UICamera>("UICamera"); }

}  // namespace MorvaneUI
