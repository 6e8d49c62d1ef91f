#pragma once
// The game world's purchase start: a paid card's buy click becomes a payment request; the result
// comes back through the channel's pay-result relay into purchase delivery.
#include "framework/entity/BaseSystem.h"
#include "core/messages/UIMessage.h"

namespace Brivo {

class BuyProductSystem : public MorvaneEntitySystem::BaseSystem {
public:
    MorvaneEvent::ProxyArray EventProxies() override;
    void OnClickProductBtnBuy(const UIMessage::ClickProductBtnBuy& message);
};

}  // namespace Brivo
