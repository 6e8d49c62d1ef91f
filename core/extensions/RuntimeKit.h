#pragma once
// Cached look-ups of the service entities: the registry is searched once, then the reference is kept.
#include "framework/entity/ESContext.h"

namespace Brivo {

class RuntimeKit {
public:
    template <class T>
    static T*& GetEntityRef(T*& entity) {
        if (!entity) entity = MorvaneEntitySystem::ESContext::GetFirstEntityAs<T>();
        return entity;
    }
};

}  // namespace Brivo
