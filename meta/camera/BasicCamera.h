#pragma once
// A camera of the meta game, registered as an entity so that panels find it by type; its engine
// camera can be switched off while nothing looks through it.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "framework/entity/EntityOperationHandle.h"
#include "framework/entity/IEntity.h"
#include "meta/camera/CameraName.h"

namespace Brivo {

class BasicCamera : public engine::Component, public MorvaneEntitySystem::IEntity {
public:
    void SetEntityOperation(MorvaneEntitySystem::EntityOperationHandle operation) override {
        entityOperation_ = std::move(operation);
    }
    // Registers the camera in the entity registry without tags.
    virtual void Initialize();
    virtual MorvaneEntitySystem::EntityOperationHandle EntityOperation() const { return entityOperation_; }
    virtual void OnInitialized() = 0;

    // Camera = the engine camera on this object.
    void LoadComponent();
    void OpenRenderer();
    void CloseRenderer();

    engine::Camera* Camera() const { return camera_.Get(); }
    void OnDestroy() override;

    Brivo::CameraName CameraName = Brivo::CameraName::GameCamera;

private:
    engine::Ref<engine::Camera> camera_;
    MorvaneEntitySystem::EntityOperationHandle entityOperation_;
};

}  // namespace Brivo
