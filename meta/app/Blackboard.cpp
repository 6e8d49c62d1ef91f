/*
 * Makes the component a lasting entity and gives its registration back on destruction.
 */
#include "meta/app/Blackboard.h"

#include "engine/scene/SceneObject.h"
#include "framework/entity/ESContext.h"

namespace Brivo {

void Blackboard::Initialize() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    MorvaneEntitySystem::ESContext::GenerateEntity(this);
}

void Blackboard::OnDestroy() {
    // Initialize may not have run, so the handle is checked first.
    if (MorvaneEntitySystem::ESContext::IsValid(entityOperation_)) MorvaneEntitySystem::ESContext::Release(entityOperation_);
}

}  // namespace Brivo
