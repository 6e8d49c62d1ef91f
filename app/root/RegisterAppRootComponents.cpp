/*
 * Fills the component registry with the root's types under string names, attaching named fields
 * where they are listed here and leaving three types to their own static Register call. One lookup
 * of "Main" decides for the whole batch, so a repeated call changes nothing.
 */
#include "app/root/RegisterAppRootComponents.h"

#include "app/root/LocalNotificationsControllerBase.h"
#include "core/loc/LocalizationUIElement.h"
#include "app/root/Main.h"
#include "core/objects/ObjectGlobalInfoBase.h"
#include "core/logging/RenderTimeCollector.h"
#include "scenes/helpers/ScreenCaptureBase.h"
#include "scenes/audio/AudioSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "runmodes/skills/SkillExecuter.h"
#include "core/components/AudioHandler.h"

namespace Brivo {

namespace {
// The registry takes members of the registered type itself; the root's fields are its base's.
template <class M>
M Main::*OfMain(M Varnel::MainBase::*member) {
    // Taking the address of an inherited member yields a pointer typed on MainBase, even when it
    // is written through Main. The cast retypes it on Main, which compiles because Main derives
    // from MainBase.
    return static_cast<M Main::*>(member);
}
}  // namespace

void RegisterAppRootComponents() {
    // "Main" stands for the whole batch: if that name is already present, the types below it are
    // skipped too.
    if (engine::ComponentRegistry::Find("Main")) return;
    engine::RegisterComponent<Main>("Main")
        .Field("LocalNotificationControllerBase", OfMain(&Varnel::MainBase::LocalNotificationControllerBase))
        .Field("skillExecuter", OfMain(&Varnel::MainBase::skillExecuter))
        .Field("skillExecuterNoKill", OfMain(&Varnel::MainBase::skillExecuterNoKill));
    engine::RegisterComponent<Varnel::Skills::SkillExecuter>("SkillExecuter");
    engine::RegisterComponent<Varnel::RenderTimeCollector>("RenderTimeCollector")
        .Field("autoReset", &Varnel::RenderTimeCollector::autoReset)
        .Field("startDelay", &Varnel::RenderTimeCollector::startDelay);
    engine::RegisterComponent<Varnel::ObjectGlobalInfoBase>("ObjectGlobalInfoBase")
        .Field("globalType", &Varnel::ObjectGlobalInfoBase::globalType);
    engine::RegisterComponent<Varnel::LocalNotificationsControllerBase>("LocalNotificationsControllerBase");
    engine::RegisterComponent<Varnel::ScreenCaptureBase>("ScreenCaptureBase");
    Varnel::AudioSystem::Register();
    Varnel::LocalizationUIElement::Register();
    AudioHandler::Register();
}

}  // namespace Brivo
