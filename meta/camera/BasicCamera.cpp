#include "meta/camera/BasicCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/entity/ESContext.h"

namespace Brivo {

void BasicCamera::Initialize() { MorvaneEntitySystem::ESContext::GenerateEntity(this); }

void BasicCamera::LoadComponent() { camera_ = gameObject()->GetComponent<engine::Camera>(); }

void BasicCamera::OpenRenderer() {
    if (engine::Camera* camera = camera_.Get()) camera->setEnabled(true);
}

void BasicCamera::CloseRenderer() {
    if (engine::Camera* camera = camera_.Get()) camera->setEnabled(false);
}

void BasicCamera::OnDestroy() {
    // A registered camera leaves the registry with its object, so no panel finds a dead one.
    if (MorvaneEntitySystem::ESContext::IsValid(entityOperation_)) MorvaneEntitySystem::ESContext::Release(entityOperation_);
}

}  // namespace Brivo
