#pragma once
// Carries the meta game's long-lived references across scenes; an entity of the registry.
#include <memory>

#include "engine/scene/Component.h"
#include "framework/assetgroup/AssetsGroupProto.h"
#include "framework/entity/EntityOperationHandle.h"
#include "framework/entity/IEntity.h"

namespace Brivo {

class AppCoreSource;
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

    // Set by LoadCoreSourceCommand; empty in a start-up that does not queue it.
    std::shared_ptr<AppCoreSource> CoreSource;
    std::shared_ptr<MorvaneAssetsGroup::AssetsGroupProto> MainIcons;
    // The skin card the skin panel marks as in use.
    SkinItemMediator* initUseSkinItemMediator = nullptr;

private:
    MorvaneEntitySystem::EntityOperationHandle entityOperation_;
};

}  // namespace Brivo
