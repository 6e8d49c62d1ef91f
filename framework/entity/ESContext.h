#pragma once
// The entity registry: a process-wide directory of long-lived objects, addressed by generated
// 64-bit ids (from 1, never reused) and grouped by tag and by concrete type, so a service that
// registered once is found by type from anywhere. Every facade call creates the registry when
// there is none, releases included. Main thread only; only the creation of the singleton is
// locked. Misuse throws the framework's fixed texts.
#include <cstdint>
#include <functional>

#include "framework/entity/ESContextImpl.h"

namespace MorvaneEntitySystem {

class ESContext {
public:
    static ESContextImpl& Impl() { return ESContextImpl::Instance(); }

    static EntityOperationHandle GenerateEntity(IEntity* entity, TagArray tags = nullptr) {
        return Impl().GenerateEntity(entity, std::move(tags));
    }
    static void Release(const EntityOperationHandle& operation) { Impl().Release(operation); }
    static bool IsValid(const EntityOperationHandle& operation) { return Impl().IsValid(operation); }
    static IEntity* GetEntity(std::int64_t eCode) { return Impl().GetEntity(eCode); }
    template <class T>
    static T* GetFirstEntityAs() {
        return Impl().GetFirstEntityAs<T>();
    }
    template <class T>
    static T* CreateWorld(bool running) {
        return Impl().CreateWorld<T>(running);
    }

    static void InvokeEntityAdded(IEntity* entity) {
        if (OnEntityAdded) OnEntityAdded(entity);
    }
    static void InvokeEntityRemoved(std::int64_t eCode) {
        if (OnEntityRemoved) OnEntityRemoved(eCode);
    }

    // Class-wide; none by default.
    static inline std::function<void(IEntity*)> OnEntityAdded;
    static inline std::function<void(std::int64_t)> OnEntityRemoved;
};

}  // namespace MorvaneEntitySystem
