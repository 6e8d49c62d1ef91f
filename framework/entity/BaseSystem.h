#pragma once
// Base of the game's systems. Waking subscribes the system's EventProxies as one event-kit
// operation and destruction releases it, so messages reach a system from its OnAwake to its
// OnDestroy whether its world runs or not. A system that subscribes overrides EventProxies to
// build new proxies each time it is read.
#include "framework/entity/ISystem.h"
#include "framework/event/EventOperation.h"
#include "framework/event/IEventOperation.h"

namespace MorvaneEntitySystem {

class BaseSystem : public ISystem, public MorvaneEvent::IEventOperation {
public:
    void OnAwake() final;
    void OnDestroy() override;
    void OnUpdate() override {}
    void OnFixedUpdate() override {}

    MorvaneEvent::EventOperation EventOperation() const override { return eventOperation_; }
    void SetEventOperation(MorvaneEvent::EventOperation operation) override { eventOperation_ = operation; }
    MorvaneEvent::ProxyArray EventProxies() override { return {}; }

private:
    MorvaneEvent::EventOperation eventOperation_;
};

}  // namespace MorvaneEntitySystem
