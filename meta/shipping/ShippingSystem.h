#pragma once
// The game world's delivery: runs the delivery behaviour of the product a delivery names.
#include <map>
#include <memory>

#include "framework/entity/BaseSystem.h"
#include "framework/tables/TableShippingBehaviour.h"
#include "meta/messages/ShippingMessage.h"
#include "meta/shipping/IExecuteShipping.h"

namespace Brivo {

class ShippingSystem : public MorvaneEntitySystem::BaseSystem {
public:
    using Behaviour = Morvane::Excel2Json::Export::EnumShippingBehaviour;

    ShippingSystem();
    MorvaneEvent::ProxyArray EventProxies() override;
    void OnExecuteShipping(const ShippingMessage::ExecuteShipping& message);

    std::map<Behaviour, std::shared_ptr<IExecuteShipping>> ShippingBehaviours;
};

}  // namespace Brivo
