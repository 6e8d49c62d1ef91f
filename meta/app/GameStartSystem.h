#pragma once
#include "framework/entity/BaseSystem.h"
#include "framework/event/EventProxy.h"
#include "core/messages/StandAloneMessages.h"

namespace Brivo {

// Listens for the game-start message, which nothing sends yet.
class GameStartSystem : public MorvaneEntitySystem::BaseSystem {
public:
    MorvaneEvent::ProxyArray EventProxies() override {
        return {MorvaneEvent::MakeProxy<GameStartMessage>([](const GameStartMessage&) {})};
    }
};

}  // namespace Brivo
