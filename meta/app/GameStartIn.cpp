/*
 * Keeps the start component across scenes; Init then builds the event system before the world and
 * purchase delivery.
 */
#include "meta/app/GameStartIn.h"

#include "engine/scene/SceneObject.h"
#include "framework/entity/ESContext.h"
#include "framework/event/EventKit.h"
#include "meta/app/GameWorld.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/shipping/IAPShipping.h"

namespace Brivo {

void GameStartIn::Awake() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    instance_ = this;
}

void GameStartIn::Init() {
    MorvaneEvent::EventKit::Build();
    // A repeated Init keeps the world that is still alive.
    if (!world_.Get()) world_ = MorvaneEntitySystem::ESContext::CreateWorld<GameWorld>(true);
    IAPShipping* shipping = IAPShipping::Instance();
    // Delivery is opened before purchases left undelivered are taken up again.
    shipping->ChangeToCanShipping();
    if (ArchiveKit::HasUnShippingIAP()) shipping->FixIAPShipping();
}

}  // namespace Brivo
