/*
 * Subscribes on waking and releases on destruction through a local copy, so SetEventOperation may
 * replace the member meanwhile.
 */
#include "framework/entity/BaseSystem.h"

namespace MorvaneEntitySystem {

void BaseSystem::OnAwake() {
    const MorvaneEvent::EventOperation operation = eventOperation_;
    operation.Register(*this);
}

void BaseSystem::OnDestroy() {
    const MorvaneEvent::EventOperation operation = eventOperation_;
    operation.Release();
}

}  // namespace MorvaneEntitySystem
