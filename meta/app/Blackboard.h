#pragma once
// Carries the meta game's long-lived references across scenes; an entity of the registry.
#include "engine/scene/Component.h"
#include "framework/entity/EntityOperationHandle.h"
#include "framework/entity/IEntity.h"

namespace Brivo {

class SkinItemMediator;

class Blackboard : public engine::Component, public MorvaneEntitySystem::IEntity {
public:
    void SetEntityOperation(MorvaneEntitySystem::EntityOperationHandle operation) override {
        entityOperation_ = std::move(operation);
    }
    // Survives scene loads and registers itself without tags; once, right after creation.
    virtual void Initialize();
    virtual MorvaneEntitySystem::EntityOperationHandle EntityOperation() const { return entityOperation_; }
    void OnDestroy() override;

    // The skin card the skin panel marks as in use.
    SkinItemMediator* initUseSkinItemMediator = nullptr;

private:
    MorvaneEntitySystem::EntityOperationHandle entityOperation_;
};

}  // namespace Brivo
