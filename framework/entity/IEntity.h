#pragma once
#include "framework/entity/EntityOperationHandle.h"

namespace MorvaneEntitySystem {

// What the registry needs of an entity: somewhere to write its handle when it is registered.
// Reading the handle back belongs to each entity class.
class IEntity {
public:
    virtual ~IEntity() = default;
    virtual void SetEntityOperation(EntityOperationHandle operation) = 0;
};

}  // namespace MorvaneEntitySystem
