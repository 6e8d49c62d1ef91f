#pragma once
// A ready scene-component base for pooled objects; the hooks are empty for subclasses to fill.
#include "engine/scene/Component.h"
#include "framework/pool/IPoolObject.h"

namespace MorvanePool {

class PoolObject : public engine::Component, public IPoolObject {
public:
    MorvanePool::PoolObjectOperation PoolObjectOperation() const override { return operation_; }
    void SetPoolObjectOperation(MorvanePool::PoolObjectOperation operation) override { operation_ = operation; }
    virtual void OnPoolObjectCreate() override {}
    virtual void OnPoolObjectWakeUp() override {}
    virtual void OnPoolObjectBeforeRecycle() override {}
    virtual void OnPoolObjectAfterRecycle() override {}

    void RecycleToPool() const { operation_.RecycleToPool(); }

private:
    MorvanePool::PoolObjectOperation operation_;
};

}  // namespace MorvanePool
