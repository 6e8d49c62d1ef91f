#pragma once
#include "framework/pool/PoolObjectOperation.h"

namespace MorvanePool {

// What a pooled object offers its pool: its id pair and the four hooks of its pooled life.
//   OnPoolObjectCreate once; OnPoolObjectWakeUp at every hand-out; OnPoolObjectBeforeRecycle and
//   OnPoolObjectAfterRecycle around every give-back that takes effect.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual MorvanePool::PoolObjectOperation PoolObjectOperation() const = 0;
    virtual void SetPoolObjectOperation(MorvanePool::PoolObjectOperation operation) = 0;
    virtual void OnPoolObjectCreate() = 0;
    virtual void OnPoolObjectWakeUp() = 0;
    virtual void OnPoolObjectBeforeRecycle() = 0;
    virtual void OnPoolObjectAfterRecycle() = 0;
};

}  // namespace MorvanePool
