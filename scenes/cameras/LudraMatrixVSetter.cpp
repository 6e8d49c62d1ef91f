/*
 * Each late step copies the active camera's pose, with z set to zero, onto a dummy camera and
 * publishes that camera's view matrix to all shaders. It then lets an initialised level move its
 * backdrop and ends with the resources' own late step.
 */
#include "scenes/cameras/LudraMatrixVSetter.h"

#include "core/logging/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/context/RunResources.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"

namespace Brivo {

const int LudraMatrixVSetter::ShaderId_ViewMatrixNoTranslate = engine::Shader::PropertyToID("_ViewMatrixNoTranslate");

void LudraMatrixVSetter::Register() {
    engine::RegisterComponent<LudraMatrixVSetter>("LudraMatrixVSetter").Field("DummyCamera", &LudraMatrixVSetter::DummyCamera);
}

void LudraMatrixVSetter::Start() {
    // LateUpdate needs this cached transform, so no matrix is published before Start has run.
    if (engine::Camera* dummy = DummyCamera.Get()) DummyCameraTransform = dummy->transform();
}

void LudraMatrixVSetter::LateUpdate() {
    engine::Camera* active = RunContext::Current().Host().ActiveCamera();
    engine::Camera* dummy = DummyCamera.Get();
    engine::Transform* dummyTransform = DummyCameraTransform.Get();
    if (!active) {
        Varnel::Log::WriteError(this, "ActiveCamera null");
    } else if (!active->transform()) {
        Varnel::Log::WriteError(this, "Activa camera transform null");
    } else {
        if (dummy && dummyTransform) {
            const engine::Transform* from = active->transform();
            const glm::vec3 p = from->position();
            // An active camera at (2, 5, 340) puts the dummy at (2, 5, 0) with the same rotation,
            // and the matrix is read only after that move.
            dummyTransform->SetPositionAndRotation({p.x, p.y, 0.0f}, from->rotation());
            engine::Shader::SetGlobalMatrix(ShaderId_ViewMatrixNoTranslate, dummy->worldToCameraMatrix());
        }
        if (LevelManager* level = LevelManager::Instance())
            if (level->InitializeDone()) level->BackgroundFollow();
    }
    if (dummy && dummy->enabled()) {
        Varnel::Log::WriteError(this, "DummyCamera should not be enabled!");
        dummy->setEnabled(false);
    }
    // Outside the branches above, so it runs even in a frame without an active camera.
    RunContext::Current().Resources().LastLateUpdate();
}

}  // namespace Brivo
